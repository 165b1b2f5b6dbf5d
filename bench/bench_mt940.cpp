// Reading MT940 statement files of 10,000 and 100,000 items: LoadFromFile and
// WriteToSwiftMT940File together. The time per item must not grow with the file.

#include "core/CodePage.h"
#include "exchange/ImportSwiftMT940U.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

QString dataDir()
{
    return QDir::temp().filePath(QStringLiteral("vusk-bench"));
}

QString fileFor(int n)
{
    return QStringLiteral("%1/umsaetze-%2.sta").arg(dataDir()).arg(n);
}

// Daily messages of 50 items in the form German savings banks deliver: CR LF, Windows-1252,
// tag 86 wrapped at 65 characters, now and then a differing payee or charges.
void ensureFile(int n)
{
    if (QFileInfo::exists(fileFor(n)))
        return;
    QDir().mkpath(dataDir());
    QString text;
    text.reserve(qsizetype(n) * 420);
    long long saldo = 100000000; // cents
    int day = 0;
    for (int i = 0; i < n; ++i) {
        if (i % 50 == 0) {
            if (i > 0)
                text += QStringLiteral(":62F:C240101EUR%1,%2\r\n-\r\n").arg(saldo / 100).arg(saldo % 100, 2, 10, QChar(u'0'));
            ++day;
            text += QStringLiteral(":20:STARTUMSE\r\n:25:87052000/123456789\r\n:28C:%1/001\r\n").arg(day);
            text += QStringLiteral(":60F:C240101EUR%1,%2\r\n").arg(saldo / 100).arg(saldo % 100, 2, 10, QChar(u'0'));
        }
        const bool debit = i % 3 != 0;
        const long long cents = 100 + (i * 7919LL) % 250000;
        saldo += debit ? -cents : cents;
        text += QStringLiteral(":61:2401%1%2%3%4R%5,%6NTRFKREF+%7//%8")
                    .arg(1 + i % 28, 2, 10, QChar(u'0'))
                    .arg(QStringLiteral("01"))
                    .arg(1 + i % 28, 2, 10, QChar(u'0'))
                    .arg(QChar(debit ? u'D' : u'C'))
                    .arg(cents / 100)
                    .arg(cents % 100, 2, 10, QChar(u'0'))
                    .arg(i)
                    .arg(9000000000LL + i);
        if (i % 10 == 0)
            text += QStringLiteral("\r\n/OCMT/EUR12,50//CHGS/EUR0,50/");
        text += QStringLiteral("\r\n");
        QString field = QStringLiteral("166?00GUTSCHRIFT?109310?20EREF+%1?21SVWZ+Rechnung Nr. %2 vom 03.01"
                                       "?22Miete Wohnung Müllerstraße 7")
                            .arg(i)
                            .arg(100000 + i);
        if (i % 7 == 0)
            field += QStringLiteral("?23ABWA+Erika Mustermann und?24Söhne GmbH");
        field += QStringLiteral("?30DRESDEFF430?31DE95430800830802029200?32Hausverwaltung Käßler?33 & Partner");
        text += QStringLiteral(":86:");
        for (qsizetype pos = 0; pos < field.size(); pos += 65) {
            text += QStringView(field).mid(pos, 65);
            text += QStringLiteral("\r\n");
        }
    }
    text += QStringLiteral(":62F:C240101EUR%1,%2\r\n-\r\n").arg(saldo / 100).arg(saldo % 100, 2, 10, QChar(u'0'));
    QFile file(fileFor(n));
    if (!file.open(QIODevice::WriteOnly) || file.write(EncodeCodePage(text)) < 0)
        qFatal("cannot write %s", qPrintable(fileFor(n)));
}

void BM_ReadStatement(benchmark::State &state)
{
    const int n = int(state.range(0));
    ensureFile(n);
    for (auto _ : state) {
        TSwiftMT940File statement;
        TImportSwiftMT940 importer;
        importer.LoadFromFile(fileFor(n));
        importer.WriteToSwiftMT940File(statement);
        if (statement.Umsatzliste().size() != size_t(n))
            state.SkipWithError("wrong number of items");
        benchmark::DoNotOptimize(statement.Umsatzliste().back()->Saldo());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
    // Seconds per item.
    state.counters["per_item"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_ReadStatement)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
