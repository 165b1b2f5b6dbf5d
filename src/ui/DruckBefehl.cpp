#include "DruckBefehl.h"

#include "ui/basis/Befehl.h"
#include "ui/dialoge/VuskPrintDialogU.h"

#include <QAction>

void verbindeDruckBefehl(QAction *aktion, QWidget *parent, TWelt &welt, std::function<TKonto *()> konto)
{
    aktion->setEnabled(true);
    connectBefehl(aktion, parent, [parent, &welt, konto = std::move(konto)] {
        TPrintDialogForm dialog(welt, parent);
        dialog.Execute(konto());
    });
}

void druckeAuswertung(QWidget *parent, TWelt &welt, TKonto *konto, TKontoBaumList *ordner, int jahr)
{
    runBefehl(parent, [&] {
        TPrintDialogForm dialog(welt, parent);
        dialog.ExecuteAuswertung(konto, ordner, jahr);
    });
}
