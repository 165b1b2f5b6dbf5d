// The account report of a large money account as a PDF file, as vusk-cli drucken --konto writes
// it: pages per second, and the heap the print needs beyond the world (it must not grow with the
// number of pages). The layout alone is timed too, to tell it from the painting.

#include "support/SyntheticWorld.h"

#include "core/Collation.h"
#include "datafile/WeltU.h"
#include "model/KontoU.h"
#include "print/DruckAuftrag.h"
#include "print/PdfDruckZiel.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>

namespace {

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

long peakKilobytes()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Haushalt
{
    std::unique_ptr<TWelt> welt = std::make_unique<TWelt>();
    SyntheticWorld w;

    explicit Haushalt(int buchungen) : w(FillSyntheticWorld(optionen(buchungen))) {}

    static SyntheticWorldOptions optionen(int buchungen)
    {
        // Half of the small account's bookings are transfers, which the world must be able to hold.
        SyntheticWorldOptions o;
        o.buchungen = 2 * buchungen;
        o.umbuchungsAnteil = 0.5;
        o.kleineKonten = 1;
        o.kleinKontoBuchungen = buchungen;
        return o;
    }

    TDruckWahl wahl() const
    {
        TDruckWahl wahl;
        wahl.Was = TDruckWahl::EinKonto;
        wahl.Konto = w.kleineKonten.front();
        return wahl;
    }
};

// Lays the pages out and drops them.
class TNurLayout : public TDruckZiel
{
public:
    QSizeF SeitenGroesse(TAusrichtung AAusrichtung) const override
    {
        return AAusrichtung == TAusrichtung::Hochformat ? QSizeF(9921, 14031) : QSizeF(14031, 9921);
    }
    void Seite(const TDruckSeite &) override {}
};

void BM_KontoAlsPdf(benchmark::State &state)
{
    Haushalt h(int(state.range(0)));
    const QString pdf = QDir::temp().filePath(QStringLiteral("vusk-bench-print.pdf"));
    const size_t vorher = heapInUse();
    size_t hoechstens = vorher;
    int seiten = 0;
    for (auto _ : state) {
        TPdfDruckZiel ziel(pdf);
        seiten = Drucke(*h.welt, h.wahl(), ziel, [&](int, int) { hoechstens = std::max(hoechstens, heapInUse()); });
    }
    state.counters["Buchungen"] = h.wahl().Konto->Count();
    state.counters["Seiten"] = seiten;
    state.counters["Seiten/s"] = benchmark::Counter(double(seiten), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["Druck_Heap_MB"] = double(hoechstens - vorher) / 1048576.0;
    state.counters["PDF_MB"] = double(QFileInfo(pdf).size()) / 1048576.0;
    state.counters["Peak_MB"] = double(peakKilobytes()) / 1024.0;
    QFile::remove(pdf);
}
BENCHMARK(BM_KontoAlsPdf)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_KontoNurLayout(benchmark::State &state)
{
    Haushalt h(int(state.range(0)));
    int seiten = 0;
    for (auto _ : state) {
        TNurLayout ziel;
        seiten = Drucke(*h.welt, h.wahl(), ziel);
    }
    state.counters["Seiten/s"] = benchmark::Counter(double(seiten), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_KontoNurLayout)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Fonts need the GUI layer; the benchmark draws offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    SetProgramLocale(QLocale(QLocale::German, QLocale::Germany));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
