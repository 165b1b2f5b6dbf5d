#include "ExtrasBefehle.h"

#include "kategorien/EmpfaengerFormU.h"
#include "kategorien/KategorienFormU.h"
#include "kategorien/ZuordnungsRegelnFormU.h"
#include "ui/basis/Befehl.h"
#include "ui/dialoge/FormVersionU.h"

#include <QAction>

namespace {

template<class Fenster>
void verbinde(QWidget *mainWindow, TWelt &welt, QAction *aktion)
{
    aktion->setEnabled(true);
    connectBefehl(aktion, mainWindow, [mainWindow, &welt] {
        Fenster fenster(welt, mainWindow);
        fenster.Execute();
    });
}

} // namespace

void verbindeExtrasBefehle(QWidget *mainWindow, TWelt &welt, QAction *kategorien, QAction *empfaenger,
                           QAction *zuordnungsregeln, QAction *versionPruefen)
{
    verbinde<TKategorienForm>(mainWindow, welt, kategorien);
    verbinde<TEmpfaengerForm>(mainWindow, welt, empfaenger);
    verbinde<TZuordnungsRegelnForm>(mainWindow, welt, zuordnungsregeln);
    verbinde<TFormVersion>(mainWindow, welt, versionPruefen);
}

TRegelEditor regelEditor(TWelt &welt)
{
    return [&welt](QWidget *parent, const TZuordnungsRegel &vorlage) {
        TZuordnungsRegelnForm fenster(welt, parent, &vorlage);
        fenster.Execute();
    };
}
