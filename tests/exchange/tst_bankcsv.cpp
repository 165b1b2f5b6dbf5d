#include "exchange/BankCsvU.h"
#include "exchange/CamtImportU.h"
#include "exchange/ImportSwiftMT940BookingU.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString tag(TDateTime d)
{
    return d == 0 ? QStringLiteral("-") : QDateFromDateTime(d).toString(Qt::ISODate);
}

QString saldo(const TSaldo *s)
{
    return s ? QStringLiteral("%1 %2 %3").arg(tag(s->Buchungsdatum()), s->Betrag().toPlainString(u'.'), s->Waehrung())
             : QStringLiteral("-");
}

// "account | opening | closing", then per item
// "day value amount balance currency name | purpose | IBAN BIC | end-to-end mandate creditor | posting text".
QStringList beschreibe(const TSwiftMT940File &a)
{
    const TKontobezeichnung *k = a.Kontobezeichnung();
    QStringList result{QStringLiteral("%1 | %2 | %3")
                           .arg(k ? k->IBAN() + k->Kontonummer() : QStringLiteral("-"), saldo(a.AnfangsSaldo()),
                                saldo(a.SchlussSaldo()))};
    for (const auto &u : a.Umsatzliste()) {
        const TSepaFelder s = u->Sepa();
        QString text;
        for (const QString &zeile : u->Buchungstext()) {
            if (zeile.startsWith(u"00"))
                text = zeile.mid(2);
        }
        result << QStringLiteral("%1 %2 %3 %4 %5 %6 | %7 | %8 %9 | %10 %11 %12 | %13")
                      .arg(tag(u->Buchungsdatum()), tag(u->Valuta()), u->Betrag().toPlainString(u'.'),
                           u->Saldo().toPlainString(u'.'), u->Waehrung(), u->SenderEmpfaengerName(), s.Verwendungszweck,
                           s.IBAN, s.BIC)
                      .arg(s.EndToEndReferenz, s.Mandatsreferenz, s.GlaeubigerId, text);
    }
    return result;
}

QString datei(const QString &name)
{
    return QStringLiteral(VUSK_TEST_DATA "/bankcsv/") + name;
}

