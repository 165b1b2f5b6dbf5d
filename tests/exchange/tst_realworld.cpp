#include "exchange/QifImportU.h"
#include "exchange/StarMoneyImportU.h"
#include "support/ModelFixture.h"

#include <QDir>
#include <QTest>

#include <algorithm>
#include <map>

namespace {

// What each file gives, with the sum of the amounts and the range of dates. Files that read
// before account blocks, lists, the date order of a file and ISO dates were understood give
// the same result, except qif2json__memorizedList.qif (its memorized transactions were taken
// for bookings) and quiffen__test_transaction_before_account_definition_1.qif (ISO dates were
// left at 0). Files with the bookings of several accounts end in a message.
const std::map<QString, QString> Erwartet = {
    {"Peanuts__test.QIF", "4 Buchungen, Summe 9780.2, 1998-06-18 bis 1998-08-06"},
    {"Qif__3_records_ddmmyy.qif", "3 Buchungen, Summe 0, 2010-01-01 bis 2010-12-29"},
    {"Qif__3_records_dmyy.qif", "3 Buchungen, Summe 0, 2010-01-01 bis 2010-12-29"},
    {"Qif__3_records_invalid_header.qif", "4 Buchungen, Summe 0, 1899-12-30 bis 2010-12-29"},
    {"Qif__3_records_mmddyy.qif", "3 Buchungen, Summe 0, 2010-01-01 bis 2010-12-29"},
    {"Qif__3_records_separator.qif", "3 Buchungen, Summe -31000, 2010-01-01 bis 2010-12-29"},
    {"Qif__3_records_spaced.qif", "3 Buchungen, Summe 0, 2010-01-01 bis 2010-12-29"},
    {"Qif__quicken_investment_account.qif", "2 Buchungen, Summe 1100, 1993-08-25 bis 1993-08-25"},
    {"Qif__quicken_non_investement_account.qif", "3 Buchungen, Summe -935, 1994-01-06 bis 1994-03-06"},
    {"Qif__splits.qif", "2 Buchungen, Summe -925, 1994-01-06 bis 1994-02-06"},
    {"RechnungsPilot__targobank-duesseldorf.qif", "10 Buchungen, Summe -611.23, 2025-03-11 bis 2025-10-11"},
    {"bank-statement-import__test_qif_ymd.qif", "5 Buchungen, Summe -1896.09, 2003-03-13 bis 2015-08-13"},
    {"gnucash__abc.qif", "7 Buchungen, Summe 1711, 1997-06-17 bis 1997-11-12"},
    {"gnucash__cbb-export.qif", "9 Buchungen, Summe -507.59, 1997-06-23 bis 1997-11-24"},
    {"gnucash__divx.qif",
     "Fehler: Die Datei enthält Buchungen mehrerer Konten (Checking, G Stock). Sie kann nur Konto für Konto eingelesen werden."},
    {"gnucash__swipe.qif", "11 Buchungen, Summe 9989.45, 1997-09-12 bis 1997-11-12"},
    {"gnucash__web.qif", "Fehler: '099Share Withdrawal' ist kein gültiger Integerwert"},
    {"kmymoney__bug-337405.qif", "1 Buchungen, Summe 100, 2025-12-30 bis 2025-12-30"},
    {"qif2json__memorizedList.qif", "0 Buchungen"},
    {"qif2json__utf8.qif", "1 Buchungen, Summe -379, 2010-03-03 bis 2010-03-03"},
    {"qif2json__windows-1252.qif", "1 Buchungen, Summe -379, 2010-03-03 bis 2010-03-03"},
    {"qifparse__file.qif",
     "Fehler: Die Datei enthält Buchungen mehrerer Konten (My Cash, My Cc). Sie kann nur Konto für Konto eingelesen werden."},
    {"quiffen__test.qif",
     "Fehler: Die Datei beschreibt ein Depot, das Konto Ziel enthält aber schon Buchungen einer anderen Art."},
    {"quiffen__test_category_override.qif", "4 Buchungen, Summe 2077.44, 2017-12-22 bis 2018-01-02"},
    {"quiffen__test_circular_reference.qif", "2 Buchungen, Summe -14.59, 2021-08-27 bis 2021-08-27"},
    {"quiffen__test_split.qif", "1 Buchungen, Summe -10, 2000-01-01 bis 2000-01-01"},
    {"quiffen__test_transaction_before_account_definition_1.qif",
     "3 Buchungen, Summe -197.96, 1899-12-30 bis 2022-09-23"},
    {"quiffen__test_unknown_account_type.qif", "Fehler: 'Port' ist kein gültiger Gleitkommawert"},
    {"stan__PB_KAZ_KtoNr_0914083113_03-06-2016_0313-expected.qif", "2 Buchungen, Summe 68, 2016-05-27 bis 2016-05-30"},
    {"C24toStarmoney__TransaktionenFromC24Bank.csv", "8 Buchungen, Summe 0, 1899-12-30 bis 1899-12-30"},
    {"Peanuts__starmoney_transactions.csv", "Fehler: 'VISAKARTE  4901580129075951' ist kein gültiges Datum"},
    {"RechnungsPilot__commerzbank.csv", "7 Buchungen, Summe 0, 1899-12-30 bis 1899-12-30"},
    {"RechnungsPilot__dkb.csv", "Fehler: 'IBAN' ist kein gültiger Gleitkommawert"},
    {"RechnungsPilot__ing.csv", "32 Buchungen, Summe 0, 1899-12-30 bis 1899-12-30"},
    {"RechnungsPilot__sparkasse-lzo-camt-v2.csv", "Fehler: 'REF123456' ist kein gültiger Gleitkommawert"},
    {"RechnungsPilot__targobank-duesseldorf.csv", "11 Buchungen, Summe 0, 1899-12-30 bis 1899-12-30"},
    {"RechnungsPilot__vr-teilhaberbank.csv", "Fehler: 'DE89370400440532013000' ist kein gültiger Gleitkommawert"},
};

} // namespace

