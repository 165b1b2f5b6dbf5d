#include "DruckBefehl.h"

#include "Befehl.h"
#include "print/dialog/VuskPrintDialogU.h"

#include <QAction>

void verbindeDruckBefehl(QWidget *mainWindow, TWelt &welt, std::function<TKonto *()> gewaehltesKonto)
{
    auto *action = mainWindow->findChild<QAction *>(QStringLiteral("miDrucken"));
    if (!action)
        return;
    action->setEnabled(true);
    connectBefehl(action, mainWindow, [mainWindow, &welt, gewaehltesKonto = std::move(gewaehltesKonto)] {
        TPrintDialogForm dialog(welt, mainWindow);
        dialog.Execute(gewaehltesKonto());
    });
}
