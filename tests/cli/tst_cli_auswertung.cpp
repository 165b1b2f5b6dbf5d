#include "support/CliRunner.h"
#include "support/DocumentHelpers.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString WeltDatei = QStringLiteral(VUSK_TEST_DATA "/auswertung/welt.xml");

QByteArray golden(const QString &name)
{
    return fileBytes(QStringLiteral(VUSK_TEST_DATA "/auswertung/") + name);
}

} // namespace

// vusk-cli auswertung and drucken --auswertung on the household of tests/data/auswertung.
class TestCliAuswertung : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ausgabe_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("datei");
        // clang-format off
        QTest::newRow("root folder by default, JSON by default") << QStringList{"--jahr", "2024"} << "kontos-2024.json";
        QTest::newRow("folder as JSON") << QStringList{"--ordner", "Kontos/Haushalt", "--jahr", "2024", "--json"} << "haushalt-2024.json";
        QTest::newRow("account in its currency") << QStringList{"--konto", "Kasse", "--jahr", "2024", "--json"} << "kasse-2024.json";
        QTest::newRow("root folder as CSV") << QStringList{"--jahr", "2024", "--csv"} << "kontos-2024.csv";
        QTest::newRow("folder path without the root as CSV") << QStringList{"--ordner", "haushalt", "--jahr", "2024", "--csv"} << "haushalt-2024.csv";
        QTest::newRow("net worth over all months") << QStringList{"--vermoegen"} << "vermoegen.json";
        QTest::newRow("net worth of one year of an account") << QStringList{"--vermoegen", "--konto", "Depot", "--jahr", "2024"} << "vermoegen-depot-2024.json";
        // clang-format on
    }

    void ausgabe()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, datei);
        const CliResult r = RunCli(QStringList{QStringLiteral("auswertung"), WeltDatei} + args);
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.outBytes, golden(datei));
    }

    void csvFolgtDenLaendereinstellungen()
    {
        const CliResult r = RunCli({QStringLiteral("auswertung"), WeltDatei, QStringLiteral("--konto"),
                                    QStringLiteral("Kasse"), QStringLiteral("--jahr"), QStringLiteral("2024"),
                                    QStringLiteral("--csv"), QStringLiteral("--locale"), QStringLiteral("en_US")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.outBytes.contains("Ausgaben;Haushalt;;0.00;-15.00;-3.33;0.00;0.00;0.00;0.00;0.00;0.00;0.00;0.00;"
                                     "0.00;-18.33;-1.53\r\n"),
                 r.outBytes.constData());
    }

    void fehler_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("meldung");
        // clang-format off
        QTest::newRow("neither year nor net worth") << QStringList{"--json"} << 2 << "Es fehlt --jahr JJJJ oder --vermoegen.";
        QTest::newRow("folder and account") << QStringList{"--ordner", "Haushalt", "--konto", "Giro", "--jahr", "2024"} << 2 << "Es ist höchstens eines von --ordner PFAD und --konto NAME anzugeben.";
        QTest::newRow("JSON and CSV") << QStringList{"--jahr", "2024", "--json", "--csv"} << 2 << "Es ist höchstens eines von --json und --csv anzugeben.";
        QTest::newRow("net worth as CSV") << QStringList{"--vermoegen", "--csv"} << 2 << "--vermoegen gibt immer JSON aus; --json und --csv gelten nur für die Tabelle.";
        QTest::newRow("short year") << QStringList{"--jahr", "24"} << 2 << "--jahr erwartet ein Jahr JJJJ.";
        QTest::newRow("year 0") << QStringList{"--jahr", "0000"} << 2 << "--jahr erwartet ein Jahr JJJJ.";
        QTest::newRow("unknown account") << QStringList{"--konto", "giro", "--jahr", "2024"} << 1 << "Es gibt kein Konto mit dem Namen giro.\n";
        QTest::newRow("unknown folder") << QStringList{"--ordner", "Kontos/Bar", "--vermoegen"} << 1 << "Es gibt keinen Ordner Kontos/Bar.\n";
        // clang-format on
    }

    void fehler()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, meldung);
        const CliResult r = RunCli(QStringList{QStringLiteral("auswertung"), WeltDatei} + args);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.startsWith(meldung), qPrintable(r.err));
    }

    void hilfeNenntDenBefehl()
    {
        const CliResult r = RunCli({QStringLiteral("hilfe")});
        QVERIFY(r.out.contains(QStringLiteral("  auswertung DATEI [--ordner PFAD | --konto NAME]")));
        QVERIFY(r.out.contains(QStringLiteral("--auswertung [--ordner PFAD | --konto NAME] --jahr JJJJ")));
    }

    void druckt_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("texte");
        QTest::newRow("root folder") << QStringList{"--jahr", "2024"}
                                     << QStringList{"Auswertung 2024: Kontos", "Summe Einnahmen", "-771,92", "Depot"};
        QTest::newRow("account") << QStringList{"--konto", "Kasse", "--jahr", "2024"}
                                 << QStringList{"Auswertung 2024: Kasse", "Währung: CHF", "-18,33"};
    }

    void druckt()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, texte);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("auswertung.pdf"));
        const CliResult r = RunCli(QStringList{QStringLiteral("drucken"), WeltDatei, QStringLiteral("--auswertung")}
                                   + args + QStringList{QStringLiteral("--pdf"), pdf});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.exitCode, 0);
        QVERIFY(fileBytes(pdf).startsWith("%PDF-"));
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is missing");
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString &t : texte)
            QVERIFY2(text.contains(t), qPrintable(t));
    }

    void druckFehler_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("meldung");
        // clang-format off
        QTest::newRow("without year") << QStringList{"--auswertung"} << 2 << "Es fehlt --jahr JJJJ.";
        QTest::newRow("with a booking report's option") << QStringList{"--auswertung", "--jahr", "2024", "--quer"} << 2 << "--auswertung gilt nur mit --jahr JJJJ und --ordner PFAD oder --konto NAME.";
        QTest::newRow("year without --auswertung") << QStringList{"--uebersicht", "--jahr", "2024"} << 2 << "--ordner und --jahr gelten nur mit --auswertung.";
        QTest::newRow("nothing in the year") << QStringList{"--auswertung", "--jahr", "2022"} << 1 << "Kontos hat im Jahr 2022 keine Buchungen für die Auswertung.\nEs wurde nichts gedruckt.\n";
        // clang-format on
    }

    void druckFehler()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, meldung);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("a.pdf"));
        const CliResult r = RunCli(QStringList{QStringLiteral("drucken"), WeltDatei} + args
                                   + QStringList{QStringLiteral("--pdf"), pdf});
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.startsWith(meldung), qPrintable(r.err));
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_GUILESS_MAIN(TestCliAuswertung)
#include "tst_cli_auswertung.moc"
