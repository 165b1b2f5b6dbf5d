#pragma once

#include "analysis/AuswertungU.h"
#include "analysis/VermoegenU.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TKontoBaumItem;

// What the page computed for a node: its sums by category and month, and its net worth over all
// years once it was asked for.
class TAuswertungsStand
{
public:
    explicit TAuswertungsStand(TAuswertungsKnoten AKnoten) : FAuswertung(std::move(AKnoten)) {}

    const TAuswertung &auswertung() const { return FAuswertung; }
    const TVermoegen &vermoegen();

private:
    TAuswertung FAuswertung;
    std::optional<TVermoegen> FVermoegen;
};

// The nodes evaluated last, so that going back to one computes nothing. A change of the data
// makes every entry stale: leeren() drops them all.
class TAuswertungsCache
{
public:
    explicit TAuswertungsCache(size_t AGroesse = 8) : FGroesse(AGroesse) {}

    // The node's evaluation; ADaten names its accounts when it is not kept.
    std::shared_ptr<TAuswertungsStand> hole(const TKontoBaumItem *AKnoten,
                                            const std::function<TAuswertungsKnoten()> &ADaten);
    void leeren() { FEintraege.clear(); }
    size_t anzahl() const { return FEintraege.size(); }

private:
    struct Eintrag
    {
        const TKontoBaumItem *Knoten;
        std::shared_ptr<TAuswertungsStand> Stand;
    };

    size_t FGroesse;
    std::vector<Eintrag> FEintraege; // the most recently used last
};
