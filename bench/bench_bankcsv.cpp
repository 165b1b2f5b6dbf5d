// Reading a bank's CSV export of 10,000 and 100,000 rows (Volksbank layout with balance column,
// newest first, Windows-1252), the layout found by itself.

#include "exchange/BankCsvU.h"
#include "exchange/ImportSwiftMT940BookingU.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QByteArray export_(int n)
{
    QByteArray text = "Bezeichnung Auftragskonto;IBAN Auftragskonto;BIC Auftragskonto;Bankname Auftragskonto;"
                      "Buchungstag;Valutadatum;Name Zahlungsbeteiligter;IBAN Zahlungsbeteiligter;"
                      "BIC (SWIFT-Code) Zahlungsbeteiligter;Buchungstext;Verwendungszweck;Betrag;Waehrung;"
                      "Saldo nach Buchung;Bemerkung;Gekennzeichneter Umsatz;Glaeubiger ID;Mandatsreferenz\r\n";
    text.reserve(qsizetype(n) * 260);
    long long saldo = 100000000; // cents
    for (int i = 0; i < n; ++i) {
        const long long cents = 100 + (i * 7919LL) % 250000;
        const bool debit = i % 3 != 0;
        const int tag = 28 - (i * 28 / n);
        text += QStringLiteral("Girokonto;DE89370400440532013000;GENODEF1XXX;VR Bank;%1.03.2024;%1.03.2024;"
                               "Gegenseite %2;DE44500105175407324931;INGDDEFFXXX;%3;Rechnung %2 Kundennummer 4711 "
                               "EREF: %2;%4%5,%6;EUR;%7,%8;;;DE98ZZZ09999999999;M-%2\r\n")
                    .arg(tag, 2, 10, QChar(u'0'))
                    .arg(i)
                    .arg(debit ? QStringLiteral("Basislastschrift") : QStringLiteral("Gutschrift"))
                    .arg(debit ? QStringLiteral("-") : QString())
                    .arg(cents / 100)
                    .arg(cents % 100, 2, 10, QChar(u'0'))
                    .arg(saldo / 100)
                    .arg(saldo % 100, 2, 10, QChar(u'0'))
                    .toLatin1();
        saldo -= debit ? -cents : cents;
    }
    return text;
}

void BM_ReadBankCsv(benchmark::State &state)
{
    const int n = int(state.range(0));
    const QByteArray csv = export_(n);
    // The first read in a process also pays for touching its memory for the first time, which
    // on some virtual machines costs more than the reading; it is reported apart.
    {
        QElapsedTimer uhr;
        uhr.start();
        TSwiftMT940File auszug;
        LeseBankCsv(csv, auszug);
        state.counters["erstes_ms"] = double(uhr.nsecsElapsed()) / 1e6;
    }
    for (auto _ : state) {
        auto auszug = std::make_unique<TSwiftMT940File>();
        LeseBankCsv(csv, *auszug);
        benchmark::DoNotOptimize(auszug->Umsatzliste().size());
        // Reading ends with the statement; throwing it away is no part of it.
        state.PauseTiming();
        auszug.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}

} // namespace

BENCHMARK(BM_ReadBankCsv)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
