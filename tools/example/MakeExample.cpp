// Builds the example household (three years of a family in Münster) and saves it as a
// compressed and as a plain data file: vusk-beispiel OUTDIR.
// The result depends on nothing but this file: fixed seed, fixed dates, German conventions.

#include "core/Collation.h"
#include "core/FormatSettings.h"
#include "datafile/UpdateBracket.h"
#include "datafile/WeltU.h"
#include "model/EmpfaengerU.h"
#include "model/KategorienU.h"
#include "model/VuskObjectsU.h"
#include "model/WaehrungenU.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

// Inclusive bounds of the simulated period. bauen visits every day from Beginn to Ende, and kurs
// reads MonatsKurse by months counted from January 2022. Moving either date therefore needs a
// matching price table.
const QDate Beginn(2022, 1, 1);
const QDate Ende(2024, 12, 31);

// Only the raw output of mt19937_64 is used, so every platform draws the same numbers.
class Zufall
{
public:
    // The seed alone fixes the whole sequence. Every random amount, shop or chance depends on how
    // many draws came before it, so adding, removing or reordering a single draw anywhere shifts
    // every later random booking in the file.
    explicit Zufall(uint64_t seed) : m_gen(seed) {}

    // Keeps the top 53 bits and scales them by 2^-53. Each result is an exact double in [0, 1) and
    // can never reach 1.0.
    double einheit() { return double(m_gen() >> 11) * 0x1.0p-53; }
    // Consumes one draw and is true with probability p. p = 0 is never true, and p >= 1 is always
    // true.
    bool chance(double p) { return einheit() < p; }
    // Uniform in [von, bis). For example, zwischen(60, 140) with einheit 0.25 gives 80.
    double zwischen(double von, double bis) { return von + einheit() * (bis - von); }
    // Takes the high 64 bits of the 64-bit output times n, which maps the output evenly onto [0,
    // n) without a modulo. For example, n = 4 and an output of 2^63 give (2^63 * 4) >> 64 = 2.
    int unter(int n) { return int((static_cast<unsigned __int128>(m_gen()) * unsigned(n)) >> 64); }

    template<size_t N>
    const char *eins(const char *const (&liste)[N])
    {
        // N is deduced from the array type, so only real arrays are accepted. Each pick costs
        // exactly one draw.
        return liste[unter(int(N))];
    }

private:
    std::mt19937_64 m_gen;
};

// The string literals in this file are UTF-8, so umlauts in names and purposes only survive
// through this conversion.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Whole cents.
Currency cent(double wert)
{
    // Rounds to whole cents first and then scales by 100 into the raw unit, so the raw value holds
    // hundredths of a cent. For example, 9.99 becomes 999 cents and raw 99900. Callers pass
    // positive values; ausgabe negates the result.
    return Currency::fromRaw(std::llround(wert * 100.0) * 100);
}

// Indexed by month - 1, so January is element 0.
const char *const Monate[] = {
    "Januar", "Februar", "März",      "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember",
};

QString monat(QDate d)
{
    // For example, a date in March 2023 yields "März 2023".
    return u8(Monate[d.month() - 1]) + u' ' + QString::number(d.year());
}

QString monatKurz(QDate d)
{
    // Month padded to two digits, then the year. For example, a date in March 2023 yields
    // "03/2023".
    return QStringLiteral("%1/%2").arg(d.month(), 2, 10, QChar(u'0')).arg(d.year());
}

QString iban(const QString &blz, const QString &ktnr)
{
    // The BBAN is the bank code followed by the account number left-padded with zeros to ten
    // digits. For example, "34521907" becomes "0034521907".
    const QString bban = blz + ktnr.rightJustified(10, u'0');
    int rest = 0;
    // Computes the remainder modulo 97 digit by digit, so no big integer is needed. It assumes
    // every character is a decimal digit; konto only calls this for account numbers that parse as
    // positive numbers.
    for (QChar c : bban + QStringLiteral("131400")) // DE00
        rest = (rest * 10 + c.digitValue()) % 97;
    // The ISO 13616 check digits are 98 minus the remainder, padded to two places. For example, a
    // remainder of 96 gives "02".
    return QStringLiteral("DE") + QString::number(98 - rest).rightJustified(2, u'0') + bban;
}

// Fixed public holidays of North Rhine-Westphalia; the movable ones are left out.
bool feiertag(QDate d)
{
    const int m = d.month();
    const int t = d.day();
    return (m == 1 && t == 1) || (m == 5 && t == 1) || (m == 10 && t == 3) || (m == 11 && t == 1)
           || (m == 12 && (t == 25 || t == 26));
}

bool werktag(QDate d)
{
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so <= 5 means Monday to Friday, minus the
    // fixed holidays above.
    return d.dayOfWeek() <= 5 && !feiertag(d);
}

// The first bank working day on or after the given day of the month.
QDate arbeitstag(int jahr, int monatNr, int tag)
{
    // The day is first clamped to the month length, so day 31 in April becomes 30. The loop then
    // moves forward. For example, arbeitstag(2022, 1, 1) skips the New Year holiday on Saturday
    // and Sunday the 2nd and returns Monday 3 January.
    QDate d(jahr, monatNr, std::min(tag, QDate(jahr, monatNr, 1).daysInMonth()));
    while (!werktag(d))
        d = d.addDays(1);
    return d;
}

QDate letzterArbeitstag(int jahr, int monatNr)
{
    // Steps backward from the last calendar day. For example, December 2022 ends on a Saturday, so
    // this returns Friday 30 December.
    QDate d(jahr, monatNr, QDate(jahr, monatNr, 1).daysInMonth());
    while (!werktag(d))
        d = d.addDays(-1);
    return d;
}

// Month-end prices of the fund, December 2021 to December 2024.
const double MonatsKurse[] = {
    104.52, 100.84, 98.12,  101.90, 98.64,  97.02,  91.18,  97.86,  96.48,  90.42,  94.10,  96.76,  92.04,
    96.30,  97.58,  97.94,  98.36,  100.62, 102.28, 104.46, 103.02, 101.38, 97.88,  102.56, 105.48, 108.92,
    112.96, 116.30, 114.88, 116.62, 120.14, 120.30, 118.72, 120.84, 122.52, 130.06, 129.28,
};

// Distribution per share, paid at the end of March, June, September and December.
double ausschuettung(int monatNr)
{
    // Only called for months divisible by three, so the default branch in practice supplies the
    // December amount.
    switch (monatNr) {
    case 3: return 0.18;
    case 6: return 0.62;
    case 9: return 0.24;
    default: return 0.21;
    }
}

// Chooses the account bezahle books to: the current account, the credit card or the cash purse.
enum class Zahlart { Giro, Karte, Bar };

// Builds the whole household into the TWelt it is given. It keeps its own running balances in
// m_stand because withdrawals, transfers and the holiday purse limit are decided while booking,
// day by day.
class Haushalt
{
public:
    // Holds a reference, so the TWelt must outlive this object. The fixed seed makes every run
    // produce the same bookings.
    explicit Haushalt(TWelt &welt) : m_welt(welt), m_z(0x48617573686c74ULL) {}

    void bauen()
    {
        // Currencies, categories and accounts must exist before the day loop, because every
        // booking looks up an account, its currency and a category.
        waehrungen();
        kategorien();
        konten();
        for (QDate d = Beginn; d <= Ende; d = d.addDays(1))
            tag(d);
        // The tree is sorted once, after every account and folder has been added.
        m_welt.KontoBaum().Sort();
    }

private:
    // --- setting up

    void waehrungen()
    {
        // The euro is the currency of every account except the dollar holiday purse.
        m_euro = m_welt.Waehrungen().AddEuroStandard();
        // The dollar currency is used only by m_usd. umbuchung converts into it when money moves
        // from the current account into that purse.
        m_dollar = new TWaehrung(QStringLiteral("US-Dollar"));
        m_dollar->SetKuerzel(QStringLiteral("USD"));
        m_dollar->SetFaktor(1.08);
        m_welt.Waehrungen().Add(m_dollar);
    }

