// Reading statement files of 10,000 and 100,000 items, MT940 (LoadFromFile and
// WriteToSwiftMT940File together) and camt.053. The time per item must not grow with the file.

#include "core/CodePage.h"
#include "core/DateTime.h"
#include "datafile/WeltU.h"
#include "exchange/CamtImportU.h"
#include "exchange/DoppelteU.h"
#include "exchange/ImportSwiftMT940U.h"
#include "model/BuchungU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// Generated inputs are kept in one temporary folder and reused by later runs.
QString dataDir()
{
    return QDir::temp().filePath(QStringLiteral("vusk-bench"));
}

// The item count is part of the name, so each size has its own cached file.
QString fileFor(int n)
{
    return QStringLiteral("%1/umsaetze-%2.sta").arg(dataDir()).arg(n);
}

// Daily messages of 50 items in the form German savings banks deliver: CR LF, Windows-1252,
// tag 86 wrapped at 65 characters, now and then a differing payee or charges.
void ensureFile(int n)
{
    // Generation is skipped when the file exists. BM_ReadStatement and BM_BereitsGebucht then read
    // whatever was written first.
    if (QFileInfo::exists(fileFor(n)))
        return;
    QDir().mkpath(dataDir());
    QString text;
    // Assumes about 420 characters per item.
    text.reserve(qsizetype(n) * 420);
    // The running balance is kept in cents and written as whole part, comma and two padded digits.
    // Example: 100000000 gives "1000000,00".
    long long saldo = 100000000; // cents
    int day = 0;
    for (int i = 0; i < n; ++i) {
        // Every 50th item starts a new message. Every message after the first is preceded by the
        // closing balance and "-" of the one before it. The final message is closed after the
        // loop.
        if (i % 50 == 0) {
            if (i > 0)
                text += QStringLiteral(":62F:C240101EUR%1,%2\r\n-\r\n")
                            .arg(saldo / 100)
                            .arg(saldo % 100, 2, 10, QChar(u'0'));
            ++day;
            // The day counter numbers the messages in :28C:.
            text += QStringLiteral(":20:STARTUMSE\r\n:25:87052000/123456789\r\n:28C:%1/001\r\n").arg(day);
            text += QStringLiteral(":60F:C240101EUR%1,%2\r\n").arg(saldo / 100).arg(saldo % 100, 2, 10, QChar(u'0'));
        }
        // Two of every three items are debits.
        const bool debit = i % 3 != 0;
        // Between 100 and 250099 cents. Example: i = 1 gives 8019 cents, written "80,19".
        const long long cents = 100 + (i * 7919LL) % 250000;
        saldo += debit ? -cents : cents;
        // Chained arg fills the placeholders in order. Example, i = 1 (debit):
        // ":61:2401020102DR80,19NTRFKREF+1//9000000001".
        text += QStringLiteral(":61:2401%1%2%3%4R%5,%6NTRFKREF+%7//%8")
                    .arg(1 + i % 28, 2, 10, QChar(u'0'))
                    .arg(QStringLiteral("01"))
                    .arg(1 + i % 28, 2, 10, QChar(u'0'))
                    .arg(QChar(debit ? u'D' : u'C'))
                    .arg(cents / 100)
                    .arg(cents % 100, 2, 10, QChar(u'0'))
                    .arg(i)
                    .arg(9000000000LL + i);
        // Every tenth item gets the extra charges line.
        if (i % 10 == 0)
            text += QStringLiteral("\r\n/OCMT/EUR12,50//CHGS/EUR0,50/");
        text += QStringLiteral("\r\n");
        // The whole tag 86 content is built unwrapped first, so the loop below can cut it at fixed
        // widths.
        QString field = QStringLiteral("166?00GUTSCHRIFT?109310?20EREF+%1?21SVWZ+Rechnung Nr. %2 vom 03.01"
                                       "?22Miete Wohnung Müllerstraße 7")
                            .arg(i)
                            .arg(100000 + i);
        // Every seventh item also carries a differing payee in two more subfields.
        if (i % 7 == 0)
            field += QStringLiteral("?23ABWA+Erika Mustermann und?24Söhne GmbH");
        field += QStringLiteral("?30DRESDEFF430?31DE95430800830802029200?32Hausverwaltung Käßler?33 & Partner");
        text += QStringLiteral(":86:");
        // Cut into lines of at most 65 characters, each ended by CR LF. A subfield can be split
        // across two lines.
        for (qsizetype pos = 0; pos < field.size(); pos += 65) {
            text += QStringView(field).mid(pos, 65);
            text += QStringLiteral("\r\n");
        }
    }
    text += QStringLiteral(":62F:C240101EUR%1,%2\r\n-\r\n").arg(saldo / 100).arg(saldo % 100, 2, 10, QChar(u'0'));
    QFile file(fileFor(n));
    // qFatal ends the whole benchmark process when the file cannot be written.
    if (!file.open(QIODevice::WriteOnly) || file.write(EncodeCodePage(text)) < 0)
        qFatal("cannot write %s", qPrintable(fileFor(n)));
}

