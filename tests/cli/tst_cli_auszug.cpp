#include "support/CliRunner.h"
#include "support/DocumentHelpers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Auszug = QStringLiteral(VUSK_SOURCE_DIR "/beispiele/Kontoauszug.sta");

// Rules inserted at the end of the example household.
const QByteArray Regeln = "  <Zuordnungsregeln>\r\n"
                          "    <Regel Feld=\"Empfaenger\" Vergleich=\"muster\" Text=\"^EDEKA\" Empfaenger=\"EDEKA\" "
                          "Kategorie=\"Lebensmittel\" Unterkategorie=\"Supermarkt\"/>\r\n"
                          "    <Regel Feld=\"Betrag\" Vergleich=\"bereich\" Von=\"-50\" Bis=\"-40\" "
                          "Gegenkonto=\"Girokonto\"/>\r\n"
                          "  </Zuordnungsregeln>\r\n";

} // namespace

// vusk-cli import-auszug and regeln on the example household and its statement.
class TestCliAuszug : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    // A fresh copy of the example household, with the rules above when asked for.
    QString haushalt(bool mitRegeln = false)
    {
        QByteArray bytes = fileBytes(QStringLiteral(VUSK_SOURCE_DIR "/beispiele/Haushalt-xml.vusk"));
        if (mitRegeln)
            bytes.insert(bytes.lastIndexOf("</Welt>"), Regeln);
        return newFile(dir, QStringLiteral("haushalt%1.vusk"), bytes);
    }

    static QJsonObject zeileMit(const QJsonArray &zeilen, const QString &empfaenger)
    {
        for (const QJsonValue &z : zeilen) {
            if (z.toObject().value(QStringLiteral("verwendungszweck")).toString().contains(empfaenger))
                return z.toObject();
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void previewShowsRowsWithStatesAndProposals()
    {
        const QString w = haushalt();
        const QByteArray vorher = fileBytes(w);
        const CliResult r = RunCli({QStringLiteral("import-auszug"), w, Auszug, QStringLiteral("--konto"),
                                    QStringLiteral("Girokonto"), QStringLiteral("--vorschau")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QString());
        const QJsonObject json = QJsonDocument::fromJson(r.outBytes).object();
        QCOMPARE(json.value(QStringLiteral("konto")).toString(), QStringLiteral("Girokonto"));
        const QJsonObject auszug = json.value(QStringLiteral("auszug")).toObject();
        QVERIFY(auszug.value(QStringLiteral("iban")).isNull());
        QCOMPARE(auszug.value(QStringLiteral("von")).toString(), QStringLiteral("2024-12-30"));
        QCOMPARE(auszug.value(QStringLiteral("bis")).toString(), QStringLiteral("2025-01-10"));
        QCOMPARE(auszug.value(QStringLiteral("anfangsSaldo")).toString(), QStringLiteral("1849.8100"));
        QCOMPARE(auszug.value(QStringLiteral("schlussSaldo")).toString(), QStringLiteral("5482.1400"));
        const QJsonArray zeilen = json.value(QStringLiteral("zeilen")).toArray();
        QStringList zustaende;
        for (const QJsonValue &z : zeilen)
            zustaende << z.toObject().value(QStringLiteral("zustand")).toString();
        QCOMPARE(zustaende, QStringList({"bereits gebucht", "bereits gebucht", "bereits gebucht", "bereits gebucht",
                                         "neu", "neu", "neu", "neu", "neu"}));
        const QJsonObject strom = zeileMit(zeilen, QStringLiteral("Abschlag Strom"));
        QCOMPARE(strom.value(QStringLiteral("datum")).toString(), QStringLiteral("2025-01-03"));
        QCOMPARE(strom.value(QStringLiteral("betrag")).toString(), QStringLiteral("-96.0000"));
        QCOMPARE(strom.value(QStringLiteral("empfaenger")).toString(), QStringLiteral("Stadtwerke Münster"));
        QCOMPARE(strom.value(QStringLiteral("kategorie")).toString(), QStringLiteral("Wohnen"));
        QCOMPARE(strom.value(QStringLiteral("unterkategorie")).toString(), QStringLiteral("Strom"));
        QVERIFY(strom.value(QStringLiteral("gegenkonto")).isNull());
        QCOMPARE(strom.value(QStringLiteral("herkunft")).toString(), QStringLiteral("gelernt"));
        QVERIFY(strom.value(QStringLiteral("sicherheit")).toDouble() >= 0.6);
        // The card payment's shop is the payee the book knows.
        const QJsonObject edeka = zeileMit(zeilen, QStringLiteral("Debitk"));
        QCOMPARE(edeka.value(QStringLiteral("empfaenger")).toString(), QStringLiteral("EDEKA Nowak"));
        QCOMPARE(fileBytes(w), vorher);
    }

    void csvStatementWithItsPreset()
    {
        const QString w = haushalt();
        const QStringList aufruf{QStringLiteral("import-auszug"),
                                 w,
                                 QStringLiteral(VUSK_TEST_DATA "/bankcsv/sparkasse-haushalt.csv"),
                                 QStringLiteral("--konto"),
                                 QStringLiteral("Girokonto"),
                                 QStringLiteral("--anderes-konto"),
                                 QStringLiteral("--vorschau"),
                                 QStringLiteral("--vorlage")};
        const CliResult r = RunCli(aufruf + QStringList{QStringLiteral("Sparkasse CSV-CAMT V2")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QStringList zustaende;
        for (const QJsonValue &z :
             QJsonDocument::fromJson(r.outBytes).object().value(QStringLiteral("zeilen")).toArray())
            zustaende << z.toObject().value(QStringLiteral("zustand")).toString();
        // The same month as the example statement: the pending card payment is not an item.
        QCOMPARE(zustaende, QStringList({"bereits gebucht", "bereits gebucht", "bereits gebucht", "bereits gebucht",
                                         "neu", "neu", "neu", "neu", "neu"}));

        const CliResult unbekannt = RunCli(aufruf + QStringList{QStringLiteral("Unbekannt")});
        QCOMPARE(unbekannt.exitCode, 2);
        QVERIFY(unbekannt.err.contains(QStringLiteral("Unbekannte Vorlage: Unbekannt")));
    }

    void rulesComeFirstAndAreListed()
    {
        const QString w = haushalt(true);
        const CliResult liste = RunCli({QStringLiteral("regeln"), w});
        QCOMPARE(liste.exitCode, 0);
        QCOMPARE(liste.out, QStringLiteral("Wenn Empfänger passt auf \"^EDEKA\": Empfänger \"EDEKA\", Kategorie "
                                           "\"Lebensmittel:Supermarkt\"\n"
                                           "Wenn Betrag liegt zwischen -50,00 und -40,00: Umbuchung mit "
                                           "\"Girokonto\"\n"));
        const CliResult r = RunCli({QStringLiteral("import-auszug"), w, Auszug, QStringLiteral("--konto"),
                                    QStringLiteral("Girokonto"), QStringLiteral("--vorschau")});
        QCOMPARE(r.exitCode, 0);
        const QJsonArray zeilen =
            QJsonDocument::fromJson(r.outBytes).object().value(QStringLiteral("zeilen")).toArray();
        const QJsonObject edeka = zeileMit(zeilen, QStringLiteral("Debitk"));
        QCOMPARE(edeka.value(QStringLiteral("herkunft")).toString(), QStringLiteral("regel"));
        QCOMPARE(edeka.value(QStringLiteral("sicherheit")).toDouble(), 1.0);
        QCOMPARE(edeka.value(QStringLiteral("empfaenger")).toString(), QStringLiteral("EDEKA"));
        QCOMPARE(edeka.value(QStringLiteral("unterkategorie")).toString(), QStringLiteral("Supermarkt"));
    }

    void booksTheNewRowsAndChecksTheBalance()
    {
        const QString w = haushalt();
        const QStringList aufruf = {QStringLiteral("import-auszug"), w, Auszug, QStringLiteral("--konto"),
                                    QStringLiteral("Girokonto")};
        const CliResult r = RunCli(aufruf);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("5 Buchungen übernommen, 4 schon gebuchte übersprungen.\n"
                                       "Der Bestand stimmt mit dem Kontoauszug überein.\n"));
        QVERIFY(QFile::exists(w + QStringLiteral(".bak")));
        QVERIFY(RunCli({QStringLiteral("info"), w}).out.contains(QStringLiteral("Buchungen: 2111\n")));

        // Taken over again, the statement books nothing and leaves the file.
        const QByteArray nachher = fileBytes(w);
        const CliResult nochmal = RunCli(aufruf);
        QCOMPARE(nochmal.exitCode, 0);
        QCOMPARE(nochmal.out, QStringLiteral("0 Buchungen übernommen, 9 schon gebuchte übersprungen.\n"
                                             "Der Bestand stimmt mit dem Kontoauszug überein.\n"));
        QCOMPARE(fileBytes(w), nachher);
    }

    void aRowThatCannotBeBookedLeavesTheFile()
    {
        const QString w = haushalt(true);
        const QByteArray vorher = fileBytes(w);
        const CliResult r = RunCli(
            {QStringLiteral("import-auszug"), w, Auszug, QStringLiteral("--konto"), QStringLiteral("Girokonto")});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QString());
        QCOMPARE(r.err, QStringLiteral("Die Buchung vom 10.01.2025 über -44,95 EUR kann nicht gebucht werden: Eine "
                                       "Umbuchung braucht ein anderes Konto als Zielkonto.\nEs wurde nichts "
                                       "gebucht.\n"));
        QCOMPARE(fileBytes(w), vorher);
    }

    void refusesAStatementOfAnotherAccount()
    {
        const QString w = haushalt();
        const QByteArray vorher = fileBytes(w);
        const QStringList aufruf = {
            QStringLiteral("import-auszug"), w, Auszug, QStringLiteral("--konto"), QStringLiteral("Sparbuch"),
            QStringLiteral("--vorschau")};
        const CliResult r = RunCli(aufruf);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, QStringLiteral("Der Kontoauszug gehört zum Konto \"Girokonto\" (40050150/34521907), nicht "
                                       "zu \"Sparbuch\". Mit --anderes-konto wird er trotzdem übernommen.\n"));
        QCOMPARE(RunCli(aufruf + QStringList{QStringLiteral("--anderes-konto")}).exitCode, 0);
        QCOMPARE(fileBytes(w), vorher);
    }

    // clang-format off
    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("ohne Konto") << QStringList{"import-auszug", "a", "b"};
        QTest::newRow("falsche Doppelte") << QStringList{"import-auszug", "a", "b", "--konto", "K", "--doppelte", "x"};
        QTest::newRow("regeln ohne Datei") << QStringList{"regeln"};
    }
    // clang-format on

    void wrongUsage()
    {
        QFETCH(QStringList, args);
        QCOMPARE(RunCli(args).exitCode, 2);
    }
};

QTEST_GUILESS_MAIN(TestCliAuszug)
#include "tst_cli_auszug.moc"
