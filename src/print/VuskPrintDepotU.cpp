/*
 * Lays out the securities-account report on a portrait template 937 units wide with a head band 93
 * units high. The group headings "Kauf" and "Verkauf" stand above the share and amount columns of
 * purchases and sales. FillRow fills one booking per row. For the row after the last it fills the
 * closing row, which gives the balance of the last printed booking.
 */
#include "VuskPrintDepotU.h"

#include "DruckFormat.h"
#include "model/BuchungU.h"
#include "model/KontoU.h"

namespace {

constexpr int KopfHoehe = 93;
constexpr int GruppenUeberschrift = 52;
constexpr int SpaltenUeberschrift = 72;

} // namespace

TPrintDepotForm::TPrintDepotForm() : TAbstractPrintKontoForm(937, KopfHoehe)
{
    // Group headings stand at 52, above the column headings at 72; "Kauf" spans columns 3 and 4
    // (328 to 501), and "Verkauf" spans columns 5 and 6 (504 to 677).
    AddLabel(Ueberschrift(QStringLiteral("lKauf"), 328, GruppenUeberschrift, 173, TPrintAlignment::Links,
                          QStringLiteral("Kauf")));
    AddLabel(Ueberschrift(QStringLiteral("lVerkauf"), 504, GruppenUeberschrift, 173, TPrintAlignment::Links,
                          QStringLiteral("Verkauf")));
    AddSpalten({{1, 4, 69, TPrintAlignment::Links, QStringLiteral("Datum")},
                {2, 80, 241, TPrintAlignment::Links, QStringLiteral("Verwendungszweck")},
                {3, 328, 85, TPrintAlignment::Rechts, QStringLiteral("Anteile")},
                {4, 416, 85, TPrintAlignment::Rechts, QStringLiteral("Betrag")},
                {5, 504, 85, TPrintAlignment::Rechts, QStringLiteral("Anteile")},
                {6, 592, 85, TPrintAlignment::Rechts, QStringLiteral("Betrag")},
                {7, 680, 85, TPrintAlignment::Rechts, QStringLiteral("Kurs")},
                {8, 768, 85, TPrintAlignment::Rechts, QStringLiteral("Bestand")}},
               SpaltenUeberschrift);
}

bool TPrintDepotForm::FillRow(int ARow)
{
    if (ARow >= FKonto->Count()) {
        // No printed booking means no closing row, since there is no balance to show.
        if (!FLastBuchung)
            return false;
        LeereZeile(true);
        SetZeile(2, QStringLiteral("Bestand am Ende des angegebenen Zeitraums"));
        SetZeile(8, BetragText(FLastBuchung->Saldo()));
        return true;
    }
    // Every booking of the account is read as a TDepotBuchung; a booking outside the day range
    // yields null and no row.
    const auto *b = static_cast<const TDepotBuchung *>(GedruckteBuchung(ARow));
    if (!b)
        return false;
    LeereZeile(false);
    SetZeile(1, DatumText(b->Datum()));
    SetZeile(2, b->VZweck());
    // Only purchase and sale bookings fill shares and amount: 150.00 goes to columns 3 and 4,
    // while -150.00 or 0 goes to 5 and 6, printed with its sign.
    if (b->Typ() == btKaufVerkauf) {
        const int anteile = b->Betrag().raw() > 0 ? 3 : 5;
        SetZeile(anteile, AnteileText(b->Anteile()));
        SetZeile(anteile + 1, BetragText(b->Betrag()));
    }
    // Price and balance are printed for every booking shown, including those that are neither
    // purchase nor sale.
    SetZeile(7, BetragText(b->Kurs()));
    SetZeile(8, BetragText(b->Saldo()));
    return true;
}