    void kategorien()
    {
        // Category, then its subcategories, separated by '|'.
        const char *const liste[] = {
            "Wohnen|Miete|Nebenkosten|Strom|Internet und Telefon|Rundfunkbeitrag|Einrichtung",
            "Lebensmittel|Supermarkt|Bäcker|Wochenmarkt",
            "Auto|Benzin|Versicherung|Steuer|Werkstatt|Kredit",
            "Mobilität|ÖPNV|Bahn|Fahrrad",
            "Freizeit|Restaurant|Urlaub|Kino|Sport|Streaming",
            "Versicherungen|Haftpflicht|Hausrat|Berufsunfähigkeit|Altersvorsorge",
            "Gesundheit|Apotheke|Zahnarzt|Brille",
            "Kind|Kita|Schule|Musikschule|Spielzeug",
            "Haushalt|Drogerie|Kleidung|Online-Einkauf|Friseur",
            "Geschenke|Geburtstag|Weihnachten",
            "Bank|Kontoführung|Gebühren",
            "Einkommen|Gehalt|Kindergeld|Zinsen|Erstattung",
            "Sparen|Sparbuch|Wertpapiere",
        };
        // Each row yields one category entry keyed by its bare name with no subcategory, plus one
        // entry per subcategory keyed as "Category|Sub". For example, "Wohnen|Miete" maps to the
        // Wohnen category and its Miete subcategory.
        for (const char *zeile : liste) {
            const QStringList teile = u8(zeile).split(u'|');
            TKategorie *k = m_welt.Kategorien().Add(teile.front());
            m_kategorien.insert(teile.front(), {k, nullptr});
            for (qsizetype i = 1; i < teile.size(); ++i)
                m_kategorien.insert(teile.front() + u'|' + teile[i], {k, k->UnterKategorien().Add(teile[i])});
        }
    }

    // Creates a top-level folder in the account tree with SetAlleBuchungen switched on and returns
    // it for konto to place accounts in.
    TKontoBaumList *ordner(const char *name)
    {
        auto *neu = new TKontoBaumList;
        neu->SetName(u8(name));
        neu->Einstellungen().SetAlleBuchungen(true);
        m_welt.KontoBaum().Root().Add(neu);
        return neu;
    }

    TKonto *konto(const char *name, TKontoTyp typ, TWaehrung *waehrung, TKontoBaumList *ort, const char *bank = "",
                  const char *blz = "", const char *ktnr = "", const char *bic = "")
    {
        auto *k = new TKonto(typ);
        k->SetName(u8(name));
        k->SetWaehrung(waehrung);
        k->SetBank(u8(bank));
        k->SetBLZ(u8(blz));
        k->SetKtNr(u8(ktnr));
        k->SetBIC(u8(bic));
        // An IBAN is derived only when a bank code is given, the type is ktKonto and the account
        // number parses as a positive number. The masked card number parses to 0, and the
        // securities account is ktDepot, so neither gets one.
        if (*blz && typ == ktKonto && QString::fromLatin1(ktnr).toLongLong() > 0)
            k->SetIBAN(iban(u8(blz), u8(ktnr)));
        m_welt.Kontos().Add(k);
        // Every account is both registered in Kontos and placed in the tree under ort.
        ort->Add(new TKontoBaumKonto(k));
        // Starts the running balance at zero. The opening balances are booked later by anfang.
        m_stand[k] = Currency();
        return k;
    }

    void konten()
    {
        TKontoBaumList *banken = ordner("Banken");
        TKontoBaumList *anlagen = ordner("Anlagen");
        // Cash and the dollar purse sit directly under the root rather than in a folder.
        TKontoBaumList *wurzel = &m_welt.KontoBaum().Root();
        const char *sparkasse = "Sparkasse Münsterland Ost";
        m_giro = konto("Girokonto", ktKonto, m_euro, banken, sparkasse, "40050150", "34521907", "WELADED1MST");
        m_spar = konto("Sparbuch", ktKonto, m_euro, banken, sparkasse, "40050150", "2504118312", "WELADED1MST");
        // No bank code is passed, so the card gets no IBAN, and its masked number is stored only
        // as text.
        m_karte = konto("Kreditkarte", ktKonto, m_euro, banken, sparkasse, "", "5232XXXXXXXX4711");
        m_bar = konto("Bargeld", ktKonto, m_euro, wurzel);
        m_depot = konto("ETF-Depot", ktDepot, m_euro, anlagen, "comdirect bank", "20041133", "7812093400",
                        "COBADEHD001");
        m_usd = konto("Urlaubskasse USD", ktKonto, m_dollar, wurzel);

        m_giro->Einstellungen().SetDreiMonateDurchschnitt(true);
        m_depot->Einstellungen().SetKurs(true);
        m_depot->Einstellungen().SetEingezahlt(true);
    }

    // --- bookings

    void kategorie(TBuchung *b, const char *name)
    {
        // A null name leaves the booking uncategorised. Opening balances, cash withdrawals and the
        // card settlement rely on this.
        if (!name)
            return;
        const auto it = m_kategorien.constFind(u8(name));
        // A misspelt category string aborts the whole build, because main catches this error and
        // exits with status 1.
        if (it == m_kategorien.constEnd())
            throw EVuskError(QStringLiteral("Unbekannte Kategorie %1").arg(u8(name)));
        b->SetKategorie(it->first);
        b->SetUnterKategorie(it->second);
    }

    // Core of every plain payment. Positive amounts are incoming and negative ones outgoing, in
    // the account's own currency.
    TKontoBuchung *zahlung(TKonto *k, QDate d, Currency betrag, const QString &empfaenger, const QString &zweck,
                           const char *kat)
    {
        auto *b = new TKontoBuchung;
        b->SetTyp(btAusEingang);
        b->SetDatum(DateFromQDate(d));
        b->SetEmpfaenger(empfaenger);
        b->SetVZweck(zweck);
        kategorie(b, kat);
        b->SetBetrag(betrag);
        // The booking is added in the account's currency, and m_stand is updated by the same
        // signed amount so it tracks the account.
        k->Add(b, k->Waehrung(), true);
        m_stand[k] += betrag;
        // Only outgoing card payments count toward the monthly bill. Subtracting the negative
        // amount adds it as a positive sum, for example -12.99 raises m_karteMonat by 12.99. The
        // settlement transfer into the card is made by umbuchung and never lands here.
        if (k == m_karte && betrag.raw() < 0)
            m_karteMonat -= betrag;
        return b;
    }

    void eingang(TKonto *k, QDate d, double betrag, const char *empfaenger, const QString &zweck, const char *kat)
    {
        zahlung(k, d, cent(betrag), u8(empfaenger), zweck, kat);
    }

    void ausgabe(TKonto *k, QDate d, double betrag, const char *empfaenger, const QString &zweck, const char *kat)
    {
        // Takes a positive amount and books it negated, so callers always write prices as positive
        // numbers.
        zahlung(k, d, -cent(betrag), u8(empfaenger), zweck, kat);
    }

    // Pays the way `art` says; cash is fetched from the machine when the purse runs short.
    void bezahle(Zahlart art, QDate d, double betrag, const char *empfaenger, const char *kat,
                 const QString &zweck = QString())
    {
        switch (art) {
        case Zahlart::Giro:
            // An empty purpose is replaced by a card-payment text for the current account and the
            // credit card. Cash payments keep whatever was passed, possibly empty.
            ausgabe(m_giro, d, betrag, empfaenger, zweck.isEmpty() ? QStringLiteral("Kartenzahlung girocard") : zweck,
                    kat);
            break;
        case Zahlart::Karte:
            ausgabe(m_karte, d, betrag, empfaenger, zweck.isEmpty() ? QStringLiteral("Kartenumsatz") : zweck, kat);
            break;
        case Zahlart::Bar:
            // Withdraws first if the purse would fall below 15 euros after paying. For example,
            // with 20.00 in cash and a 12.00 payment, 8.00 would remain, so abheben runs before
            // the payment is booked.
            if (m_stand[m_bar] - cent(betrag) < cent(15))
                abheben(d, betrag);
            ausgabe(m_bar, d, betrag, empfaenger, zweck, kat);
            break;
        }
    }

    // The transfer is entered in the source account; the counter-booking is made from it.
    TBuchung *umbuchung(TKonto *von, TKonto *nach, QDate d, Currency betrag, const QString &empfaenger,
                        const QString &zweck, const char *kat)
    {
        auto *b = new TKontoBuchung;
        b->SetTyp(btUmbuchung);
        b->SetDatum(DateFromQDate(d));
        b->SetEmpfaenger(empfaenger);
        b->SetVZweck(zweck);
        kategorie(b, kat);
        b->SetZielKonto(nach);
        // The source side is booked negative in the source account's currency, and its balance
        // drops by the same amount.
        b->SetBetrag(-betrag);
        von->Add(b, von->Waehrung(), true);
        m_stand[von] -= betrag;

        TBuchung *gegen = nullptr;
        // A securities account needs a TDepotBuchung as counterpart so that depotEinzahlung can
        // set price and shares on it. Every other target gets an ordinary account booking.
        if (nach->Typ() == ktDepot)
            gegen = new TDepotBuchung;
        else
            gegen = new TKontoBuchung;
        // AssignGegenBuchung links the counter-booking to b for the target account nach. The
        // returned pointer is the booking in the target account.
        gegen->AssignGegenBuchung(b, nach);
        // The counter-booking carries the amount number for number; in another currency the
        // user enters what arrived.
        if (nach->Waehrung() != von->Waehrung())
            gegen->SetBetrag(KonvertiereBetrag(-b->Betrag(), von->Waehrung(), nach->Waehrung()));
        // The target balance grows by what the counter-booking carries. For the dollar purse that
        // is the converted amount, so m_stand[m_usd] is kept in dollars.
        m_stand[nach] += gegen->Betrag();
        return gegen;
    }

