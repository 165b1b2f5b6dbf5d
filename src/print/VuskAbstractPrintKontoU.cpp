/*
 * Prints the booking list of one account. Print sets the header texts, then passes each booking
 * number to the subclass's FillRow and prints the rows it fills. It then calls FillRow once more
 * with the row number equal to Count, for the closing balance row. GedruckteBuchung applies the
 * day range and remembers the last printed booking, which the closing row reads.
 */
#include "VuskAbstractPrintKontoU.h"

#include "DruckFormat.h"
#include "model/BuchungU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"

void TAbstractPrintKontoForm::AddSpalten(std::initializer_list<TDruckSpalte> ASpalten, int AOben)
{
    // -1 marks column numbers a report has no label for; the portrait money report fills 1 to 6,
    // so l[7] and l[8] stay -1.
    l.fill(-1);
    for (const TDruckSpalte &s : ASpalten) {
        AddLabel(
            Ueberschrift(QStringLiteral("lHead%1").arg(s.Nummer), s.Left, AOben, s.Width, s.Alignment, s.Ueberschrift));
        l[size_t(s.Nummer)] = AddLabel(
            TPrintLabel::Neu(QStringLiteral("l%1").arg(s.Nummer), 2, s.Left, 0, s.Width, s.Alignment));
    }
}

TBuchung *TAbstractPrintKontoForm::GedruckteBuchung(int ARow)
{
    TBuchung *b = FKonto->Items(ARow);
    // Only days are compared, because DateOf drops the time; a booking late on the day of FBis is
    // still printed.
    const double tag = DateOf(b->Datum());
    if (!FAlles && (tag < DateOf(FVon) || tag > DateOf(FBis)))
        return nullptr;
    FLastBuchung = b;
    return b;
}

void TAbstractPrintKontoForm::LeereZeile(bool ABold)
{
    for (int handle : l) {
        if (handle < 0)
            continue;
        SetText(handle, QString());
        Label(handle).Bold = ABold;
    }
}

bool TAbstractPrintKontoForm::Print(TKonto *AKonto, bool Alles, TDateTime AVon, TDateTime ABis, TDruckZiel &AZiel,
                                    const TOnProgress &AOnProgress)
{
    FKonto = AKonto;
    FAlles = Alles;
    FVon = AVon;
    FBis = ABis;
    FLastBuchung = nullptr;
    const int anzahl = AKonto->Count();
    if (anzahl == 0)
        return false;
    // PreparePage must run before BeginDoc, because it fixes the template height and scale that
    // the first page carries.
    PreparePage(AZiel.SeitenGroesse(ChooseOrientation()));
    SetText(lCaption, QStringLiteral("Konto: %1").arg(AKonto->Name()));
    const QString waehrung = AKonto->Waehrung() ? AKonto->Waehrung()->Name() : QString();
    // With all bookings, the range shown is the date of the first and the last booking in the
    // account's order.
    if (Alles)
        SetText(lText, QStringLiteral("Buchungen vom %1 bis %2 (alle Buchungen) - Währung: %3")
                           .arg(DatumText(AKonto->Items(0)->Datum()), DatumText(AKonto->Items(anzahl - 1)->Datum()),
                                waehrung));
    else
        SetText(lText, QStringLiteral("Buchungen vom %1 bis %2 (Auszug) - Währung: %3")
                           .arg(DatumText(AVon), DatumText(ABis), waehrung));
    BeginDoc(AZiel);
    FLine = 0;
    for (int i = 0; i < anzahl; ++i) {
        if (FillRow(i)) {
            PrintRow();
            ++FLine;
        }
        // For 600 bookings the callback hears 256, 512 and 600.
        if (AOnProgress && ((i + 1) % FortschrittSchritt == 0 || i + 1 == anzahl))
            AOnProgress(i + 1, anzahl);
    }
    // Row number Count asks for the closing row; FillRow declines it when no booking fell in the
    // range.
    if (FillRow(anzahl))
        PrintRow();
    EndDoc();
    return true;
}
