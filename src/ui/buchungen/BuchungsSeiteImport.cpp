// "Import" of the booking page: the current item of the statement window becomes a new booking.
#include "BuchungsSeite.h"

#include "exchange/ImportSwiftMT940BookingU.h"
#include "model/BuchungU.h"
#include "model/KontoU.h"
#include "ui/buchung/BuchungEditFrameU.h"
#include "ui/buchung/DatumEdit.h"
#include "ui/mt940/SwiftMT940ImportHandlerU.h"
#include "ui/toolkit/MessageBox.h"

#include <QAction>

namespace {

// The balance of all the account's bookings, whatever its filter shows.
Currency ungefilterterBestand(const TKonto &AKonto)
{
    if (!AKonto.FilterActive())
        return AKonto.Bestand();
    Currency summe;
    for (const TBuchung *b : AKonto.EigeneBuchungen())
        summe += AKonto.BetragFromBuchung(b);
    return summe;
}

} // namespace

void TBuchungsSeite::SetImportHandler(TSwiftMT940ImportHandler *AHandler)
{
    FImport = AHandler;
    FImport->SetKonto(FKonto);
    // A new statement frees the items: the one held for import goes first.
    connect(FImport, &TSwiftMT940ImportHandler::auszugErsetzt, this, [this] { BuchungEditFrame->ImportAbbrechen(); });
    connect(FImport, &TSwiftMT940ImportHandler::importMoeglichGeaendert, this, [this] { knoepfeAktualisieren(); });
    BuchungEditFrame->setNachImport([this] { FImport->ShowNextItem(); });
}

void TBuchungsSeite::SetImportSichtbar(bool ASichtbar)
{
    tbImport->setVisible(ASichtbar);
    tbImportDivider->setVisible(ASichtbar);
    knoepfeAktualisieren();
}

void TBuchungsSeite::tbImportClick()
{
    if (!FImport || !FKonto || FKonto->Typ() != ktKonto || State() != bsAnsehen)
        return;
    TUmsatz *umsatz = FImport->ActualItem();
    if (!umsatz)
        return;
    if (ungefilterterBestand(*FKonto) != umsatz->Saldo() - umsatz->Betrag()
        && MessageBox::question(this, QStringLiteral("Bestand des Kontos und der Saldo vor der Buchung\r\nder "
                                                     "Import-Datei stimmen nicht überein.\r\nDie Buchung trotzdem "
                                                     "importieren?"))
               != MessageBox::Ja)
        return;
    const QString name = FImport->SenderEmpfaengerName();
    tbNeuClick();
    BuchungEditFrame->ImportFrom(umsatz, name);
    // Declining to import an item twice imports nothing: no new booking is left open either.
    if (BuchungEditFrame->UmsatzBeingImported() != umsatz) {
        tbAbbrechenClick();
        return;
    }
    BuchungEditFrame->deDatum->setFocus();
}
