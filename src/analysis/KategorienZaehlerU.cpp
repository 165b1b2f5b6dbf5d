#include "KategorienZaehlerU.h"

#include "core/Collation.h"
#include "model/BuchungU.h"
#include "model/BuchungenU.h"
#include "model/KategorienU.h"

#include <algorithm>

namespace {

// Entries sorted by the name of their key object.
template<class Eintrag, class Map, class Name>
std::vector<Eintrag *> sortiert(const Map &eintraege, Name name)
{
    std::vector<Eintrag *> result;
    result.reserve(eintraege.size());
    for (const auto &[schluessel, eintrag] : eintraege)
        result.push_back(eintrag.get());
    std::sort(result.begin(), result.end(),
              [&](const Eintrag *a, const Eintrag *b) { return CompareStr(name(a), name(b)) < 0; });
    return result;
}

} // namespace

TUnterkategorienAnzahl *TUnterkategorienAnzahlList::Find(const TUnterkategorie *AUnterkategorie) const
{
    const auto it = FEintraege.find(AUnterkategorie);
    return it == FEintraege.end() ? nullptr : it->second.get();
}

TUnterkategorienAnzahl &TUnterkategorienAnzahlList::FindOrAdd(TUnterkategorie *AUnterkategorie)
{
    auto &eintrag = FEintraege[AUnterkategorie];
    if (!eintrag)
        eintrag = std::make_unique<TUnterkategorienAnzahl>(AUnterkategorie);
    return *eintrag;
}

std::vector<TUnterkategorienAnzahl *> TUnterkategorienAnzahlList::AsSortedArray() const
{
    return sortiert<TUnterkategorienAnzahl>(FEintraege, [](const TUnterkategorienAnzahl *e) -> const QString & {
        return e->Unterkategorie()->Name();
    });
}

TKategorienAnzahl *TKategorienAnzahlList::Find(const TKategorie *AKategorie) const
{
    const auto it = FEintraege.find(AKategorie);
    return it == FEintraege.end() ? nullptr : it->second.get();
}

TKategorienAnzahl &TKategorienAnzahlList::FindOrAdd(TKategorie *AKategorie)
{
    auto &eintrag = FEintraege[AKategorie];
    if (!eintrag)
        eintrag = std::make_unique<TKategorienAnzahl>(AKategorie);
    return *eintrag;
}

TUnterkategorienAnzahl *TKategorienAnzahlList::FindUnterkategorienAnzahl(const TKategorie *AKategorie,
                                                                         const TUnterkategorie *AUnterkategorie) const
{
    const TKategorienAnzahl *kategorie = Find(AKategorie);
    return kategorie ? kategorie->UnterkategorienAnzahlList().Find(AUnterkategorie) : nullptr;
}

std::vector<TKategorienAnzahl *> TKategorienAnzahlList::AsSortedArray() const
{
    return sortiert<TKategorienAnzahl>(FEintraege, [](const TKategorienAnzahl *e) -> const QString & {
        return e->Kategorie()->Name();
    });
}

void TKategorienZaehler::ZaehleKategorien(TBuchungen &ABuchungen, TKategorienAnzahlList &AKategorienAnzahlList)
{
    ZaehleKategorien(ABuchungen.All(), AKategorienAnzahlList);
}

void TKategorienZaehler::ZaehleKategorien(const std::vector<TBuchung *> &ABuchungen,
                                          TKategorienAnzahlList &AKategorienAnzahlList)
{
    AKategorienAnzahlList.Clear();
    // Bookings of one category often follow each other; the last entry saves the lookup.
    TKategorie *letzteKategorie = nullptr;
    TKategorienAnzahl *letzterEintrag = nullptr;
    for (const TBuchung *b : ABuchungen) {
        if (!IstKontoBuchung(b) || !b->Kategorie())
            continue;
        if (b->Kategorie() != letzteKategorie) {
            letzteKategorie = b->Kategorie();
            letzterEintrag = &AKategorienAnzahlList.FindOrAdd(letzteKategorie);
        }
        letzterEintrag->SetAnzahl(letzterEintrag->Anzahl() + 1);
        if (TUnterkategorie *unter = b->UnterKategorie()) {
            TUnterkategorienAnzahl &eintrag = letzterEintrag->UnterkategorienAnzahlList().FindOrAdd(unter);
            eintrag.SetAnzahl(eintrag.Anzahl() + 1);
        }
    }
}