    TBuchung *umbuchung(TKonto *von, TKonto *nach, QDate d, double betrag, const char *empfaenger, const QString &zweck,
                        const char *kat = nullptr)
    {
        // Convenience form for positive euro amounts given as double. The category defaults to
        // none.
        return umbuchung(von, nach, d, cent(betrag), u8(empfaenger), zweck, kat);
    }

    void abheben(QDate d, double mindestens)
    {
        // Starts at 100 with probability 0.5, at 150 with 0.3 and at 200 with 0.2, using one or
        // two draws.
        double betrag = m_z.chance(0.5) ? 100 : (m_z.chance(0.6) ? 150 : 200);
        // Raises the withdrawal in steps of 50 until at least 20 euros would remain after the
        // payment. For example, needing 180 from a start of 100 gives 150, then 200, which stops
        // because 200 >= 200.
        while (betrag < mindestens + 20)
            betrag += 50;
        umbuchung(m_giro, m_bar, d, betrag, "Sparkasse Münsterland Ost", QStringLiteral("Auszahlung Geldautomat"));
    }

    // --- the securities account

    double kurs(QDate d) const
    {
        // Month-end prices joined by straight lines, a little daily noise on top.
        const int index = (d.year() - 2022) * 12 + d.month() - 1;
        // The line runs from the previous month-end price (index) to this month-end price (index +
        // 1). Dates outside 2022 to 2024 would index past the table.
        const QDate vorher = QDate(d.year(), d.month(), 1).addDays(-1);
        const QDate nachher = QDate(d.year(), d.month(), d.daysInMonth());
        // Fraction of the month elapsed. For 15 January 2022 it is 15 / 31, so the line sits at
        // 104.52 + 0.484 * (100.84 - 104.52), about 102.74. On the last day t = 1, giving exactly
        // the month-end price.
        const double t = double(vorher.daysTo(d)) / double(vorher.daysTo(nachher));
        const double linie = MonatsKurse[index] + t * (MonatsKurse[index + 1] - MonatsKurse[index]);
        // The noise is mixed from the Julian day alone and does not touch m_z. Repeated calls for
        // the same date, as in sparen followed by depotEinzahlung, return the same price and do
        // not disturb the random sequence.
        uint64_t h = uint64_t(d.toJulianDay()) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 31;
        h *= 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 29;
        // Maps the top 53 bits of the hash to [0, 1), centres the value and scales it to a
        // relative deviation within plus or minus 0.6 percent.
        const double rauschen = (double(h >> 11) * 0x1.0p-53 - 0.5) * 0.012;
        // Rounded to cents, because the price is stored through cent().
        return std::round(linie * (1.0 + rauschen) * 100.0) / 100.0;
    }

    // A positive anteile records a purchase and a negative one a sale. No cash account is touched
    // here: the opening lot and reinvested distributions come from nowhere, and sale proceeds are
    // booked separately by sparen.
    void depotKauf(QDate d, Currency anteile, const QString &zweck)
    {
        auto *b = new TDepotBuchung;
        b->SetTyp(btKaufVerkauf);
        b->SetDatum(DateFromQDate(d));
        b->SetVZweck(zweck);
        const Currency k = cent(kurs(d));
        b->SetKurs(k);
        b->SetAnteile(anteile);
        // The amount is shares times price, rounded by mulRound. For example, 1.5 shares at 100.00
        // give 150.00.
        b->SetBetrag(anteile.mulRound(k));
        m_depot->Add(b, m_depot->Waehrung(), true);
        // Keeps the share count used for distributions in step with every purchase and sale.
        m_anteile += anteile;
    }

    void depotKurs(QDate d)
    {
        // A price-only booking with no shares or amount, added on each month's last working day.
        auto *b = new TDepotBuchung;
        b->SetTyp(btKursaenderung);
        b->SetDatum(DateFromQDate(d));
        b->SetVZweck(QStringLiteral("Kurs zum Monatsende"));
        b->SetKurs(cent(kurs(d)));
        m_depot->Add(b, m_depot->Waehrung(), true);
    }

    // Money from an account into the fund; the shares follow from the price of the day.
    void depotEinzahlung(TKonto *von, QDate d, Currency betrag, Currency anteile, const QString &zweck)
    {
        // The money leaves the source account through a normal transfer. The returned
        // counter-booking is the booking in the securities account.
        TBuchung *gegen = umbuchung(von, m_depot, d, betrag, QStringLiteral("comdirect bank"), zweck,
                                    "Sparen|Wertpapiere");
        // The cast depends on umbuchung creating a TDepotBuchung whenever the target account has
        // type ktDepot, as m_depot does.
        auto *depotBuchung = static_cast<TDepotBuchung *>(gegen);
        depotBuchung->SetKurs(cent(kurs(d)));
        depotBuchung->SetAnteile(anteile);
        m_anteile += anteile;
    }

    // --- one day

    void tag(QDate d)
    {
        // On the 1st of each month, the card total of the finished month is moved aside for
        // settlement and the counter restarts. This runs before vertraege, which settles on or
        // after the 4th working day.
        if (d.day() == 1) {
            m_karteAbzurechnen = m_karteMonat;
            m_karteMonat = Currency();
        }
        // Opening balances come first so the very first day's payments start from them.
        if (d == Beginn)
            anfang(d);
        // The order of these calls fixes both the booking order within a day and the order of
        // random draws, so reordering them changes every later random amount.
        einkommen(d);
        wohnen(d);
        vertraege(d);
        sparen(d);
        autoKosten(d);
        jaehrliches(d);
        urlaub(d);
        // While the family is away, everyday spending at home is skipped. The other handlers,
        // including random Friday presents, still run.
        if (!verreist(d))
            alltag(d);
        // Runs last so it sees the balance after all of the day's bookings.
        ausgleich(d);
    }

    bool verreist(QDate d) const
    {
        // These ranges match the trip dates in urlaub, so home spending stops exactly while
        // ostsee, usa and gardasee book holiday spending.
        return (d >= QDate(2022, 7, 16) && d <= QDate(2022, 7, 30))
               || (d >= QDate(2023, 8, 4) && d <= QDate(2023, 8, 23))
               || (d >= QDate(2024, 7, 27) && d <= QDate(2024, 8, 10));
    }

    void anfang(QDate d)
    {
        const QString zweck = QStringLiteral("Anfangsbestand");
        // Opening balances are incoming payments with no category.
        eingang(m_giro, d, 3150.00, "Sparkasse Münsterland Ost", zweck, nullptr);
        eingang(m_spar, d, 8500.00, "Sparkasse Münsterland Ost", zweck, nullptr);
        eingang(m_bar, d, 85.40, "Portemonnaie", zweck, nullptr);
    }

    void einkommen(QDate d)
    {
        const int y = d.year();
        const int m = d.month();
        // The first salary is paid on the last working day of each month. Its amount, and the June
        // and November bonuses, are chosen by year.
        if (d == letzterArbeitstag(y, m)) {
            const double thomas = y == 2022 ? 2780.00 : (y == 2023 ? 2894.40 : 3010.75);
            eingang(m_giro, d, thomas, "Westfalen Maschinenbau GmbH",
                    QStringLiteral("Lohn/Gehalt %1 PNR 10472").arg(monatKurz(d)), "Einkommen|Gehalt");
            if (m == 6)
                eingang(m_giro, d, y == 2022 ? 980.00 : 1020.50, "Westfalen Maschinenbau GmbH",
                        QStringLiteral("Urlaubsgeld %1").arg(y), "Einkommen|Gehalt");
            if (m == 11)
                eingang(m_giro, d, y == 2022 ? 1950.80 : (y == 2023 ? 2031.95 : 2110.10), "Westfalen Maschinenbau GmbH",
                        QStringLiteral("Weihnachtsgeld %1").arg(y), "Einkommen|Gehalt");
            if (y == 2023 && m == 12)
                eingang(m_giro, d, 1500.00, "Westfalen Maschinenbau GmbH", QStringLiteral("Inflationsausgleichsprämie"),
                        "Einkommen|Gehalt");
        }
        // The second salary arrives on the first working day on or after the 28th.
        if (d == arbeitstag(y, m, 28)) {
            const double sabine = y == 2022 ? 1541.44 : (y == 2023 ? 1609.20 : 1718.73);
            eingang(m_giro, d, sabine, "Universitätsklinikum Münster", QStringLiteral("Bezüge %1").arg(monatKurz(d)),
                    "Einkommen|Gehalt");
        }
        // Child benefit arrives on the first working day on or after the 5th: 219.00 in 2022 and
        // 250.00 from 2023.
        if (d == arbeitstag(y, m, 5))
            eingang(m_giro, d, y == 2022 ? 219.00 : 250.00, "Familienkasse Nordrhein-Westfalen",
                    QStringLiteral("Kindergeld %1 KG-Nr. 123FK458812").arg(monatKurz(d)), "Einkommen|Kindergeld");
        // Tax refunds.
        if (d == QDate(2022, 8, 10))
            eingang(m_giro, d, 846.12, "Finanzamt Münster-Innenstadt",
                    QStringLiteral("Einkommensteuer 2021 Erstattung"), "Einkommen|Erstattung");
        if (d == QDate(2023, 7, 12))
            eingang(m_giro, d, 1124.55, "Finanzamt Münster-Innenstadt",
                    QStringLiteral("Einkommensteuer 2022 Erstattung"), "Einkommen|Erstattung");
        if (d == QDate(2024, 6, 19))
            eingang(m_giro, d, 932.08, "Finanzamt Münster-Innenstadt",
                    QStringLiteral("Einkommensteuer 2023 Erstattung"), "Einkommen|Erstattung");
    }