void BM_ReadStatement(benchmark::State &state)
{
    const int n = int(state.range(0));
    ensureFile(n);
    // Each iteration reads and converts the file from scratch into a fresh statement.
    for (auto _ : state) {
        TSwiftMT940File statement;
        TImportSwiftMT940 importer;
        importer.LoadFromFile(fileFor(n));
        importer.WriteToSwiftMT940File(statement);
        // A run that produced a different item count is reported as an error instead of a timing.
        if (statement.Umsatzliste().size() != size_t(n))
            state.SkipWithError("wrong number of items");
        // Using the last item's balance keeps the parsed result from being optimised away.
        benchmark::DoNotOptimize(statement.Umsatzliste().back()->Saldo());
    }
    // With n items per iteration, kIsIterationInvariantRate yields items per second and kInvert
    // turns that into seconds per item.
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
    // Seconds per item.
    state.counters["per_item"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate
                                                                   | benchmark::Counter::kInvert);
}

// Same folder as the MT940 file, told apart by the .xml extension.
QString camtFor(int n)
{
    return QStringLiteral("%1/umsaetze-%2.xml").arg(dataDir()).arg(n);
}

// A camt.053 document with n entries, every tenth a batch of two transactions.
void ensureCamt(int n)
{
    if (QFileInfo::exists(camtFor(n)))
        return;
    QDir().mkpath(dataDir());
    QByteArray xml;
    // Assumes about 900 bytes per entry.
    xml.reserve(qsizetype(n) * 900);
    xml +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">"
        "<BkToCstmrStmt><GrpHdr><MsgId>M</MsgId></GrpHdr><Stmt><Id>S</Id><Acct><Id><IBAN>DE02120300000000202051"
        "</IBAN></Id></Acct><Bal><Tp><CdOrPrtry><Cd>OPBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">1000.00</Amt>"
        "<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2024-01-01</Dt></Dt></Bal>\n";
    for (int i = 0; i < n; ++i) {
        // Amounts run from 1.25 to 997.25 and wrap. Example: i = 997 gives "1.25" again.
        const QByteArray betrag = QByteArray::number(1 + i % 997) + ".25";
        // The transaction details are left open, so the batch case can append its amount details
        // before closing them.
        const QByteArray tx =
            "<TxDtls><Refs><EndToEndId>E" + QByteArray::number(i) + "</EndToEndId><MndtId>M-" + QByteArray::number(i)
            + "</MndtId></Refs><RltdPties><Cdtr><Nm>Stadtwerke M\xC3\xBCnchen</Nm>"
              "</Cdtr><CdtrAcct><Id><IBAN>DE44500105175407324931</IBAN></Id></CdtrAcct></RltdPties>"
              "<RltdAgts><CdtrAgt><FinInstnId><BIC>INGDDEFFXXX</BIC></FinInstnId></CdtrAgt></RltdAgts>"
              "<RmtInf><Ustrd>Rechnung "
            + QByteArray::number(100000 + i) + " Strom</Ustrd></RmtInf>";
        // Booking and value dates fall on days 10 to 27 of January.
        xml += "<Ntry><Amt Ccy=\"EUR\">" + betrag
               + "</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts>BOOK</Sts><BookgDt><Dt>2024-01-"
               + QByteArray::number(10 + i % 18) + "</Dt></BookgDt><ValDt><Dt>2024-01-"
               + QByteArray::number(10 + i % 18) + "</Dt></ValDt><AcctSvcrRef>B" + QByteArray::number(i)
               + "</AcctSvcrRef><BkTxCd><Prtry><Cd>NDDT+105+9248</Cd></Prtry></BkTxCd><NtryDtls>";
        // The two parts of a batch add up to the entry's amount. Example: i = 10 gives an entry of
        // 11.25, split into 1.00 and 10.25.
        if (i % 10 == 0)
            xml += tx + "<AmtDtls><TxAmt><Amt Ccy=\"EUR\">1.00</Amt></TxAmt></AmtDtls></TxDtls>" + tx
                   + "<AmtDtls><TxAmt><Amt Ccy=\"EUR\">" + QByteArray::number(i % 997)
                   + ".25</Amt></TxAmt></AmtDtls></TxDtls>";
        else
            xml += tx + "</TxDtls>";
        xml += "</NtryDtls><AddtlNtryInf>LASTSCHRIFT</AddtlNtryInf></Ntry>\n";
    }
    xml += "</Stmt></BkToCstmrStmt></Document>\n";
    QFile file(camtFor(n));
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) < 0)
        qFatal("cannot write %s", qPrintable(camtFor(n)));
}

