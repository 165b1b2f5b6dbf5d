// Timings of the bank-data readers and the CSV export: reading must stay linear in the file,
// also into a world that already holds a million bookings, and the export must write fast.

#include "support/SyntheticWorld.h"

#include "core/Collation.h"
#include "datafile/WeltU.h"
#include "exchange/QifImportU.h"
#include "exchange/StarMoneyImportU.h"
#include "exchange/VuskExportU.h"
#include "model/KontoBaumU.h"
#include "model/VuskObjectsU.h"
#include "model/WaehrungenU.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Creates the shared directory under the system temp folder on every call, so a generator can
// write into it at once; the name depends only on kind and count, so runs with the same count
// reuse one file.
QString dataFile(const char *kind, int n)
{
    QDir().mkpath(QDir::temp().filePath(QStringLiteral("vusk-bench")));
    return QDir::temp().filePath(QStringLiteral("vusk-bench/%1-%2.txt").arg(QLatin1String(kind)).arg(n));
}

// Six payees, picked by i % 6 in both generators and the export. Where a literal ends right after
// a \x escape, the next letter is a hex digit and would otherwise be read into the escape, so the
// literal is split there.
const char *const Payees[] = {"REWE",
                              "Stadtwerke M\xfcnster",
                              "Aral",
                              "B\xe4"
                              "ckerei",
                              "Amazon",
                              "Hausverwaltung"};
// Also picked by i % 6, so each payee always comes with the same category; in the QIF file every
// tenth record gets a bracketed account name instead.
const char *const Kategorien[] = {"Lebensmittel",
                                  "Wohnen:Strom",
                                  "Auto:Benzin",
                                  "Lebensmittel:B\xe4"
                                  "cker",
                                  "Freizeit",
                                  "Wohnen:Miete"};

