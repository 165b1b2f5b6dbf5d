// The password prompt on a real terminal (a pseudo-terminal): nothing typed is lost or shown.

#include "support/CliRunner.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString Passwort = QStringLiteral("Geheim-4711");

// The controlling side of a pseudo-terminal; the program under test gets the other side as its
// standard input.
class PseudoTerminal
{
public:
    PseudoTerminal() : m_master(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK))
    {
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_slave = QString::fromLocal8Bit(::ptsname(m_master));
    }
    ~PseudoTerminal()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    bool isValid() const { return !m_slave.isEmpty(); }
    const QString &slave() const { return m_slave; }

    void type(const QString &text) const
    {
        const QByteArray bytes = text.toUtf8();
        QCOMPARE(::write(m_master, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    }

    // Everything the terminal would have shown so far.
    QByteArray shown() const
    {
        QByteArray result;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(m_master, buffer, sizeof buffer)) > 0)
            result.append(buffer, n);
        return result;
    }

private:
    int m_master;
    QString m_slave;
};

} // namespace

class TestCliTerminal : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    QString datei;

    void start(QProcess &process, const PseudoTerminal &terminal)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VUSK_PASSWORT"));
        env.remove(QStringLiteral("VUSK_NEUES_PASSWORT"));
        process.setProcessEnvironment(env);
        process.setStandardInputFile(terminal.slave());
        process.start(QStringLiteral(VUSK_CLI_PATH),
                      {QStringLiteral("--locale"), QStringLiteral("de_DE"), QStringLiteral("info"), datei});
        QVERIFY(process.waitForStarted());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        datei = dir.filePath(QStringLiteral("geheim.vusk"));
        QCOMPARE(RunCli({QStringLiteral("neu"), datei}, {{QStringLiteral("VUSK_NEUES_PASSWORT"), Passwort}}).exitCode,
                 0);
    }

    void aPasswordTypedAheadIsNotDiscarded()
    {
        PseudoTerminal terminal;
        QVERIFY(terminal.isValid());
        terminal.type(Passwort + u'\n');
        QProcess process;
        start(process, terminal);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.readAllStandardError(), QByteArray("Passwort: \n"));
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(process.readAllStandardOutput().contains("Verschlüsselt: ja"));
    }

    void aPasswordTypedWhenThePromptAppearsIsNotShown()
    {
        PseudoTerminal terminal;
        QVERIFY(terminal.isValid());
        QProcess process;
        start(process, terminal);
        QByteArray err;
        const QDeadlineTimer deadline(60000);
        while (!err.contains("Passwort: ") && !deadline.hasExpired()) {
            process.waitForReadyRead(100);
            err += process.readAllStandardError();
        }
        QVERIFY(err.contains("Passwort: "));
        // Whatever the terminal has shown up to now was not typed by the user.
        terminal.shown();
        terminal.type(Passwort + u'\n');
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        QThread::msleep(50);
        QVERIFY(!terminal.shown().contains(Passwort.toUtf8()));
    }
};

QTEST_GUILESS_MAIN(TestCliTerminal)
#include "tst_cli_terminal.moc"
