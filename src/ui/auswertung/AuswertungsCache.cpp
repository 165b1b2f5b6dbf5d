#include "AuswertungsCache.h"

#include <algorithm>

const TVermoegen &TAuswertungsStand::vermoegen()
{
    if (!FVermoegen)
        FVermoegen = BerechneVermoegen(FAuswertung.Knoten());
    return *FVermoegen;
}

std::shared_ptr<TAuswertungsStand> TAuswertungsCache::hole(const TKontoBaumItem *AKnoten,
                                                           const std::function<TAuswertungsKnoten()> &ADaten)
{
    const auto gefunden = std::find_if(FEintraege.begin(), FEintraege.end(),
                                       [&](const Eintrag &e) { return e.Knoten == AKnoten; });
    if (gefunden != FEintraege.end()) {
        std::rotate(gefunden, gefunden + 1, FEintraege.end());
        return FEintraege.back().Stand;
    }
    if (FEintraege.size() >= FGroesse)
        FEintraege.erase(FEintraege.begin());
    FEintraege.push_back({AKnoten, std::make_shared<TAuswertungsStand>(ADaten())});
    return FEintraege.back().Stand;
}
