// Timings of taking a whole statement over: the rows with their proposals against a book of a
// million bookings, and booking them; and how often the proposals are right on the example
// household.

#include "support/SyntheticWorld.h"

#include "analysis/VorschlagU.h"
#include "core/Collation.h"
#include "datafile/WeltU.h"
#include "exchange/AuszugUebernahmeU.h"
#include "exchange/ImportSwiftMT940BookingU.h"
#include "model/EmpfaengerU.h"
#include "model/KategorienU.h"
#include "model/VuskObjectsU.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Haushalt
{
    std::unique_ptr<TWelt> welt;
    SyntheticWorld w;
};

Haushalt &haushalt()
{
    static Haushalt h;
    if (!h.welt) {
        SetProgramLocale(QLocale(QLocale::German, QLocale::Germany));
        h.welt = std::make_unique<TWelt>();
        SyntheticWorldOptions o;
        o.buchungen = 1000000;
        h.w = FillSyntheticWorld(o);
    }
    return h;
}

// A statement of n items from the given year on: the household's payees as a card terminal
// writes them, now and then a transfer to another own account.
void auszug(TSwiftMT940File &a, const Haushalt &h, int n, int jahr)
{
    const TEmpfaengers &empfaenger = h.welt->Empfaengers();
    for (int i = 0; i < n; ++i) {
        TUmsatzDaten d;
        d.Valuta = d.Buchungsdatum = EncodeDate(jahr, 1 + i % 12, 1 + i % 28);
        d.Betrag = Currency::fromRaw(-(1000 + qint64(i) * 7919 % 2000000));
        d.Kennung = kMinus;
        const QString name = empfaenger.Items((i * 37) % empfaenger.Count())->Name();
        d.SenderEmpfaengerName = i % 3 == 0 ? name.toUpper() + QStringLiteral(" SAGT DANKE %1").arg(i) : name;
        d.Sepa.Verwendungszweck = QStringLiteral("Rechnung %1 Kartenzahlung Filiale").arg(10000 + i);
        if (i % 20 == 0)
            d.Sepa.IBAN = h.w.konten[size_t(1 + i % 5)]->IBAN();
        a.AddUmsatz(std::make_unique<TUmsatz>(std::move(d)));
    }
}

void BM_ZeilenMitVorschlaegen(benchmark::State &state)
{
    Haushalt &h = haushalt();
    TSwiftMT940File a;
    auszug(a, h, int(state.range(0)), 2025);
    int gelernt = 0;
    for (auto _ : state) {
        TAuszugUebernahme u(*h.welt, *h.w.konten[0], a, h.welt->Zuordnungsregeln());
        gelernt = int(std::count_if(u.Zeilen().begin(), u.Zeilen().end(),
                                    [](const TAuszugZeile &z) { return z.Vorschlag.Herkunft == THerkunft::Gelernt; }));
        benchmark::DoNotOptimize(u.Zeilen().data());
    }
    state.counters["gelernt"] = gelernt;
}

void BM_ZeilenBuchen(benchmark::State &state)
{
    Haushalt &h = haushalt();
    int jahr = 2030;
    for (auto _ : state) {
        state.PauseTiming();
        TSwiftMT940File a;
        auszug(a, h, int(state.range(0)), jahr++);
        TAuszugUebernahme u(*h.welt, *h.w.konten[0], a, h.welt->Zuordnungsregeln());
        state.ResumeTiming();
        if (u.Buchen())
            state.SkipWithError("Buchen fehlgeschlagen");
    }
}

// Learns from the example household's bookings before its last three months and proposes for
// the categorised incomings and outgoings of those months, as if they came from the bank.
void BM_BeispielTreffer(benchmark::State &state)
{
    TWelt welt;
    if (!welt.Load(QStringLiteral(VUSK_SOURCE_DIR "/beispiele/Haushalt-xml.vusk"))) {
        state.SkipWithError("Beispiel nicht lesbar");
        return;
    }
    TDateTime letzter = 0;
    for (const TBuchung *b : welt.Buchungen().All())
        letzter = std::max(letzter, b->Datum());
    const QDate ende = QDateFromDateTime(letzter);
    const TDateTime grenze = DateFromQDate(QDate(ende.year(), ende.month(), 1).addMonths(-2));
    int richtig = 0, falsch = 0, keine = 0;
    for (auto _ : state) {
        richtig = falsch = keine = 0;
        const TVorschlaege vorschlaege(welt, welt.Zuordnungsregeln(), grenze);
        for (const TBuchung *b : welt.Buchungen().All()) {
            if (!IstKontoBuchung(b) || b->Typ() != btAusEingang || b->Datum() < grenze || !b->Kategorie())
                continue;
            const TVorschlag v = vorschlaege.Vorschlag({b->Empfaenger(), {}, b->VZweck(), {}, {}, b->Betrag()});
            const QString unter = b->UnterKategorie() ? b->UnterKategorie()->Name() : QString();
            if (v.Kategorie.isEmpty())
                ++keine;
            else if (v.Kategorie == b->Kategorie()->Name() && v.Unterkategorie == unter)
                ++richtig;
            else
                ++falsch;
        }
    }
    state.counters["richtig"] = richtig;
    state.counters["falsch"] = falsch;
    state.counters["keine"] = keine;
    state.counters["anteil_richtig"] = double(richtig) / double(std::max(1, richtig + falsch + keine));
}

} // namespace

BENCHMARK(BM_ZeilenMitVorschlaegen)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZeilenBuchen)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BeispielTreffer)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
