#include "DiagrammCache.h"

#include "DiagrammChart.h"

#include <algorithm>

TDiagrammAnsicht TDiagrammCache::hole(const TDiagrammSchluessel &ASchluessel,
                                      const std::function<TDiagramm()> &ABerechne)
{
    const auto gefunden = std::find_if(FEintraege.begin(), FEintraege.end(),
                                       [&](const Eintrag &e) { return e.Schluessel == ASchluessel; });
    if (gefunden != FEintraege.end()) {
        std::rotate(gefunden, gefunden + 1, FEintraege.end());
        return FEintraege.back().Ansicht;
    }
    if (FEintraege.size() >= FGroesse)
        FEintraege.erase(FEintraege.begin());
    TDiagrammAnsicht ansicht{ErzeugeDiagrammBild(ABerechne()), std::make_shared<TDiagrammChart>()};
    ansicht.Chart->Zeige(ansicht.Bild);
    FEintraege.push_back({ASchluessel, ansicht});
    return ansicht;
}
