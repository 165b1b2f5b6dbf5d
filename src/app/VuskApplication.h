#pragma once

#include <QApplication>
#include <QLocale>

#include <exception>

// The desktop program's application: the last resort for an error that no command caught. It
// shows the error in a German message box and the program goes on; nothing is logged.
class TVuskApplication : public QApplication
{
    Q_OBJECT

public:
    TVuskApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The text shown for an error that escaped.
    static QString FehlerText(std::exception_ptr fehler);
    // Texts of Qt's own dialogs (file and print dialogs) in the user's language, when they are
    // installed; true when they were found.
    bool UebersetzungenLaden(const QLocale &ASprache);

private:
    bool FZeigtFehler = false;
};
