#include "CliCommands.h"

#include <QCoreApplication>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (!BrauchtGrafik(args)) {
        QCoreApplication app(argc, argv);
        return RunCli(QCoreApplication::arguments().mid(1));
    }
    // Fonts need the GUI layer; without a display of its own choosing the command draws offscreen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform's start-up notes (such as a missing XDG_RUNTIME_DIR) are not the command's.
    const QtMessageHandler meldungen = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &) {});
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(meldungen);
    return RunCli(QCoreApplication::arguments().mid(1));
}
