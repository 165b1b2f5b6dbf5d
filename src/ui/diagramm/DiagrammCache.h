#pragma once

#include "DiagrammBild.h"

#include <functional>
#include <memory>
#include <vector>

class TDiagrammChart;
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

// A computed chart and the plotter that has laid it out.
struct TDiagrammAnsicht
{
    std::shared_ptr<const TDiagrammBild> Bild;
    std::shared_ptr<TDiagrammChart> Chart;
};

// The charts shown last, each with its own plotter, so that painting, resizing and going back to
// a node neither compute nor lay out the lines again. A change of the data makes every entry
// stale: leeren() drops them all.
class TDiagrammCache
{
public:
    explicit TDiagrammCache(size_t AGroesse = 8) : FGroesse(AGroesse) {}

    // The chart of the key, computed by ABerechne and laid out when it is not kept.
    TDiagrammAnsicht hole(const TDiagrammSchluessel &ASchluessel, const std::function<TDiagramm()> &ABerechne);
    void leeren() { FEintraege.clear(); }
    size_t anzahl() const { return FEintraege.size(); }

private:
    struct Eintrag
    {
        TDiagrammSchluessel Schluessel;
        TDiagrammAnsicht Ansicht;
    };

    size_t FGroesse;
    std::vector<Eintrag> FEintraege; // the most recently used last
};
