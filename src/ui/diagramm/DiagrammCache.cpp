#include "DiagrammCache.h"

#include <algorithm>

std::shared_ptr<const TDiagrammBild> TDiagrammCache::hole(const TDiagrammSchluessel &ASchluessel,
                                                          const std::function<TDiagramm()> &ABerechne)
{
    const auto gefunden = std::find_if(FEintraege.begin(), FEintraege.end(),
                                       [&](const Eintrag &e) { return e.Schluessel == ASchluessel; });
    if (gefunden != FEintraege.end()) {
        std::rotate(gefunden, gefunden + 1, FEintraege.end());
        return FEintraege.back().Bild;
    }
    if (FEintraege.size() >= FGroesse)
        FEintraege.erase(FEintraege.begin());
    FEintraege.push_back({ASchluessel, ErzeugeDiagrammBild(ABerechne())});
    return FEintraege.back().Bild;
}
