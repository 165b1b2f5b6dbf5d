// Timings of the "Auswertung" on a large synthetic household: the yearly category table of the
// root folder (summing every year, then one year's table), a year's table from the summed data as
// a page switching years would ask for it, the bookings behind a cell, and the net worth at every
// month end of the 30 years.

#include "support/SyntheticWorld.h"

#include "analysis/AuswertungU.h"
#include "analysis/VermoegenU.h"
#include "datafile/WeltU.h"
#include "model/VuskObjectsU.h"
#include "model/WaehrungenU.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Haushalt
{
    std::unique_ptr<TWelt> welt = std::make_unique<TWelt>();
    SyntheticWorld w;

    explicit Haushalt(int buchungen) : w(FillSyntheticWorld({.buchungen = buchungen})) {}

    TAuswertungsKnoten wurzel() const { return OrdnerKnoten(welt->KontoBaum().Root(), welt->Waehrungen().Standard()); }
};

void zaehle(benchmark::State &state, const TAuswertungsTabelle &t)
{
    state.counters["Zeilen"] = double(t.Einnahmen.size() + t.Ausgaben.size() + t.Umbuchungen.size());
    state.counters["Buchungen"] = Welt().Buchungen().Count();
}

// Everything the page needs for a node it has not shown yet: the sums of all years, one table.
void BM_JahrestabelleWurzel(benchmark::State &state)
{
    Haushalt h(int(state.range(0)));
    const TAuswertungsKnoten knoten = h.wurzel();
    TAuswertungsTabelle t;
    for (auto _ : state) {
        t = TAuswertung(knoten).Tabelle(2024);
        benchmark::DoNotOptimize(t.Saldo.Summe);
    }
    zaehle(state, t);
}

// Another year, or the comparison with the previous one, of a node already summed.
void BM_JahrestabelleAusSummen(benchmark::State &state)
{
    Haushalt h(int(state.range(0)));
    const TAuswertung a(h.wurzel());
    TAuswertungsTabelle t;
    for (auto _ : state) {
        t = a.Tabelle(2024, true);
        benchmark::DoNotOptimize(t.Saldo.Summe);
    }
    zaehle(state, t);
}

// The bookings behind the balance of a whole year: the largest cell.
void BM_ZellenBuchungen(benchmark::State &state)
{
    Haushalt h(int(state.range(0)));
    const TAuswertung a(h.wurzel());
    const TAuswertungsTabelle t = a.Tabelle(2024);
    size_t anzahl = 0;
    for (auto _ : state) {
        anzahl = a.Buchungen(2024, t.Saldo.Schluessel, 0).size();
        benchmark::DoNotOptimize(anzahl);
    }
    state.counters["Zellenbuchungen"] = double(anzahl);
}

// The net worth of the root folder at the end of every month of the 30 years.
void BM_Vermoegen(benchmark::State &state)
{
    Haushalt h(int(state.range(0)));
    const TAuswertungsKnoten knoten = h.wurzel();
    TVermoegen v;
    for (auto _ : state) {
        v = BerechneVermoegen(knoten);
        benchmark::DoNotOptimize(v.Punkte.data());
    }
    state.counters["Punkte"] = double(v.Punkte.size());
    state.counters["Buchungen"] = Welt().Buchungen().Count();
}

} // namespace

BENCHMARK(BM_JahrestabelleWurzel)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JahrestabelleAusSummen)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZellenBuchungen)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Vermoegen)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
