#include "support/ModelFixture.h"
#include "exchange/QifImportU.h"
#include "exchange/StarMoneyImportU.h"

#include <QDir>
#include <QTest>

#include <map>

namespace {

// What each file gives. The QIF reader knows no account lists ("!Account" blocks, whose "T" lines
// it takes for amounts) and reads slash dates day first; files relying on either end in an error.
const std::map<QString, QString> Erwartet = {
        {"Peanuts__test.QIF", "Fehler: 'Bank' ist kein gültiger Gleitkommawert"},
        {"Qif__3_records_ddmmyy.qif", "3 Buchungen"},
        {"Qif__3_records_dmyy.qif", "3 Buchungen"},
        {"Qif__3_records_invalid_header.qif", "4 Buchungen"},
        {"Qif__3_records_mmddyy.qif", "Fehler: Ungültiges Argument zum Codieren des Datums"},
        {"Qif__3_records_separator.qif", "3 Buchungen"},
        {"Qif__3_records_spaced.qif", "Fehler: Ungültiges Argument zum Codieren des Datums"},
        {"Qif__quicken_investment_account.qif", "Fehler: Ungültiges Argument zum Codieren des Datums"},
        {"Qif__quicken_non_investement_account.qif", "3 Buchungen"},
        {"Qif__splits.qif", "2 Buchungen"},
        {"RechnungsPilot__targobank-duesseldorf.qif", "10 Buchungen"},
        {"bank-statement-import__test_qif_ymd.qif", "5 Buchungen"},
        {"gnucash__abc.qif", "Fehler: Ungültiges Argument zum Codieren des Datums"},
        {"gnucash__cbb-export.qif", "Fehler: Ungültiges Argument zum Codieren des Datums"},
        {"gnucash__divx.qif", "Fehler: 'Bank' ist kein gültiger Gleitkommawert"},
        {"gnucash__swipe.qif", "Fehler: Ungültiges Argument zum Codieren des Datums"},
        {"gnucash__web.qif", "Fehler: '099Share Withdrawal' ist kein gültiger Integerwert"},
        {"kmymoney__bug-337405.qif", "Fehler: 'Bank' ist kein gültiger Gleitkommawert"},
        {"qif2json__memorizedList.qif", "2 Buchungen"},
        {"qif2json__utf8.qif", "1 Buchungen"},
        {"qif2json__windows-1252.qif", "1 Buchungen"},
        {"qifparse__file.qif", "Fehler: 'Cash' ist kein gültiger Gleitkommawert"},
        {"quiffen__test.qif", "Fehler: 'True' ist kein gültiger Gleitkommawert"},
        {"quiffen__test_category_override.qif", "4 Buchungen"},
        {"quiffen__test_circular_reference.qif", "Fehler: Ungültiges Argument zum Codieren des Datums"},
        {"quiffen__test_split.qif", "1 Buchungen"},
        {"quiffen__test_transaction_before_account_definition_1.qif", "3 Buchungen"},
        {"quiffen__test_unknown_account_type.qif", "Fehler: 'Port' ist kein gültiger Gleitkommawert"},
        {"stan__PB_KAZ_KtoNr_0914083113_03-06-2016_0313-expected.qif", "Fehler: 'Bank' ist kein gültiger Gleitkommawert"},
        {"C24toStarmoney__TransaktionenFromC24Bank.csv", "8 Buchungen"},
        {"Peanuts__starmoney_transactions.csv", "Fehler: 'VISAKARTE  4901580129075951' ist kein gültiges Datum"},
        {"RechnungsPilot__commerzbank.csv", "7 Buchungen"},
        {"RechnungsPilot__dkb.csv", "Fehler: 'IBAN' ist kein gültiger Gleitkommawert"},
        {"RechnungsPilot__ing.csv", "32 Buchungen"},
        {"RechnungsPilot__sparkasse-lzo-camt-v2.csv", "Fehler: 'REF123456' ist kein gültiger Gleitkommawert"},
        {"RechnungsPilot__targobank-duesseldorf.csv", "11 Buchungen"},
        {"RechnungsPilot__vr-teilhaberbank.csv", "Fehler: 'DE89370400440532013000' ist kein gültiger Gleitkommawert"},
};

} // namespace

// Real bank files of other programs' test suites, where they are available: each one either
// reads into the account or ends in the reader's own message, never anything else.
class TestRealWorld : public QObject
{
    Q_OBJECT
    ModelFixture f;

    static QString folder(const char *kind)
    {
        return QStringLiteral(VUSK_REALWORLD_DATA "/") + QLatin1String(kind);
    }

    // "N Buchungen" or the first line of the message.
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
        return QStringLiteral("%1 Buchungen").arg(k->EigeneBuchungen().size());
    }

    void files(const char *kind)
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        if (!QDir(folder(kind)).exists())
            QSKIP("no real bank files here");
        for (const QString &name : QDir(folder(kind)).entryList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << folder(kind) + u'/' + name << (Erwartet.count(name) ? Erwartet.at(name) : QString());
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