    void wohnen(QDate d)
    {
        const int y = d.year();
        const int m = d.month();
        // Rent and the service-charge advance go out on the first working day of the month. Rent
        // is 980.00 until 2023 and 1010.00 in 2024.
        if (d == arbeitstag(y, m, 1)) {
            const double miete = y < 2024 ? 980.00 : 1010.00;
            const double nk = y == 2022 ? 240.00 : 265.00;
            ausgabe(m_giro, d, miete, "Hausverwaltung Schneider & Partner",
                    QStringLiteral("Miete %1 Wohnung Hammer Str. 52, 2. OG links").arg(monat(d)), "Wohnen|Miete");
            ausgabe(m_giro, d, nk, "Hausverwaltung Schneider & Partner",
                    QStringLiteral("Nebenkostenvorauszahlung %1").arg(monatKurz(d)), "Wohnen|Nebenkosten");
        }
        if (d == arbeitstag(y, m, 15)) {
            const double abschlag = y == 2022 ? 84.00 : (y == 2023 ? 118.00 : 96.00);
            ausgabe(m_giro, d, abschlag, "Stadtwerke Münster",
                    QStringLiteral("Abschlag Strom %1 Vertragskonto 40172236").arg(monatKurz(d)), "Wohnen|Strom");
        }
        if (d == arbeitstag(y, m, 10))
            ausgabe(m_giro, d, 44.95, "Telekom Deutschland GmbH",
                    QStringLiteral("Rechnung %1 Kundennr. 551234987").arg(monatKurz(d)), "Wohnen|Internet und Telefon");
        if (d == arbeitstag(y, m, 12))
            ausgabe(m_giro, d, 39.98, "Vodafone GmbH", QStringLiteral("Mobilfunk %1 2 Verträge").arg(monatKurz(d)),
                    "Wohnen|Internet und Telefon");
        // The broadcasting fee is quarterly, in February, May, August and November, on the same
        // day as the electricity instalment.
        if ((m == 2 || m == 5 || m == 8 || m == 11) && d == arbeitstag(y, m, 15))
            ausgabe(m_giro, d, 55.08, "ARD ZDF Deutschlandradio Beitragsservice",
                    QStringLiteral("Rundfunkbeitrag Beitragsnr. 482 117 905"), "Wohnen|Rundfunkbeitrag");
        // Yearly statements for electricity and service charges.
        if (d == QDate(2022, 2, 21))
            ausgabe(m_giro, d, 23.10, "Stadtwerke Münster", QStringLiteral("Jahresabrechnung Strom 2021 Nachzahlung"),
                    "Wohnen|Strom");
        if (d == QDate(2023, 2, 20))
            ausgabe(m_giro, d, 142.60, "Stadtwerke Münster", QStringLiteral("Jahresabrechnung Strom 2022 Nachzahlung"),
                    "Wohnen|Strom");
        // A refund is booked with eingang, so it raises the current account, while the back
        // payments in other years use ausgabe.
        if (d == QDate(2024, 2, 19))
            eingang(m_giro, d, 211.30, "Stadtwerke Münster", QStringLiteral("Jahresabrechnung Strom 2023 Guthaben"),
                    "Wohnen|Strom");
        if (d == QDate(2022, 6, 14))
            ausgabe(m_giro, d, 186.45, "Hausverwaltung Schneider & Partner",
                    QStringLiteral("Nebenkostenabrechnung 2021"), "Wohnen|Nebenkosten");
        if (d == QDate(2023, 6, 13))
            ausgabe(m_giro, d, 312.80, "Hausverwaltung Schneider & Partner",
                    QStringLiteral("Nebenkostenabrechnung 2022"), "Wohnen|Nebenkosten");
        if (d == QDate(2024, 6, 11))
            eingang(m_giro, d, 145.20, "Hausverwaltung Schneider & Partner",
                    QStringLiteral("Nebenkostenabrechnung 2023 Guthaben"), "Wohnen|Nebenkosten");
    }

    void vertraege(QDate d)
    {
        const int y = d.year();
        const int m = d.month();
        // Both insurance debits share the first working day with the rent, and all are taken
        // before ausgleich checks the balance that evening.
        if (d == arbeitstag(y, m, 1))
            ausgabe(m_giro, d, 54.30, "Allianz Lebensversicherungs-AG",
                    QStringLiteral("BU-Versicherung Vers.-Nr. 6/2841/77315"), "Versicherungen|Berufsunfähigkeit");
        if (d == arbeitstag(y, m, 1))
            ausgabe(m_giro, d, 100.00, "Debeka Lebensversicherungsverein a. G.",
                    QStringLiteral("Private Rentenversicherung Vers.-Nr. 3318 204"), "Versicherungen|Altersvorsorge");
        if (d == arbeitstag(y, m, 3))
            ausgabe(m_giro, d, 29.90, "Fitnessstudio Aktiv Münster",
                    QStringLiteral("Mitgliedsbeitrag %1").arg(monatKurz(d)), "Freizeit|Sport");
        // The car loan ends with 2023, so its last instalment falls in December 2023.
        if (d == arbeitstag(y, m, 15) && d < QDate(2024, 1, 1))
            ausgabe(m_giro, d, 268.40, "Santander Consumer Bank", QStringLiteral("Rate Autokredit Vertrag 8811042"),
                    "Auto|Kredit");
        if (d >= QDate(2023, 9, 1) && d == arbeitstag(y, m, 1))
            ausgabe(m_giro, d, 42.00, "Westfälische Schule für Musik",
                    QStringLiteral("Unterrichtsentgelt Klavier Lena"), "Kind|Musikschule");
        // Before August 2023 the day-care fee is charged, afterwards the school fee. Both fall on
        // the 5th working day.
        if (d == arbeitstag(y, m, 5)) {
            // Lena went to the day-care centre until summer 2023, then to school with afternoon care.
            if (d < QDate(2023, 8, 1))
                ausgabe(m_giro, d, 189.00, "Stadt Münster",
                        QStringLiteral("Elternbeitrag Kita %1 Lena Becker").arg(monatKurz(d)), "Kind|Kita");
            else
                ausgabe(m_giro, d, 95.00, "Stadt Münster",
                        QStringLiteral("Beitrag Offene Ganztagsschule %1").arg(monatKurz(d)), "Kind|Schule");
        }
        if (d == letzterArbeitstag(y, m))
            ausgabe(m_giro, d, y == 2022 ? 5.90 : 6.90, "Sparkasse Münsterland Ost",
                    QStringLiteral("Kontoführung %1").arg(monatKurz(d)), "Bank|Kontoführung");
        // Streaming charges use calendar days 18 and 22 whatever the weekday, including holiday
        // days, and count toward the card's monthly bill.
        if (d.day() == 18)
            ausgabe(m_karte, d, d < QDate(2024, 1, 1) ? 12.99 : 13.99, "Netflix",
                    QStringLiteral("Abo %1").arg(monatKurz(d)), "Freizeit|Streaming");
        if (d.day() == 22)
            ausgabe(m_karte, d, d < QDate(2023, 7, 1) ? 14.99 : 17.99, "Spotify", QStringLiteral("Premium Family"),
                    "Freizeit|Streaming");
        // Public transport: the 9-euro ticket of summer 2022, the Deutschlandticket from May 2023.
        if (y == 2022 && m >= 6 && m <= 8 && d == arbeitstag(y, m, 1))
            ausgabe(m_giro, d, 18.00, "Stadtwerke Münster",
                    QStringLiteral("9-Euro-Ticket %1 2 Personen").arg(monatKurz(d)), "Mobilität|ÖPNV");
        if (d >= QDate(2023, 5, 1) && d == arbeitstag(y, m, 1))
            ausgabe(m_giro, d, 49.00, "Stadtwerke Münster", QStringLiteral("Deutschlandticket %1").arg(monatKurz(d)),
                    "Mobilität|ÖPNV");
        // The credit card is settled from the current account early in the following month.
        if (d == arbeitstag(y, m, 4) && m_karteAbzurechnen.raw() > 0) {
            const QDate vormonat = d.addMonths(-1);
            umbuchung(m_giro, m_karte, d, m_karteAbzurechnen, u8("Sparkasse Münsterland Ost"),
                      QStringLiteral("Kreditkartenabrechnung %1").arg(monatKurz(vormonat)), nullptr);
            // Cleared so the same bill cannot be settled twice within the month.
            m_karteAbzurechnen = Currency();
        }
    }

