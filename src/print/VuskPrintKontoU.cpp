/*
 * Fills the money-account reports. The default constructor sets up the portrait template, 937
 * units wide with six columns. The protected constructor lets the landscape subclass supply its
 * own width and columns. FillRow shows each booking's amount as outgoing or incoming, and it adds
 * category and subcategory only when the template has those columns.
 */
#include "VuskPrintKontoU.h"

#include "DruckFormat.h"
#include "model/BuchungU.h"
#include "model/KategorienU.h"
#include "model/KontoU.h"

namespace {

constexpr int KopfUeberschrift = 56;

} // namespace

TPrintKontoForm::TPrintKontoForm()
    : TPrintKontoForm(937, {{1, 4, 69, TPrintAlignment::Links, QStringLiteral("Datum")},
                            {2, 80, 221, TPrintAlignment::Links, QStringLiteral("Sender / Empfänger")},
                            {3, 308, 221, TPrintAlignment::Links, QStringLiteral("Verwendungszweck")},
                            {4, 536, 101, TPrintAlignment::Rechts, QStringLiteral("Ausgang")},
                            {5, 640, 101, TPrintAlignment::Rechts, QStringLiteral("Eingang")},
                            {6, 744, 101, TPrintAlignment::Rechts, QStringLiteral("Bestand")}})
{
}

TPrintKontoForm::TPrintKontoForm(int AWidth, std::initializer_list<TDruckSpalte> ASpalten)
    : TAbstractPrintKontoForm(AWidth)
{
    AddSpalten(ASpalten, KopfUeberschrift);
}

bool TPrintKontoForm::FillRow(int ARow)
{
    if (ARow >= FKonto->Count()) {
        if (!FLastBuchung)
            return false;
        LeereZeile(true);
        // The closing text goes to column 2 in portrait and to column 7 in landscape, and the
        // balance always goes under "Bestand".
        SetZeile(SchlussTextSpalte(), QStringLiteral("Bestand am Ende des angegebenen Zeitraums"));
        SetZeile(6, BetragText(FLastBuchung->Saldo()));
        return true;
    }
    const TBuchung *b = GedruckteBuchung(ARow);
    if (!b)
        return false;
    LeereZeile(false);
    SetZeile(1, DatumText(b->Datum()));
    SetZeile(2, b->Empfaenger());
    SetZeile(3, b->VZweck());
    const Currency betrag = b->Betrag();
    // A positive amount goes to "Eingang"; zero or negative goes to "Ausgang" without its sign, so
    // -42.50 shows as 42.50.
    if (betrag.raw() > 0)
        SetZeile(5, BetragText(betrag));
    else
        SetZeile(4, BetragText(betrag.abs()));
    SetZeile(6, BetragText(b->Saldo()));
    // Only templates that define label 7 get categories; in portrait l[7] is -1 and must not be
    // written.
    if (l[7] >= 0) {
        SetZeile(7, b->Kategorie() ? b->Kategorie()->Name() : QString());
        SetZeile(8, b->UnterKategorie() ? b->UnterKategorie()->Name() : QString());
    }
    return true;
}
