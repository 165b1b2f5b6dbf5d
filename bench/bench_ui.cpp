// Offscreen timings of windows on big books: opening the category editor, from the count of the
// bookings to the first paint.

#include "support/SyntheticWorld.h"

#include "datafile/WeltU.h"
#include "model/VuskObjectsU.h"
#include "ui/kategorien/KategorienFormU.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// range(0) bookings, and categories added until there are range(1).
void BM_KategorienFormOeffnen(benchmark::State &state)
{
    auto welt = std::make_unique<TWelt>();
    FillSyntheticWorld({.buchungen = int(state.range(0))});
    for (int i = welt->Kategorien().Count(); i < state.range(1); ++i)
        welt->Kategorien().Add(QStringLiteral("Kategorie %1").arg(i))->UnterKategorien().Add(QStringLiteral("Unter"));
    for (auto _ : state) {
        TKategorienForm form(*welt);
        form.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.isVisible());
    }
    state.counters["Kategorien"] = welt->Kategorien().Count();
    state.counters["Buchungen"] = welt->Buchungen().Count();
}

} // namespace

BENCHMARK(BM_KategorienFormOeffnen)->Args({1000000, 200})->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