QByteArray bytes(const QString &name)
{
    QFile f(datei(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

QString fehler(const QByteArray &csv, const TCsvGrenzen &grenzen = {})
{
    TSwiftMT940File auszug;
    try {
        LeseBankCsv(csv, auszug, nullptr, grenzen);
    } catch (const EVuskError &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestBankCsv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        static QTemporaryDir settingsDir;
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    }

    void init() { QSettings(QStringLiteral("Quendrix"), QStringLiteral("Vusk")).clear(); }

    // clang-format off
    void readsEveryLayout_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QStringList>("statement");
        // clang-format off
        QTest::newRow("Sparkasse CSV-CAMT V2, pending left out") << "sparkasse-camt-v2.csv" << "Sparkasse CSV-CAMT V2" << QStringList{ "DE02120300000000202051 | - | -", "2024-03-01 2024-03-01 2500 2500 EUR Muster GmbH | Lohn 02/2024 | DE89370400440532013000 COBADEFFXXX |    | GUTSCHR. UEBERWEISUNG", "2024-03-05 2024-03-05 -96 2404 EUR Stadtwerke Nord | Strom Februar | DE44500105175407324931 INGDDEFFXXX | RG 4711 M-0815 DE98ZZZ09999999999 | FOLGELASTSCHRIFT"};
        QTest::newRow("Sparkasse CSV-CAMT V8, balances from its column") << "sparkasse-camt-v8.csv" << "Sparkasse CSV-CAMT V8" << QStringList{ "DE02120300000000202051 | 2024-03-01 0 EUR | 2024-03-05 2404 EUR", "2024-03-01 2024-03-01 2500 2500 EUR Muster GmbH | Lohn 02/2024 | DE89370400440532013000 COBADEFFXXX |    | GUTSCHR. UEBERWEISUNG", "2024-03-05 2024-03-05 -96 2404 EUR Stadtwerke Nord | Strom Februar | DE44500105175407324931 INGDDEFFXXX | RG 4711 M-0815 DE98ZZZ09999999999 | FOLGELASTSCHRIFT"};
        QTest::newRow("Sparkasse CSV-MT940") << "sparkasse-mt940.csv" << "Sparkasse CSV-MT940" << QStringList{ "0202051 | - | -", "2024-03-05 2024-03-05 -750 -750 EUR Hausverwaltung Süd | Miete März | 0532013000 37040044 |    | LASTSCHRIFT"};
        QTest::newRow("ING, preamble with account, period and balance") << "ing.csv" << "ING" << QStringList{ "DE89370400440532013000 | 2024-03-01 984 EUR | 2024-03-09 1180.02 EUR", "2024-03-04 2024-03-04 200 1184 EUR Gerda Zinn | Nebenkosten |   |    | Gutschrift", "2024-03-08 2024-03-08 -3.98 1180.02 EUR Bäckerei Korn | Brötchen |   |    | Lastschrift"};
        QTest::newRow("ING with balance column") << "ing-saldo.csv" << "ING mit Saldo" << QStringList{ "DE89370400440532013000 | 2024-03-01 1000 EUR | 2024-03-09 1196.02 EUR", "2024-03-04 2024-03-04 200 1200 EUR Gerda Zinn | Nebenkosten |   |    | Gutschrift", "2024-03-08 2024-03-08 -3.98 1196.02 EUR Bäckerei Korn | Brötchen |   |    | Lastschrift"};
        QTest::newRow("DKB, payer or payee by direction") << "dkb.csv" << "DKB" << QStringList{ "DE42120300001033738756 | 2024-03-05 1000 EUR | 2024-03-09 1087.7 EUR", "2024-03-05 2024-03-05 -62.3 937.7  Michel GmbH | Rechnung 17 | DE44500105175407324931  | 5012502091 1000-243257 DE98ZZZ09999999999 | Ausgang", "2024-03-08 2024-03-08 150 1087.7  Max Muster | Nebenkosten | DE89370400440532013000  |    | Eingang"};
        QTest::newRow("DKB older layout") << "dkb-alt.csv" << "DKB ältere Form" << QStringList{ "DE42120300001033738756 | 2024-03-01 1039.99 EUR | 2024-03-31 1000 EUR", "2024-03-15 2024-03-15 -39.99 1000  Telefon AG | Rechnung März | DE44500105175407324931 INGDDEFFXXX |  TEL-1 DE98ZZZ09999999999 | Lastschrift"};
        QTest::newRow("comdirect, open item and old balance") << "comdirect.csv" << "comdirect" << QStringList{ "- | 2024-03-01 0 EUR | 2024-03-10 1040 EUR", "2024-03-01 2024-03-01 2000 2000   | Auftraggeber: Muster GmbH Buchungstext: Lohn |   |    | Gutschrift", "2024-03-10 2024-03-10 -960 1040   | Empfänger: Vermieter Buchungstext: Miete März |   |    | Übertrag / Überweisung"};
        QTest::newRow("Commerzbank") << "commerzbank.csv" << "Commerzbank" << QStringList{ "DE79500400000123456700 | - | -", "2024-03-21 2024-03-21 -12.34 -12.34 EUR  | Mail GmbH End-to-End-Ref.: 0098 Mandatsref: 0098 |   |    | Lastschrift", "2024-03-31 2024-03-31 -10.7 -23.04 EUR  | Kontoführung |   |    | Zinsen/Entgelte"};
        QTest::newRow("Deutsche Bank, debit and credit columns, balance line") << "deutsche-bank.csv" << "Deutsche Bank" << QStringList{ "- | 2024-03-01 0 EUR | 2024-03-31 1300 EUR", "2024-03-01 2024-03-01 2100 2100 EUR Muster GmbH | Lohn | DE89370400440532013000 COBADEFFXXX |    | SEPA-Gutschrift von", "2024-03-20 2024-03-20 -800 1300 EUR Vermieter | Miete | DE44500105175407324931 INGDDEFFXXX |    | SEPA-Überweisung an"};
        QTest::newRow("Postbank") << "postbank.csv" << "Postbank" << QStringList{ "- | 2024-03-01 0 EUR | 2024-03-12 954.9 EUR", "2024-03-01 2024-03-01 1000 1000  Rentenkasse | Rente |   |    | Gutschrift", "2024-03-12 2024-03-12 -45.1 954.9  Versicherung AG | Versicherung 03/2024 |   |    | Lastschrift"};
        QTest::newRow("Volksbank, GLS, Sparda") << "volksbank.csv" << "Volksbank/Raiffeisenbank, GLS, Sparda" << QStringList{ "DE89370400440532013000 | 2024-03-01 1825 EUR | 2024-03-04 1546.89 EUR", "2024-03-01 2024-03-01 175 2000 EUR Max Muster | Rate | DE89370400440532013999 GENODEF1S05 |    | Gutschrift", "2024-03-04 2024-03-04 -453.11 1546.89 EUR Versicherung AG | Beitrag EREF: 1345 MREF: M-200 | DE62300500000000163568 WELADEDDXXX |  M-200 DE74ZZZ00000051890 | Basislastschrift"};
        QTest::newRow("Volksbank older layout, S/H mark and balance lines") << "volksbank-alt.csv" << "Volksbank/Raiffeisenbank ältere Form" << QStringList{ "0012345678 | 2024-03-01 500 EUR | 2024-03-31 1920 EUR", "2024-03-02 2024-03-02 -80 420 EUR Stadtwerke | Abschlag | DE44500105175407324931 INGDDEFFXXX |    | ", "2024-03-15 2024-03-15 1500 1920 EUR Muster GmbH | Lohn | DE89370400440532013000 COBADEFFXXX |    | "};
        QTest::newRow("Targobank") << "targobank.csv" << "Targobank" << QStringList{ "DE67300209000000000000 | - | -", "2024-03-03 2024-03-03 -53 -53 EUR  | Kartenzahlung Tankstelle Nord |   |    | "};
        QTest::newRow("N26, decimal point") << "n26.csv" << "N26" << QStringList{ "- | - | -", "2024-03-01 2024-03-01 1234.56 1234.56  Muster GmbH | Lohn März | DE89370400440532013000  |    | Income", "2024-03-02 2024-03-02 -4.5 1230.06  Café Blau |  |   |    | Presentment"};
        QTest::newRow("N26 older layout") << "n26-alt.csv" << "N26 ältere Form" << QStringList{ "- | - | -", "2020-01-15 2020-01-15 -12 -12  Kino |  |   |    | MasterCard Zahlung"};
        QTest::newRow("C24, commas in quotes") << "c24.csv" << "C24" << QStringList{ "- | - | -", "2024-03-15 2024-03-15 -6.85 -6.85  Backstube, München | Filiale 12 |   |    | Kartenzahlung"};
        QTest::newRow("Consorsbank") << "consorsbank.csv" << "Consorsbank" << QStringList{ "- | - | -", "2024-03-07 2024-03-07 -24.9 -24.9 EUR Buchladen | Bestellung 99 | DE44500105175407324931 INGDDEFFXXX |    | Lastschrift"};
        QTest::newRow("PayPal, net amount, currency per row") << "paypal.csv" << "PayPal" << QStringList{ "- | 2024-03-01 0 EUR | 2024-03-03 69.45 EUR", "2024-03-01 2024-03-01 50 50 EUR Bank |  |   | 1GH78   | Bankgutschrift auf PayPal-Konto", "2024-03-02 2024-03-02 -10 0 USD Shop US | Kabel |   | 8CD34   | Zahlung", "2024-03-03 2024-03-03 19.45 69.45 EUR Verkauf Flohmarkt | Lampe Gebühr -0,55 |   | 7AB12   | Zahlung erhalten"};
        QTest::newRow("tab, UTF-8 without mark") << "merkmal-tabulator-utf8.csv" << "" << QStringList{ "- | - | -", "2024-01-02 2024-01-02 -1.5 -1.5   | Kaffee für Büro |   |    | "};
        QTest::newRow("UTF-8 with mark, comma, quoted decimal comma") << "merkmal-bom-komma.csv" << "" << QStringList{ "- | - | -", "2024-01-02 2024-01-02 -1234.5 -1234.5   | Möbel |   |    | "};
        QTest::newRow("comma, decimal point, thousands") << "merkmal-komma-punkt.csv" << "" << QStringList{ "- | - | -", "2024-01-02 2024-01-02 12.5 12.5  Erstattung |  |   |    | ", "2024-01-03 2024-01-03 -1234.5 -1222  Möbelhaus |  |   |    | "};
        QTest::newRow("doubled quotes, line break in quotes") << "merkmal-anfuehrungszeichen.csv" << "" << QStringList{ "- | - | -", "2024-01-02 2024-01-02 -3 -3   | Laden \"Ecke\"\nzweite Zeile; mit Semikolon |   |    | ", "2024-01-03 2024-01-03 1 -2   | Rest |   |    | "};
        QTest::newRow("day and month, year from the period") << "merkmal-ohne-jahr.csv" << "" << QStringList{ "- | - | -", "2023-12-20 2023-12-20 -10 -10   | Geschenk |   |    | ", "2024-01-05 2024-01-05 -20 -30   | Sprit |   |    | "};
        QTest::newRow("debit/credit mark") << "merkmal-soll-haben-kennzeichen.csv" << "" << QStringList{ "- | - | -", "2024-01-02 2024-01-02 -12 -12   | Abbuchung |   |    | ", "2024-01-03 2024-01-03 5 -7   | Gutschrift |   |    | "};
        QTest::newRow("debit and credit columns") << "merkmal-soll-haben-spalten.csv" << "" << QStringList{ "- | - | -", "2024-01-02 2024-01-02 -12 -12   | Abbuchung |   |    | ", "2024-01-03 2024-01-03 5 -7   | Gutschrift |   |    | "};
        QTest::newRow("empty trailing columns, line of totals") << "merkmal-leere-spalten-summe.csv" << "" << QStringList{ "- | - | -", "2024-01-02 2024-01-02 -12 -12   | Abbuchung |   |    | ", "2024-01-03 2024-01-03 5 -7   | Gutschrift |   |    | "};
        QTest::newRow("slashes, one day above 12 decides") << "merkmal-schraegstrich.csv" << "" << QStringList{ "- | - | -", "2024-02-01 2024-02-01 -1 -1  B |  |   |    | ", "2024-02-13 2024-02-13 -2 -3  A |  |   |    | "};
        // clang-format on
    }
    // clang-format on

    void readsEveryLayout()
    {
        QFETCH(QString, file);
        QFETCH(QString, vorlage);
        QFETCH(QStringList, statement);
        TSwiftMT940File auszug;
        try {
            LeseKontoauszug(datei(file), auszug);
        } catch (const EVuskError &e) {
            QFAIL(qPrintable(e.message()));
        }
        const QStringList gelesen = beschreibe(auszug);
        if (gelesen != statement)
            qWarning().noquote() << gelesen.join(u'\n');
        QCOMPARE(gelesen, statement);
        const TCsvAnalyse analyse = AnalysiereBankCsv(bytes(file));
        QCOMPARE(analyse.Zuordnung.Name, vorlage);
        QCOMPARE(analyse.Erkannt, !vorlage.isEmpty());
        QVERIFY(analyse.Unklarheiten.empty());
    }

    // clang-format off
    void faultsNameRowAndColumn_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("amount") << QByteArray("Buchungstag;Betrag;Text\n01.01.2024;1,00;a\n02.01.2024;abc;b\n") << "Zeile 3, Spalte Betrag: 'abc' ist kein gültiger Betrag";
        QTest::newRow("amount missing") << QByteArray("Buchungstag;Betrag;Text\n01.01.2024;1,00;a\n02.01.2024;;b\n") << "Zeile 3, Spalte Betrag: Der Betrag fehlt.";
        QTest::newRow("date") << QByteArray("Datum;Betrag\n01.01.2024;1,00\n31.02.2024;2,00\n") << "Zeile 3, Spalte Datum: '31.02.2024' ist kein gültiges Datum";
        QTest::newRow("date after a quoted line break") << QByteArray("Datum;Betrag;Text\n01.01.2024;1,00;\"a\nb\"\nmorgen;2,00;c\n") << "Zeile 4, Spalte Datum: 'morgen' ist kein gültiges Datum";
        QTest::newRow("mark") << QByteArray("Datum;Betrag;S/H\n01.01.2024;1,00;X\n") << "Zeile 2, Spalte S/H: 'X' ist kein gültiges Soll/Haben-Kennzeichen";
        QTest::newRow("debit and credit") << QByteArray("Datum;Soll;Haben\n01.01.2024;1,00;2,00\n") << "Zeile 2, Spalte Haben: Soll und Haben sind beide angegeben.";
        QTest::newRow("balance") << QByteArray("Datum;Betrag;Saldo\n01.01.2024;1,00;viel\n") << "Zeile 2, Spalte Saldo: 'viel' ist kein gültiger Betrag";
        QTest::newRow("open quote") << QByteArray("Datum;Betrag\n01.01.2024;\"1,00\n02.01.2024;2,00\n") << "Zeile 2: Ein Anführungszeichen wird nicht geschlossen.";
        QTest::newRow("no separator") << QByteArray("Nur Text\nohne Spalten\n") << "Die Datei ist keine CSV-Datei: Kein Semikolon, Komma oder Tabulator teilt ihre Zeilen in Spalten.";
        QTest::newRow("ZIP") << QByteArray("PK\x03\x04\x14\0\0\0", 8) << "Die Datei ist ein ZIP-Archiv und keine CSV-Datei.";
        QTest::newRow("camt") << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?><Document/>") << "Die Datei ist ein XML-Dokument und keine CSV-Datei.";
        QTest::newRow("binary") << QByteArray("Datum;Betrag\n\x01\x02\x03\x04\x05\x06\0\x07", 21) << "Die Datei enthält Binärdaten und ist keine CSV-Datei.";
        QTest::newRow("line of megabytes") << QByteArray("Datum;Betrag;Text\n01.01.2024;1,00;" + QByteArray(3 << 20, 'x') + "\n02.01.2024;x;y\n") << "Zeile 3, Spalte Betrag: 'x' ist kein gültiger Betrag";
        // clang-format on
    }
    // clang-format on

    void faultsNameRowAndColumn()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, message);
        // Nothing of a faulty file reaches the statement.
        TSwiftMT940File auszug;
        LeseBankCsv(bytes(QStringLiteral("ing.csv")), auszug);
        try {
            LeseBankCsv(csv, auszug);
            QFAIL("no error");
        } catch (const EBankCsvError &e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(auszug.Umsatzliste().size(), size_t(2));
    }

    void limitsStopHugeFiles()
    {
        TCsvGrenzen grenzen;
        grenzen.maxZeilen = 100;
        QByteArray viele = "Datum;Betrag\n";
        for (int i = 0; i < 200; ++i)
            viele += "01.01.2024;1,00\n";
        QCOMPARE(fehler(viele, grenzen), QStringLiteral("Die CSV-Datei hat mehr als 100 Zeilen."));
        grenzen = {};
        grenzen.maxSpalten = 10;
        QCOMPARE(fehler("Datum;Betrag\n01.01.2024;1,00" + QByteArray(20, ';') + "\n", grenzen),
                 QStringLiteral("Zeile 2 hat mehr als 10 Spalten."));
        grenzen = {};
        grenzen.maxBytes = 1 << 20;
        QCOMPARE(fehler(QByteArray(2 << 20, 'a'), grenzen), QStringLiteral("Die CSV-Datei ist größer als 1 MB."));
    }

    // clang-format off
    void undecidedIsReportedNotGuessed_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("art");
        QTest::addColumn<QStringList>("choices");
        // clang-format off
        QTest::newRow("day or month first") << QByteArray("Date;Amount\n01/02/2024;1,00\n03/04/2024;2,00\n") << int(TCsvUnklarheit::Datumsreihenfolge) << QStringList{"dd/MM/yyyy", "MM/dd/yyyy"};
        QTest::newRow("two amount columns") << QByteArray("Datum;Betrag;Betrag (EUR)\n01.01.2024;1,00;1,00\n") << int(TCsvUnklarheit::Betragsspalte) << QStringList{"Betrag", "Betrag (EUR)"};
        QTest::newRow("no amount column") << QByteArray("Datum;Soll;Text\n01.01.2024;1,00;a\n") << int(TCsvUnklarheit::Betragsspalte) << QStringList{};
        QTest::newRow("grouping or decimals") << QByteArray("Datum;Betrag\n01.01.2024;1.234\n02.01.2024;2.500\n") << int(TCsvUnklarheit::Dezimalzeichen) << QStringList{",", "."};
        QTest::newRow("no year, no period") << QByteArray("Datum;Betrag\n01.01.;1,00\n") << int(TCsvUnklarheit::Jahr) << QStringList{};
        QTest::newRow("unknown header") << QByteArray("Spalte A;Spalte B\nx;y\n") << int(TCsvUnklarheit::Kopfzeile) << QStringList{};
        // clang-format on
    }
    // clang-format on

    void undecidedIsReportedNotGuessed()
    {
        QFETCH(QByteArray, csv);
        QFETCH(int, art);
        QFETCH(QStringList, choices);
        const TCsvAnalyse analyse = AnalysiereBankCsv(csv);
        QCOMPARE(analyse.Unklarheiten.size(), size_t(1));
        QCOMPARE(int(analyse.Unklarheiten.front().Art), art);
        QCOMPARE(analyse.Unklarheiten.front().Moeglichkeiten, choices);
        TSwiftMT940File auszug;
        try {
            LeseBankCsv(csv, auszug);
            QFAIL("no error");
        } catch (const EBankCsvUnklar &e) {
            QCOMPARE(e.message(), analyse.Unklarheiten.front().Meldung);
        }
        QVERIFY(auszug.Umsatzliste().empty());
    }

    void settledByAMapping()
    {
        const QByteArray csv("Date;Amount\n01/02/2024;1.234\n");
        TCsvAnalyse analyse = AnalysiereBankCsv(csv);
        QCOMPARE(analyse.Unklarheiten.size(), size_t(2));
        QCOMPARE(analyse.Vorschau.size(), size_t(1));
        QCOMPARE(analyse.Vorschau.front().Zellen, (QStringList{"01/02/2024", "1.234"}));
        TCsvZuordnung z = analyse.Zuordnung;
        z.Datumsform = QStringLiteral("MM/dd/yyyy");
        z.Dezimalzeichen = u',';
        TSwiftMT940File auszug;
        LeseBankCsv(csv, auszug, &z);
        QCOMPARE(beschreibe(auszug).at(1), QStringLiteral("2024-01-02 2024-01-02 1234 1234   |  |   |    | "));
    }

    void savedMappingIsFoundByItsHeader()
    {
        const QByteArray csv("Tag;Wert;Text;Gegenseite\n05.02.2024;-7,50;Zeitung;Kiosk\n");
        QCOMPARE(AnalysiereBankCsv(csv).Unklarheiten.front().Art, TCsvUnklarheit::Kopfzeile);
        TCsvZuordnung z;
        z.Name = QStringLiteral("Meine Bank");
        z.Trenner = u';';
        z.Kodierung = TCsvKodierung::Utf8;
        z.Datumsform = QStringLiteral("dd.MM.yyyy");
        z.Spalten = {{QStringLiteral("Tag"), TCsvFeld::Buchungstag},
                     {QStringLiteral("Wert"), TCsvFeld::Betrag},
                     {QStringLiteral("Text"), TCsvFeld::Verwendungszweck},
                     {QStringLiteral("Gegenseite"), TCsvFeld::Name}};
        SpeichereCsvZuordnung(z);
        QCOMPARE(GespeicherteCsvZuordnungen(), std::vector<TCsvZuordnung>{z});
        QCOMPARE(CsvZuordnungNamens(QStringLiteral("meine bank")), std::optional<TCsvZuordnung>(z));
        QCOMPARE(AlleCsvZuordnungen().size(), CsvVorlagen().size() + 1);

        const TCsvAnalyse analyse = AnalysiereBankCsv(csv);
        QVERIFY(analyse.Erkannt);
        QCOMPARE(analyse.Zuordnung.Name, QStringLiteral("Meine Bank"));
        TSwiftMT940File auszug;
        QCOMPARE(LeseBankCsv(csv, auszug).Vorlage, QStringLiteral("Meine Bank"));
        QCOMPARE(beschreibe(auszug).at(1),
                 QStringLiteral("2024-02-05 2024-02-05 -7.5 -7.5  Kiosk | Zeitung |   |    | "));

        // Another header is not this mapping's.
        QCOMPARE(AnalysiereBankCsv("Tag;Wert;Text\n05.02.2024;-7,50;Zeitung\n").Unklarheiten.front().Art,
                 TCsvUnklarheit::Kopfzeile);
        try {
            z.Name = QStringLiteral("ing");
            SpeichereCsvZuordnung(z);
            QFAIL("a preset's name was taken");
        } catch (const EVuskError &e) {
            QCOMPARE(e.message(), QStringLiteral("Der Name „ing“ gehört einer Vorlage."));
        }
        LoescheCsvZuordnung(QStringLiteral("Meine Bank"));
        QVERIFY(GespeicherteCsvZuordnungen().empty());
    }

    void mappingWithoutHeaderRow()
    {
        // Columns by position from the given line on.
        TCsvZuordnung z;
        z.Name = QStringLiteral("Ohne Kopf");
        z.ErsteDatenzeile = 3;
        z.Spalten = {{QString(), TCsvFeld::Buchungstag},
                     {QString(), TCsvFeld::Verwendungszweck},
                     {QString(), TCsvFeld::Betrag}};
        TSwiftMT940File auszug;
        LeseBankCsv("Export;vom 01.01.2024\n\n02.01.2024;Miete;-500,00\n03.01.2024;Rest;1,00\n", auszug, &z);
        QCOMPARE(auszug.Umsatzliste().size(), size_t(2));
        QCOMPARE(auszug.Umsatzliste().front()->Betrag(), Currency::fromInt(-500));
        z.ErsteDatenzeile = 1;
        try {
            LeseBankCsv("02.01.2024;Miete;-500,00\n03.01.2024;Rest;x\n", auszug, &z);
            QFAIL("no error");
        } catch (const EBankCsvError &e) {
            QCOMPARE(e.message(), QStringLiteral("Zeile 2, Spalte Betrag: 'x' ist kein gültiger Betrag"));
        }
    }

    void otherStatementsKeepTheirReader()
    {
        QTemporaryDir dir;
        const QString sta = dir.filePath(QStringLiteral("a.sta"));
        QFile f(sta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(":20:A;B\r\n:25:12345678/1;2\r\n:61:0501030103CR1,00NTRF\r\n:86:166?20a;b;c\r\n-\r\n");
        f.close();
        TSwiftMT940File auszug;
        LeseKontoauszug(sta, auszug);
        QCOMPARE(auszug.Umsatzliste().size(), size_t(1));
        QVERIFY(!SiehtAusWieBankCsv("Kontostand am 01.12.: 10,00 EUR\r\n"));
    }

    // clang-format off
    void realWorldExports_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("error");
        // clang-format off
        QTest::newRow("C24") << "C24toStarmoney__TransaktionenFromC24Bank.csv" << "C24" << 8 << "";
        QTest::newRow("Commerzbank") << "RechnungsPilot__commerzbank.csv" << "Commerzbank" << 7 << "";
        QTest::newRow("DKB") << "RechnungsPilot__dkb.csv" << "DKB" << 8 << "";
        QTest::newRow("ING, a line short of one cell") << "RechnungsPilot__ing.csv" << "ING" << 0 << "Zeile 22, Spalte Betrag: 'EUR' ist kein gültiger Betrag";
        QTest::newRow("Sparkasse") << "RechnungsPilot__sparkasse-lzo-camt-v2.csv" << "Sparkasse CSV-CAMT V2" << 7 << "";
        QTest::newRow("Volksbank") << "RechnungsPilot__vr-teilhaberbank.csv" << "Volksbank/Raiffeisenbank, GLS, Sparda" << 5 << "";
        // clang-format on
    }
    // clang-format on

    void realWorldExports()
    {
        const QDir folder(QStringLiteral(VUSK_REALWORLD_DATA "/starmoney"));
        if (!folder.exists())
            QSKIP("no bank files here");
        QFETCH(QString, file);
        TSwiftMT940File auszug;
        QString message;
        try {
            LeseKontoauszug(folder.filePath(file), auszug);
        } catch (const EVuskError &e) {
            message = e.message();
        }
        QTEST(message, "error");
        QTEST(int(auszug.Umsatzliste().size()), "items");
        QFile f(folder.filePath(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QTEST(AnalysiereBankCsv(f.readAll()).Zuordnung.Name, "vorlage");
    }
};

QTEST_GUILESS_MAIN(TestBankCsv)
#include "tst_bankcsv.moc"
