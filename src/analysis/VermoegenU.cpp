#include "VermoegenU.h"

#include "AuswertungsKnotenU.h"
#include "BuchungsLaufU.h"
#include "ChartDatenU.h"
#include "DepotWertU.h"
#include "MonatU.h"
#include "model/BuchungU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"

#include <cmath>
#include <limits>

namespace {

// The months of the node's bookings, first and last; invalid without bookings.
std::pair<TMonat, TMonat> monateDerBuchungen(const TAuswertungsKnoten &k)
{
    double erster = std::numeric_limits<double>::infinity();
    double letzter = -erster;
    for (const auto *konten : {&k.Geldkonten, &k.Depots}) {
        for (const TKonto *konto : *konten) {
            FuerJedeBuchung(konto->EigeneBuchungen(), [&](const TBuchung &b) {
                erster = std::min(erster, b.Datum());
                letzter = std::max(letzter, b.Datum());
            });
        }
    }
    if (erster > letzter)
        return {};
    TMonatsSuche suche;
    return {suche.Monat(erster), suche.Monat(letzter)};
}

} // namespace

TVermoegen BerechneVermoegen(const TAuswertungsKnoten &AKnoten, std::optional<int> AJahr)
{
    TVermoegen v;
    v.Waehrung = AKnoten.Standard ? AKnoten.Standard->Kuerzel() : QString();
    const auto [erster, letzter] = AJahr ? std::pair(TMonat{*AJahr, 1}, TMonat{*AJahr, 12})
                                         : monateDerBuchungen(AKnoten);
    if (!erster.Gueltig() || !letzter.Gueltig())
        return v;
    const int anfang = erster.Nummer();
    const size_t anzahl = size_t(letzter.Nummer() - anfang + 1);

    // What the money accounts change by in each month, and their balance before the first.
    Currency vorher;
    std::vector<Currency> aenderung(anzahl);
    for (const TKonto *konto : AKnoten.Geldkonten) {
        TMonatsSuche suche;
        FuerJedeBuchung(konto->EigeneBuchungen(), [&](const TBuchung &b) {
            const Currency betrag = static_cast<const TKontoBuchung &>(b).SaldoBetrag();
            const TMonat monat = betrag == Currency() ? TMonat() : suche.Monat(b.Datum());
            if (!monat.Gueltig())
                return;
            const int stelle = monat.Nummer() - anfang;
            if (stelle < 0)
                vorher += InStandardwaehrung(betrag, konto);
            else if (size_t(stelle) < anzahl)
                aenderung[size_t(stelle)] += InStandardwaehrung(betrag, konto);
        });
    }

    TDepotWerte depots(AKnoten.Depots);
    Currency bestand = vorher;
    v.Punkte.reserve(anzahl);
    for (size_t i = 0; i < anzahl; ++i) {
        const TMonat monat = TMonat::AusNummer(anfang + int(i));
        bestand += aenderung[i];
        // Up to the last moment of the month's last day.
        const TDateTime ende = std::nextafter(monat.LetzterTag() + 1, -std::numeric_limits<double>::infinity());
        v.Punkte.push_back({monat.LetzterTag(), bestand + depots.OrdnerWertBis(ende, true)});
    }
    return v;
}