// Reading a camt.053 file of n entries, header to running balances.
void BM_ReadCamt(benchmark::State &state)
{
    const int n = int(state.range(0));
    ensureCamt(n);
    // One item per entry, plus one more for each batch entry. Batches are the i with i % 10 == 0,
    // that is (n + 9) / 10 of them. Example: n = 10000 gives 11000 items.
    const size_t items = size_t(n + (n + 9) / 10);
    for (auto _ : state) {
        TSwiftMT940File statement;
        LeseKontoauszug(camtFor(n), statement);
        if (statement.Umsatzliste().size() != items)
            state.SkipWithError("wrong number of items");
        benchmark::DoNotOptimize(statement.Umsatzliste().back()->Saldo());
    }
    // Throughput counts entries, not the items they expand into.
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
    state.counters["per_entry"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate
                                                                    | benchmark::Counter::kInvert);
}

// Marking the items of a statement of 100,000 items against an account of as many bookings.
void BM_BereitsGebucht(benchmark::State &state)
{
    const int n = int(state.range(0));
    ensureFile(n);
    TSwiftMT940File statement;
    TImportSwiftMT940 importer;
    // Read once, outside the timed loop.
    importer.LoadFromFile(fileFor(n));
    importer.WriteToSwiftMT940File(statement);
    TWelt welt;
    welt.Waehrungen().AddEuroStandard();
    auto *konto = new TKonto(ktKonto);
    konto->SetName(QStringLiteral("Giro"));
    konto->SetWaehrung(welt.Waehrungen().Standard());
    welt.KontoBaum().Root().Add(new TKontoBaumKonto(konto));
    welt.Kontos().Add(konto);
    // One booking per statement item, with its date, amount and name, so every item has a booking
    // to compare with.
    for (const auto &u : statement.Umsatzliste()) {
        auto *b = new TKontoBuchung;
        b->SetDatum(u->Buchungsdatum());
        b->SetBetrag(u->Betrag());
        b->SetEmpfaenger(u->SenderEmpfaengerName());
        konto->Add(b, konto->Waehrung(), true);
    }
    for (auto _ : state) {
        // Only the comparison is timed.
        const std::vector<bool> gebucht = BereitsGebucht(statement, *konto);
        benchmark::DoNotOptimize(gebucht.size());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}

// The import window compares a month's statement with the account shown, after every change
// of the account: 40 items against 200,000 bookings over eleven years.
void BM_BereitsGebuchtMonat(benchmark::State &state)
{
    TWelt welt;
    welt.Waehrungen().AddEuroStandard();
    auto *konto = new TKonto(ktKonto);
    konto->SetName(QStringLiteral("Giro"));
    konto->SetWaehrung(welt.Waehrungen().Standard());
    welt.KontoBaum().Root().Add(new TKontoBaumKonto(konto));
    welt.Kontos().Add(konto);
    const TDateTime start = EncodeDate(2014, 1, 1);
    for (int i = 0; i < 200000; ++i) {
        auto *b = new TKontoBuchung;
        // Fifty bookings per day, so the 200,000 bookings cover 4000 days from the start date.
        b->SetDatum(start + i / 50);
        b->SetBetrag(Currency::fromRaw(-(i % 997) * 100 - 100));
        b->SetVZweck(QStringLiteral("Zweck %1").arg(i % 31));
        konto->Add(b, konto->Waehrung(), true);
    }
    std::vector<TVergleichsPosten> posten;
    // 199000 / 50 = 3980, so the 40 items fall on days 3980 to 3999, two per day. They are built
    // with the same amount and purpose formulas as bookings 0 to 39.
    for (int i = 0; i < 40; ++i)
        posten.push_back({start + 199000 / 50 + i / 2, Currency::fromRaw(-(i % 997) * 100 - 100), {},
                          QStringLiteral("Zweck %1").arg(i % 31)});
    for (auto _ : state) {
        const std::vector<bool> gebucht = BereitsGebucht(posten, *konto);
        benchmark::DoNotOptimize(gebucht.size());
    }
}

} // namespace

// Benchmarks run in the order registered here.
BENCHMARK(BM_BereitsGebuchtMonat)->Unit(benchmark::kMillisecond);
// MinTime(2.0) repeats each run until it has taken at least two seconds.
BENCHMARK(BM_ReadCamt)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BereitsGebucht)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStatement)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Supplies main. No Qt application object is created in this program.
BENCHMARK_MAIN();
