// Timings of the chart page's computation and the category counter on large synthetic households:
// a folder chart over the whole tree, account charts of a money and a securities account of
// 100,000 bookings each, and the category count of the category editor.

#include "support/SyntheticWorld.h"

#include "analysis/DiagrammU.h"
#include "analysis/KategorienZaehlerU.h"
#include "datafile/WeltU.h"
#include "model/VuskObjectsU.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Haushalt
{
    std::unique_ptr<TWelt> welt = std::make_unique<TWelt>();
    SyntheticWorld w;

    explicit Haushalt(const SyntheticWorldOptions &o) : w(FillSyntheticWorld(o)) {}
};

// Everything shown, over all bookings, as the most expensive paint asks for it.
TDiagrammEingaben alles()
{
    TDiagrammEingaben e;
    e.Heute = EncodeDate(2025, 1, 1);
    e.AlleBuchungen = e.DreissigTageDurchschnitt = e.DreiMonateDurchschnitt = e.JahresDurchschnitt = true;
    e.Kurs = e.Eingezahlt = true;
    return e;
}

void zaehle(benchmark::State &state, const TDiagramm &d)
{
    state.counters["Punkte"] = double(d.Tage.size());
    state.counters["Buchungen"] = Welt().Buchungen().Count();
}

// The root folder over range(0) bookings, range(1) of them in the two securities accounts.
void BM_OrdnerDiagramm(benchmark::State &state)
{
    Haushalt h({.buchungen = int(state.range(0)), .depotBuchungen = int(state.range(1))});
    const TKontoBaumList &root = Welt().KontoBaum().Root();
    TDiagramm d;
    for (auto _ : state) {
        d = BerechneOrdnerDiagramm(root, alles());
        benchmark::DoNotOptimize(d.Saldo.data());
    }
    zaehle(state, d);
    state.counters["Depotbuchungen"] = double(h.w.depots[0]->Count() + h.w.depots[1]->Count());
}

// One account of 100,000 bookings: range(0) 0 the money account, 1 a securities account.
void BM_KontoDiagramm(benchmark::State &state)
{
    Haushalt h({.buchungen = 400000,
                .umbuchungsAnteil = 0.3,
                .kleineKonten = 1,
                .kleinKontoBuchungen = 100000,
                .depotBuchungen = 200000});
    const TKonto &konto = state.range(0) == 0 ? *h.w.kleineKonten[0] : *h.w.depots[0];
    TDiagramm d;
    for (auto _ : state) {
        d = BerechneKontoDiagramm(konto, alles());
        benchmark::DoNotOptimize(d.Saldo.data());
    }
    zaehle(state, d);
    state.counters["Kontobuchungen"] = konto.Count();
}

// The count the category editor takes when it opens.
void BM_KategorienZaehlen(benchmark::State &state)
{
    Haushalt h({.buchungen = int(state.range(0))});
    TKategorienAnzahlList liste;
    for (auto _ : state)
        TKategorienZaehler::ZaehleKategorien(Welt().Buchungen(), liste);
    state.counters["Kategorien"] = liste.Count();
    state.counters["Buchungen"] = Welt().Buchungen().Count();
}

} // namespace

BENCHMARK(BM_OrdnerDiagramm)->Args({100000, 4000})->Args({1000000, 40000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KontoDiagramm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KategorienZaehlen)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
