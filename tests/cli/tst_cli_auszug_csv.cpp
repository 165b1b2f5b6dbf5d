#include "support/CliRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString datei(const char *name)
{
    return QStringLiteral(VUSK_TEST_DATA "/bankcsv/") + QString::fromUtf8(name);
}

} // namespace

class TestCliAuszugCsv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Saved mappings live in the settings below this folder.
        m_config = std::make_unique<QTemporaryDir>();
        m_umgebung = {{QStringLiteral("XDG_CONFIG_HOME"), m_config->path()}};
    }

    void csvStatementAsJson()
    {
        const CliResult r = RunCli({QStringLiteral("auszug"), datei("paypal.csv")}, m_umgebung);
        QCOMPARE(r.exitCode, 0);
        const QJsonObject doc = QJsonDocument::fromJson(r.outBytes).object();
        QCOMPARE(doc[QStringLiteral("anfangsSaldo")][QStringLiteral("Betrag")].toString(), QStringLiteral("0.0000"));
        QCOMPARE(doc[QStringLiteral("schlussSaldo")][QStringLiteral("Betrag")].toString(), QStringLiteral("69.4500"));
        const QJsonArray items = doc[QStringLiteral("umsaetze")].toArray();
        QCOMPARE(items.size(), 3);
        const QJsonObject usd = items.at(1).toObject();
        QCOMPARE(usd[QStringLiteral("Waehrung")].toString(), QStringLiteral("USD"));
        QCOMPARE(usd[QStringLiteral("Betrag")].toString(), QStringLiteral("-10.0000"));
        QCOMPARE(usd[QStringLiteral("SenderEmpfaengerName")].toString(), QStringLiteral("Shop US"));
        QCOMPARE(usd[QStringLiteral("SEPA")][QStringLiteral("EndToEndReferenz")].toString(), QStringLiteral("8CD34"));
    }

    void presetsAndSavedMappingsAreListed()
    {
        const CliResult r = RunCli({QStringLiteral("auszug"), QStringLiteral("--vorlagen")}, m_umgebung);
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith(QStringLiteral("Sparkasse CSV-CAMT V2 (Vorlage)\n")));
        QVERIFY(r.out.contains(QStringLiteral("\nPayPal (Vorlage)\n")));
        QCOMPARE(
            RunCli({QStringLiteral("auszug"), QStringLiteral("--vorlagen"), datei("ing.csv")}, m_umgebung).exitCode, 2);
    }

    void namedPresetIsUsed()
    {
        // The balance in the preamble closes the statement read with the named preset.
        const CliResult ing = RunCli({QStringLiteral("auszug"), datei("ing.csv"), QStringLiteral("--vorlage"),
                                      QStringLiteral("ING")},
                                     m_umgebung);
        QCOMPARE(ing.exitCode, 0);
        QCOMPARE(
            QJsonDocument::fromJson(ing.outBytes)[QStringLiteral("umsaetze")][1][QStringLiteral("Saldo")].toString(),
            QStringLiteral("1180.0200"));
        // Named for a file with the balance column, it keeps the bank's balances.
        const CliResult mitSaldo = RunCli({QStringLiteral("auszug"), datei("ing-saldo.csv"),
                                           QStringLiteral("--vorlage"), QStringLiteral("ING")},
                                          m_umgebung);
        QCOMPARE(mitSaldo.exitCode, 0);
        QCOMPARE(QJsonDocument::fromJson(mitSaldo.outBytes)[QStringLiteral("umsaetze")][1][QStringLiteral("Saldo")]
                     .toString(),
                 QStringLiteral("1196.0200"));
        // A file whose header lacks a column of the preset is refused by it.
        const CliResult falsch = RunCli({QStringLiteral("auszug"), datei("ing.csv"), QStringLiteral("--vorlage"),
                                         QStringLiteral("ING mit Saldo")},
                                        m_umgebung);
        QCOMPARE(falsch.exitCode, 1);
        QCOMPARE(falsch.err,
                 QStringLiteral("Die Kopfzeile der Vorlage „ING mit Saldo“ kommt in der Datei nicht vor.\n"));
        const CliResult unbekannt = RunCli({QStringLiteral("auszug"), datei("ing.csv"), QStringLiteral("--vorlage"),
                                            QStringLiteral("Keine")},
                                           m_umgebung);
        QCOMPARE(unbekannt.exitCode, 2);
        QVERIFY(unbekannt.err.startsWith(QStringLiteral("Unbekannte Vorlage: Keine")));
    }

    // clang-format off
    void faultOrDoubtEndsWithAMessage_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("message");
        QTest::newRow("amount, row and column") << QByteArray("Buchungstag;Betrag;Text\n01.01.2024;1,00;a\n02.01.2024;abc;b\n") << "Zeile 3, Spalte Betrag: 'abc' ist kein gültiger Betrag\n";
        QTest::newRow("day or month first") << QByteArray("Date;Amount\n01/02/2024;1,00\n03/04/2024;2,00\n") << "Aus den Daten der Datei geht nicht hervor, ob der Tag oder der Monat vorne steht.\nEine Vorlage oder gespeicherte Zuordnung nennt --vorlage NAME ('vusk-cli auszug --vorlagen' zeigt alle); eine eigene Zuordnung legt Vusk beim Einlesen der Datei im Fenster „CSV-Zuordnung“ an.\n";
        QTest::newRow("two amount columns") << QByteArray("Datum;Betrag;Betrag (EUR)\n01.01.2024;1,00;1,00\n") << "Mehrere Spalten kommen als Betrag in Frage: Betrag, Betrag (EUR).\nEine Vorlage oder gespeicherte Zuordnung nennt --vorlage NAME ('vusk-cli auszug --vorlagen' zeigt alle); eine eigene Zuordnung legt Vusk beim Einlesen der Datei im Fenster „CSV-Zuordnung“ an.\n";
    }
    // clang-format on

    void faultOrDoubtEndsWithAMessage()
    {
        QFETCH(QByteArray, csv);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("datei.csv"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(csv);
        f.close();
        const CliResult r = RunCli({QStringLiteral("auszug"), file}, m_umgebung);
        QCOMPARE(r.exitCode, 1);
        QTEST(r.err, "message");
        QVERIFY(r.out.isEmpty());
    }

private:
    std::unique_ptr<QTemporaryDir> m_config;
    CliUmgebung m_umgebung;
};

QTEST_GUILESS_MAIN(TestCliAuszugCsv)
#include "tst_cli_auszug_csv.moc"
