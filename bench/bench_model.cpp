// Timings of the ledger model on large synthetic households: pairing of transfers, the refresh
// of all balances and the deletion of accounts and folders.

#include "support/SyntheticWorld.h"

#include "datafile/WeltU.h"
#include "model/EmpfaengerU.h"
#include "model/KategorienU.h"
#include "model/VuskObjectsU.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int KleineKonten = 6; // one to delete alone, five in a folder

// Counts the notifications of a list, as a window listening to it would receive them.
struct Zaehler
{
    int aufrufe = 0;
    void aufruf(THandlerList *) { ++aufrufe; }
    void anmelden(THandlerList &liste) { liste.AddHandler(TNotifyEvent::bind<&Zaehler::aufruf>(this)); }
};

struct Haushalt
{
    std::unique_ptr<TWelt> welt;
    SyntheticWorld w;

    void bauen(const SyntheticWorldOptions &o)
    {
        w = {};
        welt.reset();
        welt = std::make_unique<TWelt>();
        w = FillSyntheticWorld(o);
    }

    void freigeben()
    {
        w = {};
        welt.reset();
    }
};

int umbuchungenOhnePartner()
{
    int n = 0;
    for (const TBuchung *b : Welt().Buchungen().All()) {
        if (IstKontoBuchung(b) && b->Typ() == btUmbuchung && !b->Link())
            ++n;
    }
    return n;
}

// Transfers whose partner is not the counter-booking they were generated with.
int andererPartner(const SyntheticWorld &w)
{
    int n = 0;
    for (size_t i = 0; i + 1 < w.umbuchungen.size(); i += 2) {
        if (w.umbuchungen[i]->Link() != w.umbuchungen[i + 1])
            ++n;
    }
    return n;
}

void linksLoesen(const SyntheticWorld &w)
{
    for (TBuchung *b : w.umbuchungen) {
        b->SetLink(nullptr);
        b->SetLinkNr(-1);
    }
}

void BM_WeltAufbauen(benchmark::State &state)
{
    const SyntheticWorldOptions o{.buchungen = int(state.range(0)),
                                  .kleineKonten = KleineKonten,
                                  .kleinKontoBuchungen = int(state.range(0) / 100)};
    Haushalt h;
    for (auto _ : state) {
        state.PauseTiming();
        h.freigeben();
        h.welt = std::make_unique<TWelt>();
        state.ResumeTiming();
        h.w = FillSyntheticWorld(o);
    }
    state.counters["Buchungen"] = Welt().Buchungen().Count();
    state.counters["Konten"] = Welt().Kontos().Count();
    state.counters["Empfaenger"] = Welt().Empfaengers().Count();
    state.counters["Kategorien"] = h.w.kategorien;
    state.counters["Unterkat"] = h.w.unterkategorien;
    state.counters["Paare"] = h.w.umbuchungsPaare;
}

// Releasing a whole world, as on closing a file or opening another one.
void BM_WeltFreigeben(benchmark::State &state)
{
    const SyntheticWorldOptions o{.buchungen = int(state.range(0))};
    Haushalt h;
    for (auto _ : state) {
        state.PauseTiming();
        h.bauen(o);
        state.ResumeTiming();
        h.freigeben();
    }
}

// Emptying the world, as before another file is read.
void BM_WeltLeeren(benchmark::State &state)
{
    const SyntheticWorldOptions o{.buchungen = int(state.range(0))};
    Haushalt h;
    for (auto _ : state) {
        state.PauseTiming();
        h.bauen(o);
        state.ResumeTiming();
        Welt().Clear();
    }
}

// Pairing by search: the transfers carry no stored partner position.
void BM_LinkUmbuchungen(benchmark::State &state)
{
    Haushalt h;
    h.bauen({.buchungen = int(state.range(0)), .linksSetzen = false});
    for (auto _ : state) {
        state.PauseTiming();
        linksLoesen(h.w);
        state.ResumeTiming();
        Welt().Buchungen().LinkUmbuchungen();
    }
    state.counters["Paare"] = h.w.umbuchungsPaare;
    state.counters["ohnePartner"] = umbuchungenOhnePartner();
    state.counters["andererPartner"] = andererPartner(h.w);
}

// Pairing after loading a file that stores the partner positions.
void BM_LinkUmbuchungenGespeichert(benchmark::State &state)
{
    Haushalt h;
    h.bauen({.buchungen = int(state.range(0))});
    TBuchungen &buchungen = Welt().Buchungen();
    std::vector<int> positionen;
    for (const TBuchung *b : h.w.umbuchungen)
        positionen.push_back(buchungen.IndexOf(b->Link()));
    for (auto _ : state) {
        state.PauseTiming();
        linksLoesen(h.w);
        for (size_t i = 0; i < positionen.size(); ++i)
            h.w.umbuchungen[i]->SetLinkNr(positionen[i]);
        state.ResumeTiming();
        buchungen.LinkUmbuchungen();
    }
    state.counters["Paare"] = h.w.umbuchungsPaare;
    state.counters["ohnePartner"] = umbuchungenOhnePartner();
}

void BM_KontosRefresh(benchmark::State &state)
{
    Haushalt h;
    h.bauen({.buchungen = int(state.range(0))});
    for (auto _ : state)
        Welt().Kontos().Refresh();
}

// Deletes one item of the tree, rebuilt before each iteration, and counts what is left.
template<class Item>
void loeschen(benchmark::State &state, Item item)
{
    const SyntheticWorldOptions o{.buchungen = int(state.range(0)),
                                  .kleineKonten = KleineKonten,
                                  .kleinKontoBuchungen = int(state.range(1))};
    Zaehler zaehler;
    Haushalt h;
    for (auto _ : state) {
        state.PauseTiming();
        h.bauen(o);
        zaehler.aufrufe = 0;
        zaehler.anmelden(Welt().Buchungen());
        state.ResumeTiming();
        Welt().KontoBaum().DeleteItem(item(h.w));
    }
    state.counters["Buchungen"] = Welt().Buchungen().Count();
    state.counters["Konten"] = Welt().Kontos().Count();
    state.counters["ohnePartner"] = umbuchungenOhnePartner();
    state.counters["Meldungen"] = zaehler.aufrufe;
}

// One account of range(1) bookings, half of them transfers, deleted through the tree.
void BM_KontoLoeschen(benchmark::State &state)
{
    loeschen(state, [](const SyntheticWorld &w) -> TKontoBaumItem * { return w.kleinesKontoBlatt; });
}

// A folder with five such accounts.
void BM_OrdnerLoeschen(benchmark::State &state)
{
    loeschen(state, [](const SyntheticWorld &w) -> TKontoBaumItem * { return w.kleinerOrdner; });
}

} // namespace

BENCHMARK(BM_WeltAufbauen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WeltFreigeben)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WeltLeeren)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LinkUmbuchungen)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LinkUmbuchungenGespeichert)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_KontosRefresh)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_KontoLoeschen)->Args({100000, 1000})->Args({1000000, 10000})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OrdnerLoeschen)
    ->Args({100000, 1000})
    ->Args({1000000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