    void sparen(QDate d)
    {
        const int y = d.year();
        const int m = d.month();
        // The standing order to the savings book rises from 300 to 350 to 400 per month with the
        // year.
        if (d == arbeitstag(y, m, 1))
            umbuchung(m_giro, m_spar, d, y == 2022 ? 300.00 : (y == 2023 ? 350.00 : 400.00), "Thomas und Sabine Becker",
                      QStringLiteral("Dauerauftrag Sparen"), "Sparen|Sparbuch");
        // The opening fund holding is booked as a purchase without any cash booking, priced at
        // kurs for 3 January 2022.
        if (d == QDate(2022, 1, 3))
            depotKauf(d, Currency::fromInt(85), QStringLiteral("Anfangsbestand Vanguard FTSE All-World"));
        // Savings plan from February 2022 on, debited from the current account.
        if (d >= QDate(2022, 2, 1) && d == arbeitstag(y, m, 2)) {
            const Currency rate = cent(y == 2022 ? 150.00 : 200.00);
            // The plan buys fractional shares, computed as rate divided by the day's price. For
            // example, 150.00 at 100.00 buys 1.5 shares.
            const Currency anteile = Currency::fromDouble(rate.toDouble() / kurs(d));
            depotEinzahlung(m_giro, d, rate, anteile, QStringLiteral("Sparplan Vanguard FTSE All-World"));
        }
        // One larger payment from the savings book in autumn 2023, whole shares.
        if (d == QDate(2023, 11, 14)) {
            const Currency k = cent(kurs(d));
            // Only whole shares are bought, with the count truncated. At 122.52, 3000 / 122.52 is
            // about 24.49, so 24 shares for 2940.48 are taken from the savings book.
            const Currency anteile = Currency::fromInt(int64_t(3000.0 / k.toDouble()));
            depotEinzahlung(m_spar, d, anteile.mulRound(k), anteile,
                            QStringLiteral("Einmalanlage Vanguard FTSE All-World"));
        }
        // Distributions are reinvested.
        if (m % 3 == 0 && d == arbeitstag(y, m, 27) && m_anteile.raw() > 0) {
            // The distribution is the current share count times the per-share amount for the
            // quarter. For example, 100 shares in June give 62.00 euros, which buy 0.62 shares at
            // 100.00. The m_anteile check skips this if no shares are held.
            const double ausschuettungEuro = m_anteile.toDouble() * ausschuettung(m);
            const Currency anteile = Currency::fromDouble(ausschuettungEuro / kurs(d));
            depotKauf(d, anteile, QStringLiteral("Wiederanlage Ausschüttung %1").arg(monatKurz(d)));
        }
        // Shares sold for the e-bike in September 2024; the proceeds arrive on the current account.
        if (d == QDate(2024, 9, 9)) {
            const Currency anteile = Currency::fromInt(24);
            // Proceeds are computed at the same rounded price that depotKauf uses for the sale, so
            // both sides show the same sum.
            const Currency erloes = anteile.mulRound(cent(kurs(d)));
            depotKauf(d, -anteile, QStringLiteral("Verkauf Vanguard FTSE All-World"));
            // The proceeds are a plain incoming payment dated two days after the sale. They are
            // not a transfer, but m_stand is raised at once, on the day of the sale.
            zahlung(m_giro, d.addDays(2), erloes, u8("comdirect bank"),
                    QStringLiteral("Verkaufserlös Vanguard FTSE All-World 24 Stück"), "Sparen|Wertpapiere");
        }
        // A month-end price booking on each month's last working day gives the account a price
        // even in months with no trades.
        if (d == letzterArbeitstag(y, m))
            depotKurs(d);
        // Interest on the savings book at the end of each year.
        if (m == 12 && d.day() == 30) {
            // Interest on 30 December is the current savings balance times the year's rate. For
            // example, 10000.00 at 0.0075 gives 75.00.
            const double satz = y == 2022 ? 0.0005 : (y == 2023 ? 0.0075 : 0.0125);
            eingang(m_spar, d, m_stand[m_spar].toDouble() * satz, "Sparkasse Münsterland Ost",
                    QStringLiteral("Zinsen %1").arg(y), "Einkommen|Zinsen");
        }
    }

    void autoKosten(QDate d)
    {
        const int y = d.year();
        // Each yearly cost is found by comparing the day with that year's working day for a fixed
        // month and day, so each fires once a year.
        if (d == arbeitstag(y, 1, 2))
            ausgabe(m_giro, d, y == 2022 ? 512.76 : (y == 2023 ? 548.12 : 601.40), "HUK-Coburg",
                    QStringLiteral("Kfz-Versicherung %1 MS-TB 412").arg(y), "Auto|Versicherung");
        if (d == arbeitstag(y, 3, 8))
            ausgabe(m_giro, d, 168.00, "Hauptzollamt Münster", QStringLiteral("Kraftfahrzeugsteuer MS-TB 412"),
                    "Auto|Steuer");
        // Changing wheels in spring and autumn, the service once a year.
        if (d == arbeitstag(y, 4, 6) || d == arbeitstag(y, 10, 20))
            ausgabe(m_giro, d, y == 2022 ? 59.00 : 65.00, "Autohaus Brinkmann", QStringLiteral("Räderwechsel"),
                    "Auto|Werkstatt");
        if (d == QDate(2022, 4, 27))
            ausgabe(m_giro, d, 418.37, "Autohaus Brinkmann", QStringLiteral("Inspektion Rechnung 22-1187"),
                    "Auto|Werkstatt");
        if (d == QDate(2022, 5, 3))
            ausgabe(m_giro, d, 139.00, "TÜV NORD", QStringLiteral("Hauptuntersuchung MS-TB 412"), "Auto|Werkstatt");
        if (d == QDate(2023, 5, 9))
            ausgabe(m_giro, d, 389.90, "Autohaus Brinkmann", QStringLiteral("Inspektion Rechnung 23-0954"),
                    "Auto|Werkstatt");
        if (d == QDate(2023, 11, 21))
            ausgabe(m_giro, d, 684.20, "Autohaus Brinkmann", QStringLiteral("Bremsen vorne, Scheiben und Beläge"),
                    "Auto|Werkstatt");
        if (d == QDate(2024, 4, 23))
            ausgabe(m_giro, d, 452.10, "Autohaus Brinkmann", QStringLiteral("Inspektion Rechnung 24-0712"),
                    "Auto|Werkstatt");
        if (d == QDate(2024, 4, 30))
            ausgabe(m_giro, d, 142.00, "TÜV NORD", QStringLiteral("Hauptuntersuchung MS-TB 412"), "Auto|Werkstatt");
    }

