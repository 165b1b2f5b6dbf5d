#include "support/CliRunner.h"

#include <QFile>
#include <QTest>

namespace {

CliResult runCli(const QStringList &args)
{
    return RunCli(args);
}

void expectEightyColumns(const QString &text)
{
    for (const QString &zeile : text.split(u'\n'))
        QVERIFY2(zeile.size() <= 80, qPrintable(zeile));
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void versionPrintsTheProgramVersion()
    {
        const CliResult r = runCli({QStringLiteral("version")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("Vusk 1.4.0a\n"));
    }

    void helpListsExactlyTheCommands()
    {
        const CliResult r = runCli({QStringLiteral("hilfe")});
        QCOMPARE(r.exitCode, 0);
        const QString liste = r.out.section(QStringLiteral("Befehle:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
        // A command starts its line after two blanks; its call continues and its description
        // stands below it, indented further.
        QStringList namen;
        for (const QString &zeile : liste.split(u'\n')) {
            if (!zeile.startsWith(QStringLiteral("   ")))
                namen << zeile.trimmed().section(u' ', 0, 0);
        }
        QCOMPARE(namen, (QStringList{"version", "info", "json", "pruefen", "speichern", "neu", "import-qif",
                                     "import-starmoney", "export-csv", "drucken", "kategorien", "diagramm",
                                     "auswertung", "mt940", "auszug", "import-auszug", "regeln", "hilfe"}));
        QVERIFY(r.out.contains(QStringLiteral("Befehle:\n  version\n      zeigt die Version des Programms\n")));
        expectEightyColumns(r.out);
        // Each listed command answers its own --hilfe.
        for (const QString &name : namen) {
            const CliResult hilfe = runCli({name, QStringLiteral("--hilfe")});
            QCOMPARE(hilfe.exitCode, 0);
            QVERIFY2(hilfe.out.startsWith(QStringLiteral("Aufruf: vusk-cli ") + name), qPrintable(hilfe.out));
            expectEightyColumns(hilfe.out);
        }
        // The manual page is written from the same list.
        const CliResult man = runCli({QStringLiteral("hilfe"), QStringLiteral("--manpage")});
        QCOMPARE(man.exitCode, 0);
        for (const QString &name : namen) {
            const QString eintrag =
                QStringLiteral("\n.TP\n\\fB%1\\fR").arg(QString(name).replace(u'-', QStringLiteral("\\-")));
            QVERIFY2(man.out.contains(eintrag), qPrintable(name));
        }
    }

    void longCallsWrapWithoutSplittingAnOption()
    {
        const CliResult r = runCli({QStringLiteral("diagramm"), QStringLiteral("--hilfe")});
        QCOMPARE(r.out,
                 QStringLiteral("Aufruf: vusk-cli diagramm DATEI (--konto NAME | --ordner PFAD) [--zeitraum 0..9]\n"
                                "                 [--von TT.MM.JJJJ --bis TT.MM.JJJJ] [--heute TT.MM.JJJJ]\n"
                                "gibt die Verläufe des Diagramms eines Kontos oder Ordners als CSV aus\n"));
    }

    // clang-format off
    // clang-format off
    void wrongUsageExitsWithTwo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no command") << QStringList{};
        QTest::newRow("unknown command") << QStringList{"zaubern"};
        QTest::newRow("surplus argument") << QStringList{"version", "x"};
        QTest::newRow("surplus argument to hilfe") << QStringList{"hilfe", "x"};
        QTest::newRow("long call without file") << QStringList{"diagramm"};
    }
    // clang-format on
    // clang-format on

    void wrongUsageExitsWithTwo()
    {
        QFETCH(QStringList, args);
        const CliResult r = runCli(args);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QString());
        QVERIFY(r.err.contains(QStringLiteral("Aufruf: vusk-cli ")));
        expectEightyColumns(r.err);
    }

    void commandHelp()
    {
        const CliResult r = runCli({QStringLiteral("version"), QStringLiteral("--hilfe")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith(QStringLiteral("Aufruf: vusk-cli version")));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
