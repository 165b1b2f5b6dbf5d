#pragma once

#include "DiagrammBild.h"

#include <functional>
#include <memory>
#include <vector>

class TKontoBaumItem;

// What a chart is computed from, besides the data: the node, the inputs of the controls and the
// account's booking-list filter, whose changes the model does not announce.
struct TDiagrammSchluessel
{
    const TKontoBaumItem *Knoten = nullptr;
    TDiagrammEingaben Eingaben;
    bool FilterAktiv = false;
    int Buchungen = 0;

    bool operator==(const TDiagrammSchluessel &) const = default;
};

// The charts computed last, so that painting, resizing and going back to a node draw without
// computing. A change of the data makes every entry stale: leeren() drops them all.
class TDiagrammCache
{
public:
    explicit TDiagrammCache(size_t AGroesse = 16) : FGroesse(AGroesse) {}

    // The chart of the key, computed by ABerechne when it is not kept.
    std::shared_ptr<const TDiagrammBild> hole(const TDiagrammSchluessel &ASchluessel,
                                              const std::function<TDiagramm()> &ABerechne);
    void leeren() { FEintraege.clear(); }
    size_t anzahl() const { return FEintraege.size(); }

private:
    struct Eintrag
    {
        TDiagrammSchluessel Schluessel;
        std::shared_ptr<const TDiagrammBild> Bild;
    };

    size_t FGroesse;
    std::vector<Eintrag> FEintraege; // the most recently used last
};