    void jaehrliches(QDate d)
    {
        const int y = d.year();
        if (d == arbeitstag(y, 1, 14))
            ausgabe(m_giro, d, y == 2022 ? 68.21 : 71.44, "HUK-Coburg", QStringLiteral("Privathaftpflicht %1").arg(y),
                    "Versicherungen|Haftpflicht");
        if (d == arbeitstag(y, 1, 17))
            ausgabe(m_giro, d, y == 2022 ? 112.40 : 118.90, "DEVK Versicherungen",
                    QStringLiteral("Hausratversicherung %1").arg(y), "Versicherungen|Hausrat");
        // This card fee uses the plain calendar date, not a working day.
        if (d == QDate(y, 1, 20))
            ausgabe(m_karte, d, 30.00, "Sparkasse Münsterland Ost", QStringLiteral("Jahresgebühr Mastercard"),
                    "Bank|Gebühren");
        // Dentist twice a year, the bill for the cleaning.
        if (d == arbeitstag(y, 3, 22) || d == arbeitstag(y, 9, 13))
            ausgabe(m_giro, d, 2 * 89.50, "Zahnarztpraxis Dr. Hoffmann",
                    QStringLiteral("Professionelle Zahnreinigung 2 Personen"), "Gesundheit|Zahnarzt");
        if (d == QDate(2023, 3, 25))
            bezahle(Zahlart::Giro, d, 289.00, "Fielmann", "Gesundheit|Brille", QStringLiteral("Brille Sabine"));
        if (d == QDate(2023, 3, 18))
            ausgabe(m_giro, d, 649.00, "MediaMarkt", QStringLiteral("Waschmaschine Bosch Serie 6"),
                    "Wohnen|Einrichtung");
        if (d == QDate(2022, 10, 8))
            ausgabe(m_karte, d, 389.00, "IKEA", QStringLiteral("Kinderzimmer Lena"), "Wohnen|Einrichtung");
        if (d == QDate(2024, 11, 16))
            ausgabe(m_karte, d, 899.00, "MediaMarkt", QStringLiteral("Notebook Lenovo IdeaPad"),
                    "Haushalt|Online-Einkauf");
        if (d == QDate(2024, 9, 14))
            ausgabe(m_giro, d, 2899.00, "Zweirad Brüggemann", QStringLiteral("E-Bike Kalkhoff Rechnung 4471"),
                    "Mobilität|Fahrrad");
        if (d == QDate(2023, 8, 29))
            ausgabe(m_giro, d, 164.85, "Schreibwaren Kolbe", QStringLiteral("Schulranzen und Schulbedarf"),
                    "Kind|Schule");
        // Birthdays: Thomas on 14 March, Sabine on 2 June, Lena on 21 September.
        if (d == QDate(y, 3, 12))
            ausgabe(m_karte, d, m_z.zwischen(60, 140), "Thalia", QStringLiteral("Geschenk Thomas"),
                    "Geschenke|Geburtstag");
        if (d == QDate(y, 5, 30))
            ausgabe(m_karte, d, m_z.zwischen(70, 160), "Douglas", QStringLiteral("Geschenk Sabine"),
                    "Geschenke|Geburtstag");
        if (d == QDate(y, 9, 17))
            ausgabe(m_giro, d, m_z.zwischen(80, 180), "Spielwaren Kaiser", QStringLiteral("Geburtstag Lena"),
                    "Geschenke|Geburtstag");
        if (d == QDate(y, 9, 21))
            bezahle(Zahlart::Bar, d, m_z.zwischen(45, 90), "Konditorei Schucan", "Lebensmittel|Bäcker",
                    QStringLiteral("Torte Kindergeburtstag"));
        // Christmas presents in December.
        if (d.month() == 12 && d.day() >= 2 && d.day() <= 20 && d.dayOfWeek() == 6) {
            // On each Saturday from 2 to 20 December, one present is paid by card or current
            // account and one market visit is paid in cash.
            const char *const laeden[] = {"Thalia", "Spielwaren Kaiser", "Amazon", "Galeria", "Douglas"};
            bezahle(m_z.chance(0.6) ? Zahlart::Karte : Zahlart::Giro, d, m_z.zwischen(35, 180), m_z.eins(laeden),
                    "Geschenke|Weihnachten", QStringLiteral("Weihnachtsgeschenke"));
            bezahle(Zahlart::Bar, d, m_z.zwischen(12, 38), "Weihnachtsmarkt Münster", "Freizeit|Restaurant",
                    QStringLiteral("Glühwein und Reibekuchen"));
        }
        // Presents for relatives and friends now and then.
        if (d.dayOfWeek() == 5 && m_z.chance(0.18))
            bezahle(m_z.chance(0.5) ? Zahlart::Karte : Zahlart::Bar, d, m_z.zwischen(15, 55),
                    m_z.chance(0.5) ? "Amazon" : "Blumen Lütke", "Geschenke|Geburtstag", QStringLiteral("Geschenk"));
    }

    void urlaub(QDate d)
    {
        // 2022: two weeks on the Baltic coast.
        if (d == QDate(2022, 2, 14))
            ausgabe(m_giro, d, 350.00, "Ferienwohnung Ostseeblick",
                    QStringLiteral("Anzahlung Ferienwohnung 16.07.-30.07.2022"), "Freizeit|Urlaub");
        if (d == QDate(2022, 7, 1))
            ausgabe(m_giro, d, 840.00, "Ferienwohnung Ostseeblick",
                    QStringLiteral("Restzahlung Ferienwohnung Kühlungsborn"), "Freizeit|Urlaub");
        // Daily holiday spending is delegated to ostsee for the whole stay, including arrival and
        // departure days.
        if (d >= QDate(2022, 7, 16) && d <= QDate(2022, 7, 30))
            ostsee(d);

        // 2023: three weeks in the American West.
        if (d == QDate(2023, 2, 13))
            ausgabe(m_karte, d, 2386.47, "Lufthansa", QStringLiteral("Flug FRA-SFO-FRA 3 Personen"), "Freizeit|Urlaub");
        if (d == QDate(2023, 2, 15))
            ausgabe(m_karte, d, 59.04, "ESTA U.S. Customs", QStringLiteral("Einreisegenehmigung 3 Personen"),
                    "Freizeit|Urlaub");
        if (d == QDate(2023, 4, 18))
            ausgabe(m_karte, d, 1684.00, "Booking.com", QStringLiteral("Unterkünfte Kalifornien und Nevada"),
                    "Freizeit|Urlaub");
        if (d == QDate(2023, 5, 2))
            ausgabe(m_karte, d, 742.18, "Alamo Rent A Car", QStringLiteral("Mietwagen 04.08.-23.08.2023"),
                    "Freizeit|Urlaub");
        // Fills the dollar purse from the current account. umbuchung converts the euro amount into
        // dollars for the purse's balance.
        if (d == QDate(2023, 7, 31))
            umbuchung(m_giro, m_usd, d, 1500.00, "Sparkasse Münsterland Ost",
                      QStringLiteral("Reisekasse USA, Sortenkauf"), "Freizeit|Urlaub");
        if (d == QDate(2023, 8, 4))
            ausgabe(m_karte, d, 129.80, "Deutsche Bahn", QStringLiteral("ICE Münster - Frankfurt Flughafen"),
                    "Mobilität|Bahn");
        if (d == QDate(2023, 8, 23))
            ausgabe(m_karte, d, 129.80, "Deutsche Bahn", QStringLiteral("ICE Frankfurt Flughafen - Münster"),
                    "Mobilität|Bahn");
        // The US days start the day after the outbound train and end the day before the return
        // train, both of which are card payments in euros.
        if (d >= QDate(2023, 8, 5) && d <= QDate(2023, 8, 22))
            usa(d);

        // 2024: Lake Garda.
        if (d == QDate(2024, 3, 11))
            ausgabe(m_giro, d, 400.00, "Residence Lago di Garda",
                    QStringLiteral("Anzahlung Ferienwohnung 27.07.-10.08.2024"), "Freizeit|Urlaub");
        if (d == QDate(2024, 7, 1))
            ausgabe(m_giro, d, 1020.00, "Residence Lago di Garda", QStringLiteral("Restzahlung Ferienwohnung"),
                    "Freizeit|Urlaub");
        if (d >= QDate(2024, 7, 27) && d <= QDate(2024, 8, 10))
            gardasee(d);

        // A weekend in Cologne.
        if (d == QDate(2022, 10, 22))
            ausgabe(m_karte, d, 189.00, "Hotel am Dom", QStringLiteral("1 Übernachtung Familienzimmer"),
                    "Freizeit|Urlaub");
    }

    void ostsee(QDate d)
    {
        // Petrol on the arrival and departure days only.
        if (d == QDate(2022, 7, 16) || d == QDate(2022, 7, 30))
            bezahle(Zahlart::Karte, d, m_z.zwischen(88, 104), "Aral", "Auto|Benzin", QStringLiteral("Tanken"));
        if (d == QDate(2022, 7, 17))
            bezahle(Zahlart::Bar, d, 98.00, "Strandkorbvermietung Kühlungsborn", "Freizeit|Urlaub",
                    QStringLiteral("Strandkorb 2 Wochen"));
        // Groceries on Mondays and Thursdays during the stay.
        if (d.dayOfWeek() == 1 || d.dayOfWeek() == 4)
            bezahle(Zahlart::Giro, d, m_z.zwischen(45, 95), "EDEKA", "Lebensmittel|Supermarkt");
        // Each chance consumes a draw every day of the stay, whether or not the payment happens.
        if (m_z.chance(0.5))
            bezahle(Zahlart::Bar, d, m_z.zwischen(6, 16), "Eiscafé Venezia", "Freizeit|Urlaub", QStringLiteral("Eis"));
        if (m_z.chance(0.3))
            bezahle(Zahlart::Karte, d, m_z.zwischen(48, 92),
                    m_z.chance(0.5) ? "Fischrestaurant Hafenblick" : "Strandbar Seebrücke", "Freizeit|Restaurant",
                    QStringLiteral("Abendessen"));
        if (d == QDate(2022, 7, 22))
            bezahle(Zahlart::Bar, d, 31.50, "Molli Bäderbahn", "Freizeit|Urlaub",
                    QStringLiteral("Fahrkarten Bad Doberan"));
    }

