#include "AuswertungsZelle.h"

#include "analysis/MonatU.h"
#include "model/BuchungU.h"
#include "model/KontoU.h"

std::optional<TFilterOptions> FilterFuerZelle(const TKonto &AKonto, const TAuswertungsZelle &AZelle,
                                              const std::vector<const TBuchung *> &ABuchungen)
{
    const TZeilenArt art = AZelle.Zeile.Art;
    if (ABuchungen.empty() || (art != TZeilenArt::Kategorie && art != TZeilenArt::Unterkategorie))
        return std::nullopt;
    TFilterOptions filter;
    filter.DatumTyp = 3;
    const TMonat erster{AZelle.Jahr, AZelle.Monat == 0 ? 1 : AZelle.Monat};
    const TMonat letzter{AZelle.Jahr, AZelle.Monat == 0 ? 12 : AZelle.Monat};
    filter.Datum2 = erster.ErsterTag();
    filter.Datum = letzter.LetzterTag();
    filter.Kategorie = ABuchungen.front()->Kategorie();
    if (art == TZeilenArt::Unterkategorie)
        filter.Unterkategorie = ABuchungen.front()->UnterKategorie();

    size_t durchgelassen = 0;
    for (const TBuchung *b : AKonto.EigeneBuchungen()) {
        const TDateTime d = b->Datum();
        if (d < filter.Datum2 || d > filter.Datum || b->Kategorie() != filter.Kategorie)
            continue;
        if (filter.Unterkategorie && b->UnterKategorie() != filter.Unterkategorie)
            continue;
        ++durchgelassen;
    }
    // The cell's bookings are among those the filter lets through; equal counts mean no other.
    if (durchgelassen != ABuchungen.size())
        return std::nullopt;
    return filter;
}
