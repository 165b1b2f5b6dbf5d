// The commands of the account toolbar and popup: new, delete, properties, new folder, move, export.
#include "KontoBaumPanel.h"

#include "KontoBaumKnoten.h"
#include "datafile/WeltU.h"
#include "model/KontoBaumU.h"
#include "ui/WaehrungSicherstellen.h"
#include "ui/dialoge/ExportFormU.h"
#include "ui/dialoge/KontoEigenschaftenU.h"
#include "ui/dialoge/OrdnerAuswahlU.h"
#include "ui/dialoge/OrdnerEigenschaftenU.h"
#include "ui/toolkit/MessageBox.h"

void TKontoBaumPanel::actKontoNeuExecute()
{
    if (!waehrungSicherstellen(this, FWelt, WaehrungHinweis::Konten))
        return;
    TFormKontoEigenschaften dlg(FWelt, this);
    const bool ok = dlg.Execute(nullptr, false, elternOrdner());
    if (ok)
        FWelt.KontoBaum().Refresh();
    FWelt.Refresh();
    if (ok)
        ZeigeKonto(dlg.Konto());
}

void TKontoBaumPanel::actLoeschenExecute()
{
    TKontoBaumItem *item = LetzteAuswahl();
    if (!item || item == &FWelt.KontoBaum().Root())
        return;
    const QString frage = istOrdner(item)
                              ? QStringLiteral(
                                  "Wollen sie den Ordner\r\n%1\r\nwirklich löschen?\r\n\r\nAlle Unterordner und "
                                  "Unterkonten werden dabei gelöscht!\r\nUmbuchungen werden zu Aus~ oder Einbuchungen.")
                              : QStringLiteral(
                                  "Wollen sie das Konto\r\n%1\r\nwirklich löschen?\r\n\r\nAlle Kontobewegungen werden "
                                  "dabei gelöscht!\r\nUmbuchungen werden zu Aus~ oder Einbuchungen.");
    if (MessageBox::question(this, frage.arg(item->Name())) != MessageBox::Ja)
        return;
    Vergessen();
    FWelt.KontoBaum().DeleteItem(item);
    KontoBaumChanged();
}

void TKontoBaumPanel::actEigenschaftenExecute()
{
    TKontoBaumItem *item = LetzteAuswahl();
    if (!item || item == &FWelt.KontoBaum().Root())
        return;
    bool ok;
    if (istOrdner(item)) {
        TFormOrdnerEigenschaften dlg(FWelt, this);
        ok = dlg.Execute(static_cast<TKontoBaumList *>(item), nullptr);
    } else {
        TFormKontoEigenschaften dlg(FWelt, this);
        ok = dlg.Execute(kontoVon(item), true, nullptr);
    }
    if (ok)
        FWelt.KontoBaum().Refresh();
}

void TKontoBaumPanel::actOrdnerNeuExecute()
{
    TFormOrdnerEigenschaften dlg(FWelt, this);
    if (!dlg.Execute(nullptr, elternOrdner()))
        return;
    FWelt.KontoBaum().Refresh();
    FWelt.Refresh();
}

void TKontoBaumPanel::actVerschiebenExecute()
{
    TKontoBaumItem *item = LetzteAuswahl();
    if (!item || item == &FWelt.KontoBaum().Root())
        return;
    TFormOrdnerAuswahl dlg(FWelt, this);
    if (!dlg.Execute(item) || !dlg.Selected())
        return;
    dlg.Selected()->MoveItem(item, item->Parent());
    FWelt.KontoBaum().Refresh();
    FWelt.Refresh();
}

void TKontoBaumPanel::datenExportieren()
{
    TExportForm dlg(FWelt, this);
    dlg.Execute(kontoVon(LetzteAuswahl()));
}