    void usa(QDate d)
    {
        // Books in dollars from the holiday purse. The amount, shop and chance are all drawn
        // before the lambda runs, so the random sequence advances even when the payment is
        // skipped.
        const auto dollar = [&](double betrag, const char *empfaenger, const char *zweck, const char *kat) {
            // Skips any payment that would leave less than 150 dollars. For example, with 170
            // dollars left, a 38-dollar tank is dropped, and spending stops once the purse runs
            // low.
            if (m_stand[m_usd] - cent(betrag) < cent(150))
                return;
            ausgabe(m_usd, d, betrag, empfaenger, u8(zweck), kat);
        };
        if (d == QDate(2023, 8, 5))
            dollar(80.00, "National Park Service", "Jahrespass Nationalparks", "Freizeit|Urlaub");
        // Petrol on days of the month divisible by three, groceries on odd days.
        if (d.day() % 3 == 0) {
            const char *const tankstellen[] = {"Chevron", "Shell", "76 Gas Station", "Arco"};
            dollar(m_z.zwischen(38, 64), m_z.eins(tankstellen), "Tanken", "Auto|Benzin");
        }
        if (d.day() % 2 == 1) {
            const char *const maerkte[] = {"Safeway", "Walmart", "Whole Foods Market", "Trader Joe's"};
            dollar(m_z.zwischen(22, 68), m_z.eins(maerkte), "Einkauf", "Lebensmittel|Supermarkt");
        }
        if (m_z.chance(0.6)) {
            const char *const lokale[] = {"In-N-Out Burger",        "Denny's",
                                          "The Cheesecake Factory", "Joe's Diner",
                                          "Taqueria La Cumbre",     "Pier 39 Seafood"};
            dollar(m_z.zwischen(34, 96), m_z.eins(lokale), "Abendessen", "Freizeit|Restaurant");
        }
        if (d == QDate(2023, 8, 12))
            dollar(62.40, "Alcatraz City Cruises", "Fähre und Eintritt Alcatraz", "Freizeit|Urlaub");
        if (d == QDate(2023, 8, 18))
            dollar(45.00, "Grand Canyon Visitor Center", "Souvenirs", "Freizeit|Urlaub");
    }

    void gardasee(QDate d)
    {
        // On the travel days each way, tolls and one tank of petrol are all paid by card.
        if (d == QDate(2024, 7, 27) || d == QDate(2024, 8, 10)) {
            bezahle(Zahlart::Karte, d, 9.90, "ASFINAG", "Auto|Benzin", QStringLiteral("Vignette Österreich 10 Tage"));
            bezahle(Zahlart::Karte, d, 38.70, "Autostrade per l'Italia", "Auto|Benzin",
                    QStringLiteral("Maut Brenner - Affi"));
            bezahle(Zahlart::Karte, d, 11.50, "Brenner Autobahn", "Auto|Benzin",
                    QStringLiteral("Maut Brennerautobahn"));
            bezahle(Zahlart::Karte, d, m_z.zwischen(86, 102), m_z.chance(0.5) ? "Eni" : "Q8", "Auto|Benzin",
                    QStringLiteral("Tanken"));
        }
        // Groceries on Tuesdays and Fridays.
        if (d.dayOfWeek() == 2 || d.dayOfWeek() == 5)
            bezahle(Zahlart::Karte, d, m_z.zwischen(40, 110), m_z.chance(0.5) ? "Conad" : "Eurospin",
                    "Lebensmittel|Supermarkt", QStringLiteral("Einkauf"));
        if (m_z.chance(0.6))
            bezahle(Zahlart::Bar, d, m_z.zwischen(7, 18), "Gelateria Cristallo", "Freizeit|Urlaub",
                    QStringLiteral("Eis"));
        if (m_z.chance(0.35))
            bezahle(Zahlart::Karte, d, m_z.zwischen(55, 120),
                    m_z.chance(0.5) ? "Ristorante Al Porto" : "Pizzeria Da Nino", "Freizeit|Restaurant",
                    QStringLiteral("Abendessen"));
        if (d == QDate(2024, 8, 1))
            bezahle(Zahlart::Karte, d, 142.00, "Gardaland", "Freizeit|Urlaub", QStringLiteral("Eintritt 3 Personen"));
        if (d == QDate(2024, 8, 5))
            bezahle(Zahlart::Bar, d, 54.00, "Navigarda", "Freizeit|Urlaub",
                    QStringLiteral("Schiff Malcesine - Limone"));
    }

    // Everyday spending at home.
    void alltag(QDate d)
    {
        const int wt = d.dayOfWeek();
        const bool sonntag = wt == 7 || feiertag(d);
        // Price level by year. It scales groceries, bakery, market and restaurant amounts but not
        // petrol, clothes or online orders.
        const double teuer = d.year() == 2022 ? 1.0 : (d.year() == 2023 ? 1.08 : 1.11);

        // Sundays and the fixed holidays have no supermarket trip. Saturdays have an 80 percent
        // chance, other days 18 percent.
        if (!sonntag && m_z.chance(wt == 6 ? 0.8 : 0.18)) {
            const double r = m_z.einheit();
            // One draw picks the store with shares of 40, 25, 20 and 15 percent.
            const char *laden = r < 0.4 ? "REWE" : (r < 0.65 ? "ALDI Nord" : (r < 0.85 ? "LIDL" : "EDEKA Nowak"));
            const double betrag = (wt == 6 ? m_z.zwischen(70, 160) : m_z.zwischen(14, 62)) * teuer;
            bezahle(m_z.chance(0.85) ? Zahlart::Giro : Zahlart::Karte, d, betrag, laden, "Lebensmittel|Supermarkt",
                    wt == 6 ? QStringLiteral("Wocheneinkauf") : QString());
        }
        // Bakery visits are likely on Saturdays, occasional on Sundays and rare on weekdays. The
        // short-circuit means only the matching weekday's chance is drawn.
        if ((wt == 6 && m_z.chance(0.8)) || (wt == 7 && m_z.chance(0.25)) || (wt < 6 && m_z.chance(0.02)))
            bezahle(Zahlart::Bar, d, m_z.zwischen(4.5, 13.8) * teuer, "Bäckerei Müller", "Lebensmittel|Bäcker",
                    QStringLiteral("Brötchen"));
        if (wt == 6 && m_z.chance(0.35))
            bezahle(Zahlart::Bar, d, m_z.zwischen(12, 32) * teuer, "Wochenmarkt Domplatz", "Lebensmittel|Wochenmarkt",
                    QStringLiteral("Obst und Gemüse"));
        if (!sonntag && m_z.chance(0.07))
            bezahle(Zahlart::Giro, d, m_z.zwischen(8, 42), m_z.chance(0.65) ? "dm-drogerie markt" : "Rossmann",
                    "Haushalt|Drogerie");
        // About every twelve days to the petrol station; fuel was dearest in 2022.
        if (!sonntag && m_z.chance(0.085)) {
            const char *const tankstellen[] = {"Aral", "Shell", "JET", "Westfalen Tankstelle"};
            const double betrag = d.year() == 2022 ? m_z.zwischen(68, 96) : m_z.zwischen(55, 82);
            bezahle(m_z.chance(0.5) ? Zahlart::Karte : Zahlart::Giro, d, betrag, m_z.eins(tankstellen), "Auto|Benzin",
                    QStringLiteral("Tanken"));
        }
        if ((wt == 5 || wt == 6) && m_z.chance(0.28)) {
            const char *const lokale[] = {"Pizzeria Da Mario", "Brauhaus am Markt", "Sushi Yoko",
                                          "Gasthaus Zum Krug", "Thai Garden",       "Café Extrablatt"};
            const double r = m_z.einheit();
            bezahle(r < 0.5 ? Zahlart::Karte : (r < 0.8 ? Zahlart::Bar : Zahlart::Giro), d,
                    m_z.zwischen(28, 92) * teuer, m_z.eins(lokale), "Freizeit|Restaurant",
                    QStringLiteral("Essen gehen"));
        }
        if (wt <= 4 && m_z.chance(0.025))
            bezahle(Zahlart::Karte, d, m_z.zwischen(22, 41), "Lieferando", "Freizeit|Restaurant",
                    QStringLiteral("Bestellung"));
        if (m_z.chance(0.05)) {
            const double r = m_z.einheit();
            const char *kat = r < 0.5 ? "Haushalt|Online-Einkauf" : (r < 0.75 ? "Kind|Spielzeug" : "Haushalt|Drogerie");
            // The order number is 1000000 plus unter(9000000), so it always has seven digits, from
            // 1000000 to 9999999.
            bezahle(Zahlart::Karte, d, m_z.zwischen(9.99, 79), "Amazon", kat,
                    QStringLiteral("Bestellung 302-%1").arg(1000000 + m_z.unter(9000000)));
        }
        if (!sonntag && m_z.chance(0.045)) {
            const char *const laeden[] = {"Zalando", "H&M", "C&A", "Deichmann", "Engbers"};
            bezahle(m_z.chance(0.6) ? Zahlart::Karte : Zahlart::Giro, d, m_z.zwischen(19, 139), m_z.eins(laeden),
                    "Haushalt|Kleidung", QStringLiteral("Kleidung"));
        }
        if (!sonntag && m_z.chance(0.025))
            bezahle(m_z.chance(0.5) ? Zahlart::Bar : Zahlart::Giro, d, m_z.zwischen(5.5, 34),
                    "Apotheke am Ludgeriplatz", "Gesundheit|Apotheke");
        if (!sonntag && wt != 1 && m_z.chance(0.022))
            bezahle(Zahlart::Bar, d, m_z.zwischen(18, 62), "Friseursalon Haarmonie", "Haushalt|Friseur",
                    QStringLiteral("Haarschnitt"));
        if (wt == 6 && m_z.chance(0.07))
            bezahle(Zahlart::Karte, d, m_z.zwischen(24, 42), "Cineplex Münster", "Freizeit|Kino",
                    QStringLiteral("Kino"));
        // Ice cream only from May to September and only at weekends (day 6 or 7).
        if (d.month() >= 5 && d.month() <= 9 && wt >= 6 && m_z.chance(0.2))
            bezahle(Zahlart::Bar, d, m_z.zwischen(5, 14), "Eiscafé Firenze", "Freizeit|Restaurant",
                    QStringLiteral("Eis"));
    }

