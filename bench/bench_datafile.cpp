// Timings and memory of loading and saving data files of synthetic households, against the
// floors the file format allows: pugixml reading the same bytes, and the bzip2 tool; and the
// program's own bzip2 decoders, serial and block by block on all cores.
//
// Loading is timed in a fresh process, as a user starting the program would see it; the same
// binary serves as that process when started with "--child".

#include "support/SyntheticWorld.h"

#include "core/Collation.h"
#include "core/GrosseSeiten.h"
#include "core/ObjektVorrat.h"
#include "datafile/Bzip2Blocks.h"
#include "datafile/Bzip2U.h"
#include "datafile/DokumentGrenze.h"
#include "datafile/WeltU.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

QString g_self;

QString dataDir()
{
    return QDir::temp().filePath(QStringLiteral("vusk-bench"));
}

QString fileFor(int n, const char *suffix)
{
    return QStringLiteral("%1/welt-%2.%3").arg(dataDir()).arg(n).arg(QLatin1String(suffix));
}

void germanSettings()
{
    SetProgramLocale(QLocale(QLocale::German, QLocale::Germany));
}

// Writes the household of n bookings once, plain and compressed, and the bare bzip2 payload.
void ensureFiles(int n)
{
    if (QFileInfo::exists(fileFor(n, "bz2")))
        return;
    QDir().mkpath(dataDir());
    germanSettings();
    TWelt welt;
    welt.SetXMLFormatSettings(TFormatSettings::german());
    SyntheticWorldOptions options;
    options.buchungen = n;
    FillSyntheticWorld(options);
    welt.Save(fileFor(n, "xml"), ffPureXML);
    welt.Save(fileFor(n, "vusk"), ffCompressed);
    QFile container(fileFor(n, "vusk"));
    container.open(QIODevice::ReadOnly);
    QFile payload(fileFor(n, "bz2"));
    payload.open(QIODevice::WriteOnly);
    payload.write(container.readAll().mid(16));
}

long peakKilobytes()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The heap and the store the bookings live in.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + ObjektVorrat::ImGebrauch();
}

// The child: loads a file into a world, or only reads it with pugixml, and reports memory.
int child(const char *mode, const char *file)
{
    germanSettings();
    if (std::strcmp(mode, "dom") == 0) {
        QFile f(QString::fromLocal8Bit(file));
        f.open(QIODevice::ReadOnly);
        // Read as the load reads it, so that both sides pay the same for the file's memory.
        QByteArray bytes = LiesGanzeDatei(f);
        pugi::xml_document doc;
        doc.load_buffer_inplace(bytes.data(), size_t(bytes.size()), pugi::parse_minimal, pugi::encoding_utf8);
        size_t sum = 0;
        for (pugi::xml_node b : doc.document_element().child("Buchungen").children()) {
            for (pugi::xml_attribute a : b.attributes())
                sum += std::strlen(a.value());
        }
        std::printf("%ld 0 %zu\n", peakKilobytes(), sum);
        return 0;
    }
    auto welt = std::make_unique<TWelt>();
    if (!welt->Load(QString::fromLocal8Bit(file)))
        return 1;
    std::printf("%ld %zu\n", peakKilobytes(), heapInUse());
    // Loading ends here; the process exit frees the world.
    welt.release();
    return 0;
}

// Runs a command as a fresh process; its wall time is the iteration's time.
void runTimed(benchmark::State &state, const QString &program, const QStringList &args, const QString &outputFile = {})
{
    QByteArray lastOutput;
    for (auto _ : state) {
        QProcess process;
        if (!outputFile.isEmpty())
            process.setStandardOutputFile(outputFile);
        QElapsedTimer timer;
        timer.start();
        process.start(program, args);
        process.waitForFinished(-1);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (process.exitCode() != 0) {
            state.SkipWithError("the command failed");
            return;
        }
        lastOutput = process.readAllStandardOutput();
    }
    const QList<QByteArray> numbers = lastOutput.trimmed().split(' ');
    if (outputFile.isEmpty() && numbers.size() >= 2) {
        state.counters["peak_MB"] = numbers[0].toDouble() / 1024.0;
        state.counters["world_MB"] = numbers[1].toDouble() / 1048576.0;
    }
}

void BM_LoadPlain(benchmark::State &state)
{
    ensureFiles(int(state.range(0)));
    runTimed(state, g_self, {QStringLiteral("--child"), QStringLiteral("load"), fileFor(int(state.range(0)), "xml")});
}