// Real bank files of other programs' test suites, where they are available: each one either
// reads into the account or ends in the reader's own message, never anything else.
class TestRealWorld : public QObject
{
    Q_OBJECT
    ModelFixture f;

    static QString folder(const char *kind) { return QStringLiteral(VUSK_REALWORLD_DATA "/") + QLatin1String(kind); }

    // Sum of the amounts and the range of dates: a file that reads keeps its result.
    static QString fingerabdruck(const TKonto &k)
    {
        if (k.EigeneBuchungen().empty())
            return QString();
        Currency summe;
        TDateTime von = k.EigeneBuchungen().front()->Datum(), bis = von;
        for (const TBuchung *b : k.EigeneBuchungen()) {
            summe += b->Betrag();
            von = std::min(von, b->Datum());
            bis = std::max(bis, b->Datum());
        }
        return QStringLiteral(", Summe %1, %2 bis %3")
            .arg(summe.toPlainString(u'.'), QDateFromDateTime(von).toString(Qt::ISODate),
                 QDateFromDateTime(bis).toString(Qt::ISODate));
    }

    // "N Buchungen" with its fingerprint, or the first line of the message.
    template<class Read>
    QString outcome(const QString &file, TKontoTyp typ, Read read)
    {
        f.setUp();
        TKonto *k = f.konto(QStringLiteral("Ziel"), typ);
        try {
            read(*k, file);
        } catch (const EVuskError &e) {
            return QStringLiteral("Fehler: ") + e.message().section(u'\r', 0, 0);
        }
        return QStringLiteral("%1 Buchungen").arg(k->EigeneBuchungen().size()) + fingerabdruck(*k);
    }

    void files(const char *kind)
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        if (!QDir(folder(kind)).exists())
            QSKIP("no real bank files here");
        for (const QString &name : QDir(folder(kind)).entryList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name))
                << folder(kind) + u'/' + name << (Erwartet.count(name) ? Erwartet.at(name) : QString());
    }

    // A file not in the table must still read or fail with a message.
    static void check(const QString &actual, const QString &expected)
    {
        if (expected.isEmpty())
            QVERIFY2(actual.endsWith(QStringLiteral(" Buchungen")) || actual.size() > 8, qPrintable(actual));
        else
            QCOMPARE(actual, expected);
    }

private Q_SLOTS:
    void initTestCase() { ModelFixture::pinGermanLocale(); }
    void cleanup() { f.tearDown(); }

    void qif_data() { files("qif"); }
    void qif()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        check(outcome(file, ktKonto, [](TKonto &k, const QString &f) { ReadFromQIF(k, f); }), expected);
    }

    void starmoney_data() { files("starmoney"); }
    void starmoney()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        check(outcome(file, ktKonto, [](TKonto &k, const QString &f) { ReadFromStarMoneyTxt(k, f); }), expected);
    }
};

QTEST_GUILESS_MAIN(TestRealWorld)
#include "tst_realworld.moc"
