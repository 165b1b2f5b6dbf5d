#include <QProcess>
#include <QTest>

namespace {

struct Result
{
    int exitCode;
    QString out;
    QString err;
};

Result runCli(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(VUSK_CLI_PATH), args);
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void versionPrintsTheProgramVersion()
    {
        const Result r = runCli({QStringLiteral("version")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("Vusk 1.4.0a\n"));
    }

    void helpListsTheCommands()
    {
        const Result r = runCli({QStringLiteral("hilfe")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains(QStringLiteral("  version")));
        QVERIFY(r.out.contains(QStringLiteral("  hilfe")));
    }

    void wrongUsageExitsWithTwo_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no command") << QStringList{};
        QTest::newRow("unknown command") << QStringList{"zaubern"};
        QTest::newRow("surplus argument") << QStringList{"version", "x"};
    }

    void wrongUsageExitsWithTwo()
    {
        QFETCH(QStringList, args);
        QCOMPARE(runCli(args).exitCode, 2);
    }

    void commandHelp()
    {
        const Result r = runCli({QStringLiteral("version"), QStringLiteral("--hilfe")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith(QStringLiteral("Aufruf: vusk-cli version")));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