// Written only when the file is missing, so a file from an earlier run is reused. The day cycles
// over 1..28, the month moves on every 28 records and the year every 336 (28 × 12), over 30 years.
// For example, i = 400 gives D9/3/1996. The amount's fraction 10 + i % 90 always has two digits.
QString qifFile(int n)
{
    const QString path = dataFile("qif", n);
    if (!QFile::exists(path)) {
        QByteArray text = "!Type:Bank\r\n";
        for (int i = 0; i < n; ++i) {
            text += QByteArray("D") + QByteArray::number(1 + i % 28) + '/' + QByteArray::number(1 + i / 28 % 12) + '/'
                    + QByteArray::number(1995 + i / 336 % 30) + "\r\n";
            text += QByteArray("T-") + QByteArray::number(1 + i % 977) + '.' + QByteArray::number(10 + i % 90) + "\r\n";
            text += QByteArray("P") + Payees[i % 6] + "\r\n";
            text += QByteArray("MVerwendungszweck ") + QByteArray::number(i) + "\r\n";
            text += QByteArray("L") + (i % 10 == 0 ? QByteArray("[Sparbuch]") : QByteArray(Kategorien[i % 6]))
                    + "\r\n^\r\n";
        }
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    return path;
}

// A header line, then 31 semicolon-separated fields per row, of which only 4, 7, 12, 26, 29 and 30
// are filled. Day 10..27 and month 10..12 always have two digits, so no padding is needed. For
// example, i = 400 gives 14.12.1996.
QString starMoneyFile(int n)
{
    const QString path = dataFile("starmoney", n);
    if (!QFile::exists(path)) {
        QByteArray text = "Kopf\r\n";
        for (int i = 0; i < n; ++i) {
            QList<QByteArray> felder(31);
            felder[4] = QByteArray("\"") + Payees[i % 6] + "\"";
            felder[7] = QByteArray("-") + QByteArray::number(1 + i % 977) + ',' + QByteArray::number(10 + i % 90);
            felder[12] = QByteArray("\"Verwendungszweck ") + QByteArray::number(i) + "\"";
            felder[26] = QByteArray::number(10 + i % 18) + '.' + QByteArray::number(10 + i / 28 % 3) + '.'
                         + QByteArray::number(1995 + i / 336 % 30);
            felder[29] = "Lebensmittel";
            felder[30] = "Supermarkt";
            text += felder.join(';') + "\r\n";
        }
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
    return path;
}

// A world of the given size (or an empty one with just the default currency).
std::unique_ptr<TWelt> world(int bookings)
{
    // An empty world still gets the default currency, which each import account takes as its own.
    SetProgramLocale(QLocale(QLocale::German, QLocale::Germany));
    auto welt = std::make_unique<TWelt>();
    if (bookings > 0) {
        SyntheticWorldOptions options;
        options.buchungen = bookings;
        FillSyntheticWorld(options);
    } else {
        welt->Waehrungen().AddEuroStandard();
    }
    return welt;
}

// The world is static and rebuilt only when range(1) changes, so the million-booking world is
// built once for both record counts that follow it. Each benchmark function has its own lambda
// type and so its own copy. The old world is reset before the next is built, so two never exist at
// once.
template<class Read>
void importBenchmark(benchmark::State &state, const QString &file, Read read)
{
    const int records = int(state.range(0));
    static std::unique_ptr<TWelt> welt;
    static int worldSize = -1;
    if (worldSize != int(state.range(1))) {
        welt.reset();
        welt = world(int(state.range(1)));
        worldSize = int(state.range(1));
    }
    QElapsedTimer timer;
    qint64 nanos = 0;
    for (auto _ : state) {
        timer.start();
        // Each iteration adds a fresh account and reads into it; deleting it is untimed, so every
        // iteration starts from the same world.
        auto *konto = new TKonto(ktKonto);
        konto->SetName(QStringLiteral("Import"));
        konto->SetWaehrung(welt->Waehrungen().Standard());
        welt->KontoBaum().Root().Add(new TKontoBaumKonto(konto));
        welt->Kontos().Add(konto);
        read(*konto, file);
        nanos += timer.nsecsElapsed();
        state.PauseTiming();
        welt->Kontos().DeleteKonto(konto);
        state.ResumeTiming();
    }
    // For example, 3 iterations of 10,000 records taking 300 ms in all give 10,000 ns per record.
    state.counters["ns_per_record"] = double(nanos) / double(records) / double(state.iterations());
}

void BM_ReadQif(benchmark::State &state)
{
    importBenchmark(state, qifFile(int(state.range(0))), [](TKonto &k, const QString &f) { ReadFromQIF(k, f); });
}

void BM_ReadStarMoney(benchmark::State &state)
{
    importBenchmark(state, starMoneyFile(int(state.range(0))),
                    [](TKonto &k, const QString &f) { ReadFromStarMoneyTxt(k, f); });
}

void BM_ExportCsv(benchmark::State &state)
{
    auto welt = world(0);
    auto *konto = new TKonto(ktKonto);
    konto->SetName(QStringLiteral("Giro"));
    konto->SetWaehrung(welt->Waehrungen().Standard());
    welt->Kontos().Add(konto);
    welt->BeginUpdate();
    for (int i = 0; i < state.range(0); ++i) {
        auto *b = new TKontoBuchung;
        // The year moves on every 36,500 bookings, the month every 3000 and the day every 100. The
        // amount rises by 7 raw units per booking, so it changes sign partway through a million.
        b->SetDatum(EncodeDate(1995 + i / 36500, 1 + i / 3000 % 12, 1 + i / 100 % 28));
        b->SetBetrag(Currency::fromRaw(-1234567 + i * 7));
        b->SetVZweck(QStringLiteral("Verwendungszweck Nr. %1; Rechnung").arg(i));
        b->SetEmpfaenger(QString::fromLatin1(Payees[i % 6]));
        konto->Add(b, konto->Waehrung(), true);
    }
    welt->EndUpdate();
    welt->Kontos().Refresh();
    const QString file = dataFile("export", int(state.range(0)));
    qint64 bytes = 0;
    // Each iteration overwrites the same file; adding up its size gives the throughput reported.
    for (auto _ : state) {
        WriteToCSV(*konto, file, 0, 0, 0);
        bytes += QFileInfo(file).size();
    }
    state.SetBytesProcessed(bytes);
    QFile::remove(file);
}

} // namespace

BENCHMARK(BM_ReadQif)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1000000})
    ->Args({100000, 1000000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ReadStarMoney)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1000000})
    ->Args({100000, 1000000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ExportCsv)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
