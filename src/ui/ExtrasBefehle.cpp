#include "ExtrasBefehle.h"

#include "Befehl.h"
#include "FormVersionU.h"
#include "kategorien/EmpfaengerFormU.h"
#include "kategorien/KategorienFormU.h"

#include <QAction>

namespace {

template<class Fenster>
void verbinde(QWidget *mainWindow, TWelt &welt, const char *actionName)
{
    auto *action = mainWindow->findChild<QAction *>(QLatin1String(actionName));
    if (!action)
        return;
    action->setEnabled(true);
    connectBefehl(action, mainWindow, [mainWindow, &welt] {
        Fenster fenster(welt, mainWindow);
        fenster.Execute();
    });
}

} // namespace

void verbindeExtrasBefehle(QWidget *mainWindow, TWelt &welt)
{
    verbinde<TKategorienForm>(mainWindow, welt, "miCategories");
    verbinde<TEmpfaengerForm>(mainWindow, welt, "miSender");
    verbinde<TFormVersion>(mainWindow, welt, "miVersionPruefen");
}