    // Keeps the current account in the black and moves what is left over to the savings book.
    void ausgleich(QDate d)
    {
        const int y = d.year();
        const int m = d.month();
        // If the current account falls below 200, money is brought back from the savings book in
        // steps of 500 until at least 1200 is reached. For example, at 150.00: 650 and 1150 are
        // too low, so 1500 is moved, leaving 1650.00.
        if (m_stand[m_giro] < cent(200)) {
            double betrag = 500;
            while (m_stand[m_giro] + cent(betrag) < cent(1200))
                betrag += 500;
            umbuchung(m_spar, m_giro, d, betrag, "Thomas und Sabine Becker", QStringLiteral("Übertrag vom Sparbuch"));
        }
        // On the 20th working day, anything above 3500 is swept to the savings book, leaving about
        // 2000 rounded to whole hundreds moved.
        if (d == arbeitstag(y, m, 20) && m_stand[m_giro] > cent(3500)) {
            // For example, 3870.55 gives (1870.55 / 100) floored to 18, so 1800.00 is moved and
            // 2070.55 stays.
            const double betrag = std::floor((m_stand[m_giro].toDouble() - 2000.0) / 100.0) * 100.0;
            umbuchung(m_giro, m_spar, d, betrag, "Thomas und Sabine Becker", QStringLiteral("Übertrag auf Sparbuch"),
                      "Sparen|Sparbuch");
        }
    }

    // Every booking goes into this world. It must stay alive as long as the Haushalt does.
    TWelt &m_welt;
    Zufall m_z;
    TWaehrung *m_euro = nullptr;
    TWaehrung *m_dollar = nullptr;
    TKonto *m_giro = nullptr;
    TKonto *m_spar = nullptr;
    TKonto *m_karte = nullptr;
    TKonto *m_bar = nullptr;
    TKonto *m_depot = nullptr;
    TKonto *m_usd = nullptr;
    // Keyed as "Category" or "Category|Sub". The second element is null for the bare category.
    QHash<QString, std::pair<TKategorie *, TUnterkategorie *>> m_kategorien;
    // Balances as the bookings are made, in each account's currency.
    QHash<const TKonto *, Currency> m_stand;
    Currency m_karteMonat;       // card payments of the running month
    Currency m_karteAbzurechnen; // those of the month before, settled early in this one
    // Running number of fund shares, used for distributions. It may be fractional.
    Currency m_anteile;
};

void fehler(const QString &text)
{
    // Every error message goes to stderr with the tool's name in front.
    std::fprintf(stderr, "vusk-beispiel: %s\n", qUtf8Printable(text));
}

// Every transfer has a partner that points back and matches it.
bool umbuchungenVollstaendig(TWelt &welt)
{
    // All transfers are checked even after a failure, so every broken pair is reported in a single
    // run.
    bool ok = true;
    for (TBuchung *b : welt.Buchungen().All()) {
        if (b->Typ() != btUmbuchung)
            continue;
        TBuchung *p = b->Link();
        // A pair is valid only if each side links to the other and each side's account is the
        // other side's target.
        if (!p || p->Link() != b || p->Konto() != b->ZielKonto() || b->Konto() != p->ZielKonto()) {
            fehler(QStringLiteral("Umbuchung ohne Gegenbuchung in %1: %2").arg(b->Konto()->Name(), b->VZweck()));
            ok = false;
        } else if (IstKontoBuchung(b) && IstKontoBuchung(p) && !b->IstGleicheBuchung(p)) {
            fehler(QStringLiteral("Gegenbuchung passt nicht in %1: %2").arg(b->Konto()->Name(), b->VZweck()));
            ok = false;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Exactly one argument, the output folder, is accepted. Anything else prints usage and exits
    // with 2, separate from the 1 used for build failures.
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: vusk-beispiel AUSGABEORDNER\n");
        return 2;
    }
    // The German locale is set before anything is built or formatted.
    SetProgramLocale(QLocale(QLocale::German, QLocale::Germany));

    const QDir ziel(QString::fromLocal8Bit(argv[1]));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(ziel.path())) {
        fehler(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(ziel.path()));
        return 1;
    }

    try {
        TWelt welt;
        // The saved XML is written with German format settings.
        welt.SetXMLFormatSettings(TFormatSettings::german());
        {
            // The bracket lives only for the build and is destroyed before Refresh runs on the
            // finished accounts.
            TUpdateBracket bracket(welt);
            Haushalt haushalt(welt);
            haushalt.bauen();
        }
        welt.Kontos().Refresh();

        QStringList pruefung;
        // Only consistency lines starting with "Fehlende Verknüpfung" count as errors. Any other
        // report line is ignored.
        welt.Konsistenzpruefung(pruefung);
        bool ok = umbuchungenVollstaendig(welt);
        for (const QString &zeile : std::as_const(pruefung)) {
            if (zeile.startsWith(QStringLiteral("Fehlende Verknüpfung"))) {
                fehler(zeile);
                ok = false;
            }
        }
        // Nothing is written when any check failed, so a broken build never overwrites the output
        // folder.
        if (!ok)
            return 1;

        // Both files are written afresh, so no backup of an older example is left behind.
        const QString komprimiert = ziel.filePath(QStringLiteral("Haushalt.vusk"));
        const QString xml = ziel.filePath(QStringLiteral("Haushalt-xml.vusk"));
        for (const QString &datei : {komprimiert, xml})
            QFile::remove(datei);
        // The same world is saved twice, once compressed and once as plain XML.
        welt.Save(komprimiert, ffCompressed);
        welt.Save(xml, ffPureXML);

        std::printf("%s: %d Buchungen\n", qUtf8Printable(komprimiert), welt.Buchungen().Count());
        // Prints one summary line per account with its booking count and balance, formatted with a
        // decimal comma and dot thousands separator in the account's currency code.
        for (TKonto *k : welt.Kontos())
            std::printf("  %-18s %5d Buchungen, Bestand %s %s\n", qUtf8Printable(k->Name()),
                        int(k->EigeneBuchungen().size()), qUtf8Printable(k->Bestand().toFixed(2, u',', u'.')),
                        qUtf8Printable(k->Waehrung()->Kuerzel()));
    } catch (const EVuskError &e) {
        // Build errors, such as an unknown category name, end here with status 1 before any file
        // is written.
        fehler(e.message());
        return 1;
    }
    return 0;
}
