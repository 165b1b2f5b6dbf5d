#include "VuskApplication.h"

#include "core/VuskError.h"
#include "ui/toolkit/MessageBox.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

TVuskApplication::TVuskApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("Quendrix"));
    setApplicationName(QStringLiteral("Vusk"));
}

bool TVuskApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const QString text = FehlerText(std::current_exception());
        // An error while the box for an earlier one is open is not shown again.
        if (!FZeigtFehler) {
            FZeigtFehler = true;
            try {
                MessageBox::error(activeWindow(), text);
            } catch (...) {
            }
            FZeigtFehler = false;
        }
    }
    return false;
}

QString TVuskApplication::FehlerText(std::exception_ptr fehler)
{
    const QString kopf = QStringLiteral("Es ist ein unerwarteter Fehler aufgetreten");
    try {
        std::rethrow_exception(fehler);
    } catch (const EVuskError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return kopf + QStringLiteral(":\r\n") + QString::fromUtf8(e.what());
    } catch (...) {
    }
    return kopf + u'.';
}

bool TVuskApplication::UebersetzungenLaden(const QLocale &ASprache)
{
    // "qt" names the catalogues of all Qt modules.
    auto *uebersetzung = new QTranslator(this);
    if (uebersetzung->load(ASprache, QStringLiteral("qt"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(uebersetzung);
        return true;
    }
    delete uebersetzung;
    return false;
}
