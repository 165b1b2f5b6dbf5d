// Saving a world that holds one very long text: the cost per byte must not depend on which
// characters the text holds (plain ASCII, umlauts, characters that need a reference, characters
// outside the BMP, control characters).

#include "core/Collation.h"
#include "datafile/WeltU.h"
#include "model/BuchungU.h"
#include "model/BuchungenU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Each kind picks one repeating piece of text in longText, so the runs differ only in which
// characters the saved purpose holds.
enum Kind { Ascii, Umlaute, Referenzen, AusserhalbBmp, Steuerzeichen };

QString longText(Kind kind, qsizetype megabytes)
{
    const QString piece = [kind] {
        switch (kind) {
        case Ascii: return QStringLiteral("Miete Wohnung ");
        case Umlaute: return QStringLiteral("Gebühr für Überweisung äöß ");
        case Referenzen: return QStringLiteral("A&B <Kauf> \"x\" 'y' ");
        case AusserhalbBmp: return QStringLiteral("Kaffee \U0001F600\U0001D11E ");
        case Steuerzeichen: return QStringLiteral("Zeile\x01\x02\x1F ");
        }
        // Reached only for a value outside the five kinds.
        return QString();
    }();
    const qsizetype bytes = megabytes * 1024 * 1024;
    // The size is counted in UTF-8 bytes, not in QChars, so every kind yields about the same
    // number of bytes. A piece with umlauts or characters outside the BMP therefore repeats fewer
    // times than the ASCII piece.
    const qsizetype pieceBytes = piece.toUtf8().size();
    QString text;
    // Whole pieces plus one, because the loop appends until the byte count reaches the target.
    // Example for Ascii at 1 MB: 14 bytes per piece, 1048576 / 14 = 74898 pieces, the loop appends
    // 74899, and 74898 * 14 + 14 = 1048586 characters are reserved, exactly enough.
    text.reserve(bytes / pieceBytes * piece.size() + piece.size());
    for (qsizetype written = 0; written < bytes; written += pieceBytes)
        text += piece;
    return text;
}

// Builds a minimal world of one currency, one account and one booking whose purpose carries the
// long text. The save then spends its time on that text.
void fillWorld(TWelt &welt, const QString &purpose)
{
    auto *euro = new TWaehrung(QStringLiteral("Euro"));
    euro->SetKuerzel(QStringLiteral("EUR"));
    euro->SetFaktor(1);
    welt.Waehrungen().Add(euro);
    welt.Waehrungen().SetStandard(euro);
    auto *konto = new TKonto(ktKonto);
    konto->SetName(QStringLiteral("Girokonto"));
    konto->SetWaehrung(euro);
    welt.Kontos().Add(konto);
    auto *buchung = new TKontoBuchung;
    buchung->SetBetrag(Currency::fromRaw(100000));
    buchung->SetDatum(EncodeDate(2024, 5, 1));
    buchung->SetVZweck(purpose);
    welt.Buchungen().Add(buchung);
    buchung->SetKonto(konto);
    konto->Add(buchung, euro, false);
}

void BM_SaveLongText(benchmark::State &state)
{
    const auto kind = Kind(state.range(0));
    const qsizetype megabytes = state.range(1);
    const auto format = TFileFormat(state.range(2));
    // Set before the world is filled and saved, so that every run formats with the same German
    // settings.
    SetProgramLocale(QLocale(QLocale::German, QLocale::Germany));
    TWelt welt;
    welt.SetXMLFormatSettings(TFormatSettings::german());
    fillWorld(welt, longText(kind, megabytes));
    const QString target = QDir::temp().filePath(QStringLiteral("vusk-bench-langer-text.vusk"));
    // Only Save is measured (UseManualTime). Each iteration overwrites the same file.
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        welt.Save(target, format);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    // Counts the megabytes of text asked for, not the size of the file written, so throughput
    // compares across kinds and formats.
    state.SetBytesProcessed(int64_t(state.iterations()) * megabytes * 1024 * 1024);
    QFile::remove(target);
    // A .bak file beside the target is removed as well, if there is one.
    QFile::remove(target + QStringLiteral(".bak"));
}

void longTextArgs(benchmark::internal::Benchmark *b)
{
    // 5 kinds times 3 sizes as pure XML, then the 5 kinds at 10 MB compressed: 20 runs.
    for (int kind : {Ascii, Umlaute, Referenzen, AusserhalbBmp, Steuerzeichen}) {
        for (int megabytes : {1, 10, 50})
            b->Args({kind, megabytes, ffPureXML});
    }
    for (int kind : {Ascii, Umlaute, Referenzen, AusserhalbBmp, Steuerzeichen})
        b->Args({kind, 10, ffCompressed});
}

} // namespace

BENCHMARK(BM_SaveLongText)
    ->Apply(longTextArgs)
    ->ArgNames({"art", "MB", "form"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

int main(int argc, char **argv)
{
    // Created before any benchmark runs and kept alive until after Shutdown.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