void BM_PugixmlFloor(benchmark::State &state)
{
    ensureFiles(int(state.range(0)));
    runTimed(state, g_self, {QStringLiteral("--child"), QStringLiteral("dom"), fileFor(int(state.range(0)), "xml")});
}

void BM_LoadCompressed(benchmark::State &state)
{
    ensureFiles(int(state.range(0)));
    runTimed(state, g_self, {QStringLiteral("--child"), QStringLiteral("load"), fileFor(int(state.range(0)), "vusk")});
}

void BM_Bzip2Decompress(benchmark::State &state)
{
    ensureFiles(int(state.range(0)));
    runTimed(state, QStringLiteral("bzip2"),
             {QStringLiteral("-d"), QStringLiteral("-c"), fileFor(int(state.range(0)), "bz2")},
             QStringLiteral("/dev/null"));
}

void BM_Bzip2Compress(benchmark::State &state)
{
    ensureFiles(int(state.range(0)));
    runTimed(state, QStringLiteral("bzip2"),
             {QStringLiteral("-1"), QStringLiteral("-c"), fileFor(int(state.range(0)), "xml")},
             QStringLiteral("/dev/null"));
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Unpacking the payload in this process, timed against the limit the program uses.
template<class Decode>
void decodeBenchmark(benchmark::State &state, Decode decode)
{
    const int n = int(state.range(0));
    ensureFiles(n);
    const QByteArray payload = readAll(fileFor(n, "bz2"));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<QByteArray> document = decode(payload);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!document) {
            state.SkipWithError("the block decoder gave up");
            return;
        }
        state.counters["MB"] = double(document->size()) / 1048576.0;
    }
}

void BM_Bzip2Blocks(benchmark::State &state)
{
    state.counters["threads"] = QThread::idealThreadCount();
    decodeBenchmark(state, [](const QByteArray &payload) {
        return Bzip2DecompressBlocks(payload, DokumentGrenze::Groesse(), QThread::idealThreadCount());
    });
}

void BM_Bzip2Serial(benchmark::State &state)
{
    decodeBenchmark(state, [](const QByteArray &payload) {
        return std::optional(Bzip2DecompressSerial(payload, DokumentGrenze::Groesse()));
    });
}

// The parse the reader does, on the plain document in memory.
void BM_PugixmlParse(benchmark::State &state)
{
    const int n = int(state.range(0));
    ensureFiles(n);
    const QByteArray plain = readAll(fileFor(n, "xml"));
    for (auto _ : state) {
        QByteArray bytes = plain;
        bytes.detach();
        pugi::xml_document doc;
        QElapsedTimer timer;
        timer.start();
        doc.load_buffer_inplace(bytes.data(), size_t(bytes.size()), pugi::parse_minimal, pugi::encoding_utf8);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

double fastest(const std::vector<double> &times)
{
    return *std::min_element(times.begin(), times.end());
}

void sideBySide(benchmark::internal::Benchmark *run)
{
    run->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->ComputeStatistics("min", fastest);
}

// Saving is timed inside this process on a world loaded once.
void saveBenchmark(benchmark::State &state, TFileFormat format)
{
    const int n = int(state.range(0));
    ensureFiles(n);
    germanSettings();
    TWelt welt;
    welt.Load(fileFor(n, "xml"));
    const QString target = fileFor(n, "save");
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        welt.Save(target, format);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    QFile::remove(target);
    QFile::remove(target + QStringLiteral(".bak"));
}

void BM_SavePlain(benchmark::State &state)
{
    saveBenchmark(state, ffPureXML);
}

void BM_SaveCompressed(benchmark::State &state)
{
    saveBenchmark(state, ffCompressed);
}

} // namespace

BENCHMARK(BM_PugixmlFloor)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadPlain)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Bzip2Decompress)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadCompressed)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// Unpacking and parsing the household BM_LoadCompressed/100000 loads, side by side with it; run with
// --benchmark_repetitions.
BENCHMARK(BM_Bzip2Blocks)->Apply(sideBySide);
BENCHMARK(BM_Bzip2Serial)->Apply(sideBySide);
BENCHMARK(BM_PugixmlParse)->Apply(sideBySide);
BENCHMARK(BM_SavePlain)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Bzip2Compress)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveCompressed)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return child(argv[2], argv[3]);
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
