/*
 * Fills the global world, which must hold no accounts or bookings yet, with seeded random data:
 * currencies, categories, payees, a folder tree of accounts, and a shuffled mix of payments,
 * paired transfers and depot bookings. FillSyntheticWorld runs a Generator inside an update
 * bracket. Generator::run calls its steps in a fixed order, and each step fills member lists that
 * later steps draw from. Every random value comes from one Zufall, so equal options give an equal
 * world only while the number and order of draws stay the same. The returned SyntheticWorld holds
 * pointers and counts for what was created.
 */
#include "SyntheticWorld.h"

#include "datafile/UpdateBracket.h"
#include "datafile/WeltU.h"
#include "model/EmpfaengerU.h"
#include "model/KategorienU.h"
#include "model/VuskObjectsU.h"
#include "model/WaehrungenU.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <stdexcept>

namespace {

// Deterministic on every platform: only the raw output of mt19937_64 is used, no library
// distributions.
class Zufall
{
public:
    // Every generator method draws from this one engine in call order. Adding or removing a single
    // draw anywhere shifts all later values for the same seed.
    explicit Zufall(uint64_t seed) : m_gen(seed) {}

    // 0 <= result < n
    size_t unter(size_t n) { return size_t((static_cast<unsigned __int128>(m_gen()) * n) >> 64); }
    // Keeps the top 53 bits and scales them by 2^-53, giving a double in [0, 1) on an even grid.
    // The largest value is 1 - 2^-53, so 1.0 is never returned.
    double einheit() { return double(m_gen() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return einheit() < p; }
    double normal()
    {
        // Box-Muller transform. u lies in (0, 1] because einheit never returns 1, so the logarithm
        // stays finite. The result is a standard normal value with mean 0 and deviation 1.
        const double u = 1.0 - einheit();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * einheit());
    }
    // Small indexes much more often than large ones: a few shops get most of the bookings.
    size_t haeufig(size_t n)
    {
        const double u = einheit();
        // Cubing a uniform value skews the result toward zero: half of all draws fall below 0.125
        // n. For example, with n = 48 every u under 0.5 gives an index from 0 to 5. The min keeps
        // the index below n if rounding ever reaches n; n must be at least 1.
        return std::min(n - 1, size_t(double(n) * u * u * u));
    }

    // Picks a uniformly random element; the vector must not be empty.
    template<class T>
    const T &eins(const std::vector<T> &v)
    {
        return v[unter(v.size())];
    }

private:
    std::mt19937_64 m_gen;
};

// Weighted index picker. add stores running totals of the weights in call order. waehle returns
// the index whose share of the total covers a uniform point, so each entry is chosen in proportion
// to its weight.
class Gewichtet
{
public:
    // Stores the running sum, e.g. weights 30, 10, 10 are stored as 30, 40, 50.
    void add(double gewicht) { m_summen.push_back((m_summen.empty() ? 0.0 : m_summen.back()) + gewicht); }
    size_t waehle(Zufall &z) const
    {
        // x is uniform in [0, total), and upper_bound finds the first running sum above x; with
        // sums 30, 40, 50 a value of 35 selects index 1. At least one add must come first, and the
        // min clamps the index to the last entry.
        const double x = z.einheit() * m_summen.back();
        return std::min(size_t(std::upper_bound(m_summen.begin(), m_summen.end(), x) - m_summen.begin()),
                        m_summen.size() - 1);
    }

private:
    std::vector<double> m_summen;
};

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Template for a money account. gewicht is its relative chance in Gewichtet. An empty blz means
// the account gets no bank code, account number or IBAN.
struct KontoVorlage
{
    const char *name;
    const char *ordner; // "" for the root, "A/B" for a nested folder
    double gewicht;
    const char *bank;
    const char *blz;
};

// Money accounts in Euro, the important ones first: small worlds keep those.
const KontoVorlage GeldKonten[] = {
    {"Girokonto Sparkasse", "Girokonten", 30, "Sparkasse KölnBonn", "37050198"},
    {"Kreditkarte Visa", "Karten", 10, "Sparkasse KölnBonn", "37050198"},
    {"Bargeld", "Bargeld", 10, "", ""},
    {"Gemeinschaftskonto", "Girokonten", 12, "Volksbank Köln Bonn", "38060186"},
    {"Girokonto DKB", "Girokonten", 10, "Deutsche Kreditbank", "12030000"},
    {"PayPal", "Karten", 6, "PayPal Europe", ""},
    {"Haushaltskasse", "Bargeld", 6, "", ""},
    {"Geschäftskonto", "", 5, "Commerzbank", "37040044"},
    {"Tagesgeld ING", "Sparen", 3, "ING-DiBa", "50010517"},
    {"Kreditkarte Mastercard", "Karten", 4, "Deutsche Kreditbank", "12030000"},
    {"Girokonto Postbank", "Girokonten", 3, "Postbank", "37010050"},
    {"Verrechnungskonto Depot", "Wertpapiere", 2, "comdirect bank", "20041133"},
    {"Urlaubskasse", "Bargeld", 2, "", ""},
    {"Nebenkostenkonto", "", 2, "Volksbank Köln Bonn", "38060186"},
    {"Tagesgeld DKB", "Sparen", 2, "Deutsche Kreditbank", "12030000"},
    {"Vereinskasse", "", 2, "Volksbank Köln Bonn", "38060186"},
    {"Kreditkarte Amex", "Karten", 2, "American Express", ""},
    {"Sparbuch", "Sparen", 1, "Sparkasse KölnBonn", "37050198"},
    {"Bausparvertrag", "Sparen", 1, "Bausparkasse Schwäbisch Hall", "60010070"},
    {"Taschengeld Lena", "Sparen/Kinder", 1, "", ""},
    {"Taschengeld Paul", "Sparen/Kinder", 1, "", ""},
    {"Autokredit", "Kredite", 1, "Santander Consumer Bank", "31010833"},
    {"Baufinanzierung", "Kredite", 1, "Sparkasse KölnBonn", "37050198"},
    {"Rücklagen", "Sparen", 1, "ING-DiBa", "50010517"},
    {"Festgeld", "Sparen", 0.5, "ING-DiBa", "50010517"},
    {"Sparschwein", "Sparen/Kinder", 0.5, "", ""},
    {"Mietkaution", "Sparen", 0.2, "Sparkasse KölnBonn", "37050198"},
};
// konten() takes only the first GeldKontenAnzahl - kleineKonten templates, so each small account
// requested drops one template from the end of GeldKonten. pruefen makes sure at least one
// template remains.
constexpr int GeldKontenAnzahl = int(std::size(GeldKonten));

// Always created in US dollars next to the euro accounts and drawn with its own weight. Its empty
// blz leaves it without an IBAN.
const KontoVorlage DollarKonto = {"Dollar-Konto", "Girokonten", 2, "Chase Bank", ""};

// Names for the first small accounts, in order; any further small accounts are numbered in
// konten().
const char *const KleineKontenNamen[] = {
    "Altes Girokonto Commerzbank", "Sparbuch Oma",       "Tagesgeld Consorsbank", "Festgeld 2015",
    "Kinderkonto Jonas",           "Bausparvertrag LBS", "Altes Sparbuch",        "Kreditkarte Barclays",
};

// Template for a depot and the single security it holds.
struct DepotVorlage
{
    const char *name;
    const char *bank;
    const char *blz;
    const char *papier;
    // startKurs is the price the depot's first booking starts from. rendite and volatilitaet are
    // the yearly drift and yearly deviation used in depotBuchung's random price walk.
    double startKurs;
    double rendite;
    double volatilitaet;
};

// Depot events are spread over these templates in turn, using index i % count.
const DepotVorlage Depots[] = {
    {"Depot comdirect", "comdirect bank", "20041133", "iShares Core MSCI World", 42.0, 0.07, 0.16},
    {"Depot ING", "ING-DiBa", "50010517", "Siemens AG", 61.5, 0.04, 0.28},
};

// Category, then its subcategories, separated by '|'.
const char *const Ausgaben[] = {
    "Lebensmittel|Supermarkt|Bäcker|Metzger|Wochenmarkt|Getränke",
    "Restaurant|Mittagessen|Lieferdienst|Café",
    "Drogerie|Kosmetik|Haushaltswaren",
    "Auto|Tanken|Werkstatt|Kfz-Versicherung|Kfz-Steuer|Parken|Waschanlage",
    "Online-Shopping",
    "Kleidung|Damen|Herren|Kinder|Schuhe",
    "Freizeit|Kino|Theater|Konzert|Museum",
    "Öffentlicher Verkehr|Monatskarte|Bahn|Taxi",
    "Gesundheit|Apotheke|Arzt|Zahnarzt|Brille",
    "Haushalt|Möbel|Elektrogeräte|Reparaturen|Reinigung",
    "Miete|Kaltmiete|Nebenkosten",
    "Strom",
    "Gas",
    "Wasser",
    "Internet und Telefon|Festnetz|Mobilfunk|Internet",
    "Versicherungen|Haftpflicht|Hausrat|Berufsunfähigkeit|Rechtsschutz|Lebensversicherung",
    "Kinder|Kita|Schule|Spielzeug|Taschengeld|Vereine",
    "Sport|Fitnessstudio|Verein|Ausrüstung",
    "Urlaub|Unterkunft|Flug|Ausflüge|Verpflegung",
    "Geschenke|Geburtstag|Weihnachten|Hochzeit",
    "Baumarkt",
    "Garten",
    "Elektronik|Computer|Software|Zubehör",
    "Abonnements|Zeitung|Streaming|Zeitschriften",
    "Bücher",
    "Friseur",
    "Haustier|Futter|Tierarzt",
    "Bargeld|Automat",
    "Bank|Kontoführung|Dispozinsen|Kartengebühr",
    "Krankenversicherung|Zusatzversicherung",
    "Rundfunkbeitrag",
    "Bildung|Kurse|Studium|Fachliteratur",
    "Spenden",
    "Steuern|Einkommensteuer|Grundsteuer|Hundesteuer",
    "Kredit|Tilgung|Zinsen",
    "Renovierung|Material|Handwerker",
    "Hobby|Fotografie|Musik|Modellbau",
    "Post|Porto|Pakete",
    "Behörden|Gebühren|Ausweis",
    "Mitgliedsbeiträge|Gewerkschaft|ADAC|Verein",
    "Fahrrad|Reparatur|Zubehör",
    "Lotto",
    "Rechtsanwalt",
    "Altersvorsorge|Riester|Betriebsrente",
    "Unterhalt",
    "Feste|Silvester|Karneval",
    "Getränke",
    "Sonstiges",
};

// Same format as Ausgaben: the first part is the category, the rest are subcategories. As there, a
// line's position decides how often haeufig picks it, with earlier lines picked more often.
const char *const Einnahmen[] = {
    "Gehalt|Netto|Urlaubsgeld|Weihnachtsgeld|Prämie",
    "Kindergeld",
    "Erstattungen|Krankenkasse|Finanzamt|Versicherung|Rücksendung",
    "Zinserträge|Tagesgeld|Festgeld",
    "Dividenden",
    "Verkauf|Flohmarkt|Kleinanzeigen",
    "Nebenverdienst",
    "Mieteinnahmen",
    "Geldgeschenke",
};

// Category for transfers; any of its listed subcategories can be drawn for a transfer pair.
const char *const UmbuchungsKategorie = "Umbuchungen|Sparen|Ausgleich|Kreditkarte|Bargeld";

// Added as payees before any generated name, so they take the lowest indexes, which haeufig
// favours. If fewer payees are requested than there are chains, only the first chains are used.
const char *const Ketten[] = {
    "REWE",
    "EDEKA",
    "ALDI SÜD",
    "LIDL",
    "Netto Marken-Discount",
    "dm-drogerie markt",
    "Rossmann",
    "Kaufland",
    "Penny",
    "Amazon EU",
    "Aral",
    "Shell",
    "Deutsche Bahn",
    "Deutsche Telekom",
    "Vodafone",
    "Stadtwerke Köln",
    "IKEA",
    "OBI",
    "Hornbach",
    "MediaMarkt",
    "Saturn",
    "Zalando",
    "Otto",
    "H&M",
    "C&A",
    "Deichmann",
    "Tchibo",
    "Esso",
    "JET",
    "TotalEnergies",
    "E.ON Energie",
    "Vattenfall",
    "Allianz",
    "HUK-Coburg",
    "DEVK",
    "ERGO",
    "AOK Rheinland",
    "Techniker Krankenkasse",
    "ARD ZDF Deutschlandradio Beitragsservice",
    "Netflix",
    "Spotify",
    "Sky Deutschland",
    "Apple",
    "Google",
    "Finanzamt Köln-Mitte",
    "Stadtkasse Köln",
    "Deutsche Post",
    "DHL",
    "Hermes",
    "McDonald's",
    "Burger King",
    "Starbucks",
    "Lieferando",
    "Decathlon",
    "Fressnapf",
    "Thalia",
    "Müller Drogerie",
    "Bauhaus",
    "toom Baumarkt",
    "1&1",
    "O2 Telefónica",
    "ADAC",
    "KVB Kölner Verkehrs-Betriebe",
    "Arbeitgeber GmbH",
    "Familienkasse",
    "Lufthansa",
    "Booking.com",
    "Airbnb",
    "Rundfunk",
    "Sparkasse KölnBonn",
};

const char *const Staedte[] = {
    "Berlin",    "Hamburg",   "München",  "Köln",       "Frankfurt", "Stuttgart", "Düsseldorf", "Leipzig",
    "Dortmund",  "Essen",     "Bremen",   "Dresden",    "Hannover",  "Nürnberg",  "Duisburg",   "Bochum",
    "Wuppertal", "Bielefeld", "Bonn",     "Münster",    "Mannheim",  "Karlsruhe", "Augsburg",   "Wiesbaden",
    "Aachen",    "Kiel",      "Freiburg", "Lübeck",     "Erfurt",    "Rostock",   "Mainz",      "Kassel",
    "Halle",     "Magdeburg", "Potsdam",  "Regensburg", "Würzburg",  "Ulm",       "Heidelberg", "Osnabrück",
};

const char *const Gewerbe[] = {
    "Bäckerei",    "Metzgerei",      "Apotheke",      "Autohaus",       "Zahnarztpraxis Dr.",
    "Praxis Dr.",  "Friseursalon",   "Getränkemarkt", "Blumen",         "Buchhandlung",
    "Elektro",     "Gärtnerei",      "Optik",         "Physiotherapie", "Steuerbüro",
    "Kanzlei",     "Malerbetrieb",   "Schreinerei",   "Reisebüro",      "Fahrschule",
    "Musikschule", "Tierarztpraxis", "Sanitätshaus",  "Schuhhaus",      "Weinhandlung",
    "Pizzeria",    "Restaurant",     "Eiscafé",       "Kfz-Werkstatt",  "Fahrradladen",
};

const char *const Nachnamen[] = {
    "Müller",  "Schmidt", "Schneider", "Fischer",  "Weber",  "Meyer",    "Wagner",   "Becker",  "Schulz",  "Hoffmann",
    "Schäfer", "Koch",    "Bauer",     "Richter",  "Klein",  "Wolf",     "Schröder", "Neumann", "Schwarz", "Zimmermann",
    "Braun",   "Krüger",  "Hofmann",   "Hartmann", "Lange",  "Schmitt",  "Werner",   "Schmitz", "Krause",  "Meier",
    "Lehmann", "Schmid",  "Schulze",   "Maier",    "Köhler", "Herrmann", "König",    "Walter",  "Mayer",   "Huber",
    "Kaiser",  "Fuchs",   "Peters",    "Lang",     "Scholz", "Möller",   "Weiß",     "Jung",    "Hahn",    "Schubert",
};

const char *const Vornamen[] = {
    "Anna", "Thomas", "Stefan", "Julia",  "Michael",   "Sabine", "Andreas",   "Claudia", "Markus", "Katrin",
    "Jan",  "Laura",  "Tobias", "Sandra", "Christian", "Nicole", "Alexander", "Monika",  "Daniel", "Petra",
};

const char *const Monate[] = {
    "Januar", "Februar", "März",      "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember",
};

const char *const UmbuchungsZwecke[] = {
    "Übertrag",     "Sparrate", "Ausgleich Kreditkarte", "Bargeldabhebung", "Umbuchung",
    "Monatsbudget", "Rücklage", "Taschengeld",
};

const char *const UmbuchungsEmpfaenger[] = {"Max Mustermann", "Erika Mustermann", "Eigenes Konto"};

// Converts a fixed table of UTF-8 literals to QStrings in table order, so drawn indexes map to the
// same entries every run.
template<size_t N>
std::vector<QString> texte(const char *const (&liste)[N])
{
    std::vector<QString> result;
    for (const char *t : liste)
        result.push_back(u8(t));
    return result;
}

QString iban(const QString &blz, const QString &ktnr)
{
    // Bank code followed by the account number, padded with leading zeros to ten digits.
    const QString bban = blz + ktnr.rightJustified(10, u'0');
    int rest = 0;
    // Computes the whole digit string mod 97 one digit at a time, so no big integer is needed. The
    // string holds digits only, since ktnr comes from QString::number.
    for (QChar c : bban + QStringLiteral("131400")) // DE00
        rest = (rest * 10 + c.digitValue()) % 97;
    // The check digits are 98 minus the remainder, padded to two places; a remainder of 95 gives
    // "03".
    return QStringLiteral("DE") + QString::number(98 - rest).rightJustified(2, u'0') + bban;
}

// A category together with its subcategories, in table order.
struct KategorieMitUnter
{
    TKategorie *kategorie;
    std::vector<TUnterkategorie *> unter;
};

enum class Art : uint8_t { Zahlung, Umbuchung, Depot };

// Ereignisse are shuffled as a whole. Each one becomes one payment, one depot booking, or the two
// bookings of a transfer.
struct Ereignis
{
    Art art;
    int16_t index; // small account for payments and transfers (-1: any other account), depot
};

// State of one depot's price walk. letzterTag is the day offset of the latest price. anteile is
// the number of units held, which decides whether a sale is possible.
struct DepotZustand
{
    TKonto *konto;
    const DepotVorlage *vorlage;
    double kurs;
    int letzterTag;
    Currency anteile;
};

// Builds the world in the order run() sets and fills m_w as it goes. It holds a reference to the
// options, so they must outlive the generator.
class Generator
{
public:
    Generator(TWelt &welt, const SyntheticWorldOptions &o) : m_welt(welt), m_o(o), m_z(o.seed) {}

    // Order matters: empfaenger needs the expense categories to give each payee a favourite, and
    // buchungen needs payees, purposes, money accounts and depot states. run moves m_w out, so it
    // is meant to be called once.
    SyntheticWorld run()
    {
        pruefen();
        waehrungen();
        kategorien();
        empfaenger();
        zwecke();
        konten();
        buchungen();
        m_welt.KontoBaum().Sort();
        // Balances are refreshed only when the options ask for it.
        if (m_o.saldenBerechnen)
            m_welt.Kontos().Refresh();
        return std::move(m_w);
    }

private:
    void pruefen()
    {
        // These checks run before anything is added. The booking budget itself is checked later in
        // ereignisse, after categories, payees and accounts already exist.
        if (m_welt.Buchungen().Count() != 0 || m_welt.Kontos().Count() != 0)
            throw std::invalid_argument("FillSyntheticWorld: the world is not empty");
        if (m_o.buchungen < 0 || m_o.kleineKonten < 0 || m_o.kleinKontoBuchungen < 0 || m_o.jahre < 1
            || m_o.empfaenger < 1)
            throw std::invalid_argument("FillSyntheticWorld: negative or empty option");
        // At least one template money account must remain. Together with the dollar account,
        // grossesKonto then always has two candidates, which umbuchung's loop for two distinct
        // accounts needs.
        if (m_o.kleineKonten > GeldKontenAnzahl - 1)
            throw std::invalid_argument("FillSyntheticWorld: too many small accounts");
    }

    void waehrungen()
    {
        // The euro currency comes from the world's standard set. The dollar currency is created
        // here with its code and factor, then added to the currency list.
        m_w.euro = m_welt.Waehrungen().AddEuroStandard();
        m_w.dollar = new TWaehrung(QStringLiteral("US-Dollar"));
        m_w.dollar->SetKuerzel(QStringLiteral("USD"));
        m_w.dollar->SetFaktor(1.08);
        m_welt.Waehrungen().Add(m_w.dollar);
    }

    // Splits a category|sub line: the first part becomes a category in the world and each further
    // part a subcategory of it. Both counters in m_w are increased.
    KategorieMitUnter kategorie(const char *zeile)
    {
        const QStringList teile = u8(zeile).split(u'|');
        KategorieMitUnter k{m_welt.Kategorien().Add(teile.front()), {}};
        for (qsizetype i = 1; i < teile.size(); ++i)
            k.unter.push_back(k.kategorie->UnterKategorien().Add(teile[i]));
        ++m_w.kategorien;
        m_w.unterkategorien += int(k.unter.size());
        return k;
    }

    // Adds expense categories first, then income, then the transfer category; indexes in
    // m_ausgaben and m_einnahmen follow table order.
    void kategorien()
    {
        for (const char *zeile : Ausgaben)
            m_ausgaben.push_back(kategorie(zeile));
        for (const char *zeile : Einnahmen)
            m_einnahmen.push_back(kategorie(zeile));
        m_umbuchung = kategorie(UmbuchungsKategorie);
    }

    // Chains first, so that the frequent payees are the big shops.
    void empfaenger()
    {
        QSet<QString> vergeben;
        // Adds a payee unless the requested count is reached or the name already exists, ignoring
        // case; a generated name that matches a chain in different case is skipped. Only an added
        // payee gets a favourite expense category, skewed toward the first Ausgaben lines.
        const auto neu = [&](const QString &name) {
            if (int(m_empfaenger.size()) >= m_o.empfaenger || vergeben.contains(name.toUpper()))
                return;
            vergeben.insert(name.toUpper());
            m_empfaenger.push_back(m_welt.Empfaengers().Add(name)->Name());
            m_empfaengerKategorie.push_back(m_z.haeufig(m_ausgaben.size()));
        };
        const auto ketten = texte(Ketten);
        const auto staedte = texte(Staedte);
        const auto gewerbe = texte(Gewerbe);
        const auto nachnamen = texte(Nachnamen);
        const auto vornamen = texte(Vornamen);
        for (const QString &k : ketten)
            neu(k);
        // Random combinations fill up to the requested count. The cap of 50 tries per requested
        // payee ends the loop when duplicates keep coming, so fewer payees than requested can
        // result.
        for (int versuch = 0; int(m_empfaenger.size()) < m_o.empfaenger && versuch < 50 * m_o.empfaenger; ++versuch) {
            switch (m_z.unter(4)) {
            case 0: neu(m_z.eins(ketten) + u' ' + m_z.eins(staedte)); break;
            case 1: neu(m_z.eins(gewerbe) + u' ' + m_z.eins(nachnamen)); break;
            case 2: neu(m_z.eins(vornamen) + u' ' + m_z.eins(nachnamen)); break;
            default: neu(m_z.eins(gewerbe) + u' ' + m_z.eins(nachnamen) + u' ' + m_z.eins(staedte)); break;
            }
        }
        // Transfer payees are added beyond the limit and kept apart from m_empfaenger, so payments
        // never pick them.
        for (const char *name : UmbuchungsEmpfaenger)
            m_umbuchungsEmpfaenger.push_back(m_welt.Empfaengers().Add(u8(name))->Name());
    }

    void zwecke()
    {
        const QStringList art = {QStringLiteral("Kartenzahlung"), QStringLiteral("Lastschrift"),
                                 QStringLiteral("Einkauf"),       QStringLiteral("Überweisung"),
                                 QStringLiteral("Dauerauftrag"),  QStringLiteral("Gutschrift")};
        // Builds a fixed pool of 500 purpose texts that payments later pick from uniformly. Year
        // and month are drawn on every pass, even when the chosen form does not use them.
        for (int i = 0; i < 500; ++i) {
            const int jahr = 1995 + int(m_z.unter(30));
            const QString monat = u8(Monate[m_z.unter(12)]);
            switch (m_z.unter(6)) {
            case 0: m_zwecke.push_back(art[m_z.unter(size_t(art.size()))]); break;
            case 1: m_zwecke.push_back(QStringLiteral("Rechnung Nr. %1").arg(10000 + m_z.unter(90000))); break;
            case 2: m_zwecke.push_back(QStringLiteral("Abschlag %1 %2").arg(monat).arg(jahr)); break;
            case 3:
                m_zwecke.push_back(
                    QStringLiteral("Kundennr. %1 Beitrag %2").arg(100000 + m_z.unter(900000)).arg(monat));
                break;
            case 4:
                m_zwecke.push_back(QStringLiteral("SEPA-Lastschrift Mandat M-%1").arg(1000 + m_z.unter(9000)));
                break;
            default:
                // A payment kind plus day and month as zero-padded two-digit fields; day 7 and
                // month 3 become 07 and 03.
                m_zwecke.push_back(QStringLiteral("%1 %2.%3")
                                       .arg(art[m_z.unter(size_t(art.size()))])
                                       .arg(1 + m_z.unter(28), 2, 10, QChar(u'0'))
                                       .arg(1 + m_z.unter(12), 2, 10, QChar(u'0')));
                break;
            }
        }
        m_umbuchungsZwecke = texte(UmbuchungsZwecke);
    }

    // Returns the folder for a slash-separated path. Missing ancestors are created first by
    // recursion, and each folder is remembered in m_ordner so a path is created only once. An
    // empty path means the tree root.
    TKontoBaumList *ordner(const QString &pfad)
    {
        if (pfad.isEmpty())
            return &m_welt.KontoBaum().Root();
        if (auto it = m_ordner.find(pfad); it != m_ordner.end())
            return it->second;
        // For "Sparen/Kinder" the cut is at index 6: the parent "Sparen" is looked up or created,
        // then "Kinder" is added under it. Without a slash, the parent is the root.
        const qsizetype schnitt = pfad.lastIndexOf(u'/');
        TKontoBaumList *eltern = ordner(schnitt < 0 ? QString() : pfad.left(schnitt));
        auto *neu = new TKontoBaumList;
        neu->SetName(schnitt < 0 ? pfad : pfad.mid(schnitt + 1));
        neu->Einstellungen().SetAlleBuchungen(true);
        eltern->Add(neu);
        m_ordner[pfad] = neu;
        return neu;
    }

    // Creates an account and registers it in the account list, under its folder in the tree, and
    // in m_w.konten, in that order.
    TKonto *konto(const QString &name, TKontoTyp typ, TWaehrung *waehrung, const QString &ordnerPfad, const char *bank,
                  const char *blz)
    {
        auto *k = new TKonto(typ);
        k->SetName(name);
        k->SetWaehrung(waehrung);
        k->SetBank(u8(bank));
        if (*blz) {
            // The account number runs from 1000000 to 9000999999, so it has seven to ten digits.
            // It is drawn only when a bank code is given, so accounts without one use no draw.
            const QString ktnr = QString::number(1000000 + m_z.unter(9000000000ULL));
            k->SetBLZ(u8(blz));
            k->SetKtNr(ktnr);
            k->SetIBAN(iban(u8(blz), ktnr));
        }
        m_welt.Kontos().Add(k);
        ordner(ordnerPfad)->Add(new TKontoBaumKonto(k));
        m_w.konten.push_back(k);
        return k;
    }

    void konten()
    {
        // For example, with kleineKonten = 3 the last three templates are skipped and three small
        // accounts are created instead.
        const int grosse = GeldKontenAnzahl - m_o.kleineKonten;
        for (int i = 0; i < grosse; ++i) {
            const KontoVorlage &v = GeldKonten[i];
            m_geld.push_back(konto(u8(v.name), ktKonto, m_w.euro, u8(v.ordner), v.bank, v.blz));
            m_geldGewichte.add(v.gewicht);
        }
        m_w.dollarKonto = konto(u8(DollarKonto.name), ktKonto, m_w.dollar, u8(DollarKonto.ordner), DollarKonto.bank,
                                DollarKonto.blz);
        m_geld.push_back(m_w.dollarKonto);
        m_geldGewichte.add(DollarKonto.gewicht);

        // Small accounts are not added to m_geld, so they receive bookings only through Ereignisse
        // that carry their index.
        for (int i = 0; i < m_o.kleineKonten; ++i) {
            const QString name = i < int(std::size(KleineKontenNamen)) ? u8(KleineKontenNamen[i])
                                                                       : QStringLiteral("Altkonto %1").arg(i + 1);
            TKonto *k = konto(name, ktKonto, m_w.euro,
                              i == 0 ? QStringLiteral("Sparen") : QStringLiteral("Aufgelöste Konten"),
                              "Sparkasse KölnBonn", "37050198");
            m_w.kleineKonten.push_back(k);
            // The first small account sits in the Sparen folder and is exposed as a leaf. The
            // others share the Aufgelöste Konten folder, which is exposed through its tree node.
            if (i == 0)
                m_w.kleinesKontoBlatt = k->KontoBaumKonto();
            else
                m_w.kleinerOrdner = k->KontoBaumKonto()->Parent();
        }

        // Each depot starts at its template price, day 0 and no units, so its first booking is
        // always a purchase.
        for (const DepotVorlage &v : Depots) {
            TKonto *k = konto(u8(v.name), ktDepot, m_w.euro, QStringLiteral("Wertpapiere"), v.bank, v.blz);
            m_w.depots.push_back(k);
            m_depots.push_back({k, &v, v.startKurs, 0, Currency()});
        }
    }

    // The Ereignisse in random order; every transfer is one Ereignis for its two bookings.
    std::vector<Ereignis> ereignisse()
    {
        // Worked example: buchungen 1000, umbuchungsAnteil 0.2, kleineKonten 2,
        // kleinKontoBuchungen 5 and depotBuchungen -1 give 4 small transfers, 6 small payments,
        // 100 pairs, 10 depot bookings, 96 large pairs and 784 large payments. In total, 200 + 10
        // + 6 + 784 = 1000 bookings.
        const int64_t n = m_o.buchungen;
        // Each small account gets half its bookings, rounded down, as transfer sides and the rest
        // as payments. Each small transfer is one of the pairs, so its other side lands on a large
        // account.
        const int64_t kleinUmbuchungen = int64_t(m_o.kleineKonten) * (m_o.kleinKontoBuchungen / 2);
        const int64_t kleinZahlungen = int64_t(m_o.kleineKonten)
                                       * (m_o.kleinKontoBuchungen - m_o.kleinKontoBuchungen / 2);
        // Transfer bookings come in pairs, so the rounded share is halved. A negative
        // depotBuchungen requests one depot booking per hundred bookings.
        const int64_t paare = int64_t(std::llround(double(n) * m_o.umbuchungsAnteil)) / 2;
        const int64_t depot = m_o.depotBuchungen < 0 ? n / 100 : m_o.depotBuchungen;
        const int64_t grossePaare = paare - kleinUmbuchungen;
        const int64_t grosseZahlungen = n - depot - 2 * paare - kleinZahlungen;
        // Thrown when the small accounts' fixed share needs more pairs or payments than are left.
        if (grossePaare < 0 || grosseZahlungen < 0)
            throw std::invalid_argument("FillSyntheticWorld: the small accounts need more bookings than there are");

        std::vector<Ereignis> e;
        // One Ereignis stands for a whole pair, hence n - paare entries.
        e.reserve(size_t(n - paare));
        for (int i = 0; i < m_o.kleineKonten; ++i) {
            e.insert(e.end(), size_t(m_o.kleinKontoBuchungen / 2), Ereignis{Art::Umbuchung, int16_t(i)});
            e.insert(e.end(), size_t(m_o.kleinKontoBuchungen - m_o.kleinKontoBuchungen / 2),
                     Ereignis{Art::Zahlung, int16_t(i)});
        }
        e.insert(e.end(), size_t(grossePaare), Ereignis{Art::Umbuchung, -1});
        for (int64_t i = 0; i < depot; ++i)
            e.push_back({Art::Depot, int16_t(i % int64_t(m_depots.size()))});
        e.insert(e.end(), size_t(grosseZahlungen), Ereignis{Art::Zahlung, -1});
        // Fisher-Yates shuffle using unter, so event kinds and small accounts are spread across
        // the whole date range.
        for (size_t i = e.size(); i > 1; --i)
            std::swap(e[i - 1], e[m_z.unter(i)]);
        m_w.umbuchungsPaare = int(paare);
        m_w.umbuchungen.reserve(size_t(2 * paare));
        return e;
    }

    void buchungen()
    {
        const std::vector<Ereignis> e = ereignisse();
        // The range covers jahre whole years ending at the fixed end year's first day; tage is its
        // length in days.
        const int erstesJahr = 2025 - m_o.jahre;
        const TDateTime beginn = EncodeDate(erstesJahr, 1, 1);
        const int tage = int(EncodeDate(2025, 1, 1) - beginn);
        // Entered roughly in date order, a few bookings some days late.
        std::vector<int> tag(e.size());
        // Each event gets a uniform day offset in [0, tage). Sorting makes the entry order follow
        // the dates.
        for (int &t : tag)
            t = int(m_z.unter(size_t(tage)));
        std::sort(tag.begin(), tag.end());
        // About 3 % of the days move 1 to 30 days earlier, never below day 0. The dates are
        // therefore only mostly ascending, and a depot may see a day before its last price.
        for (int &t : tag) {
            if (m_z.chance(0.03))
                t = std::max(0, t - 1 - int(m_z.unter(30)));
        }
        for (size_t i = 0; i < e.size(); ++i) {
            const TDateTime datum = beginn + tag[i];
            switch (e[i].art) {
            case Art::Zahlung:
                // Only payments on large accounts may get the unknown type.
                zahlung(e[i].index < 0 ? grossesKonto() : m_w.kleineKonten[size_t(e[i].index)], datum, e[i].index < 0);
                break;
            case Art::Umbuchung: umbuchung(e[i].index, datum); break;
            case Art::Depot: depotBuchung(m_depots[size_t(e[i].index)], tag[i], datum); break;
            }
        }
    }

    // Weighted choice among the template money accounts and the dollar account; each weight sits
    // at the same index as its account.
    TKonto *grossesKonto() { return m_geld[m_geldGewichte.waehle(m_z)]; }

    // Rounds to whole cents, then scales to the raw unit; e.g. 12.345 gives 1235 cents and raw
    // 123500.
    static Currency cent(double euro) { return Currency::fromRaw(std::llround(euro * 100.0) * 100); }

    void zahlung(TKonto *k, TDateTime datum, bool unbekanntErlaubt)
    {
        auto *b = new TKontoBuchung;
        // Payee index skewed toward the chains added first.
        const size_t empfaenger = m_z.haeufig(m_empfaenger.size());
        const bool eingang = m_z.chance(0.07);
        // Most payees are always booked to the same category.
        const size_t ausgabe = m_z.chance(0.8) ? m_empfaengerKategorie[empfaenger] : m_z.haeufig(m_ausgaben.size());
        // 7 % of payments are income from an Einnahmen line. For expenses, 80 % reuse the payee's
        // favourite category. The expense index is drawn even for income.
        const KategorieMitUnter &kat = eingang ? m_einnahmen[m_z.haeufig(m_einnahmen.size())] : m_ausgaben[ausgabe];
        // Log-normal amounts: expenses have a median of about 27.11 (e^3.3) and income about
        // 492.75 (e^6.2), each clamped to its range.
        const double betrag = eingang ? std::clamp(std::exp(6.2 + 0.9 * m_z.normal()), 5.0, 25000.0)
                                      : std::clamp(std::exp(3.3 + 1.1 * m_z.normal()), 0.5, 15000.0);
        // btUnbekannt is chosen with probability 0.5 %, and only for payments on large accounts.
        b->SetTyp(unbekanntErlaubt && m_z.chance(0.005) ? btUnbekannt : btAusEingang);
        b->SetDatum(datum);
        // About 10 % of payments get no purpose text; when subcategories exist, 75 % get one.
        if (!m_z.chance(0.1))
            b->SetVZweck(m_z.eins(m_zwecke));
        b->SetEmpfaenger(m_empfaenger[empfaenger]);
        b->SetKategorie(kat.kategorie);
        if (!kat.unter.empty() && m_z.chance(0.75))
            b->SetUnterKategorie(m_z.eins(kat.unter));
        b->SetBetrag(cent(eingang ? betrag : -betrag));
        // The amount is given in the account's own currency.
        k->Add(b, k->Waehrung(), true);
    }

    void umbuchung(int kleinIndex, TDateTime datum)
    {
        TKonto *quelle = grossesKonto();
        TKonto *ziel = nullptr;
        // A small account is the target, or with half probability the source; the other side is a
        // weighted large account.
        if (kleinIndex >= 0) {
            ziel = m_w.kleineKonten[size_t(kleinIndex)];
            if (m_z.chance(0.5))
                std::swap(quelle, ziel);
        } else {
            // Redrawn until the two accounts differ; pruefen ensures there are at least two
            // candidates.
            do
                ziel = grossesKonto();
            while (ziel == quelle);
        }
        // Half are round amounts from 50 to 3000 in steps of 50. The rest use a raw value built
        // the way cent() builds one, from 1.00 to 2000.99.
        const Currency betrag = m_z.chance(0.5) ? Currency::fromInt(50 * int64_t(1 + m_z.unter(60)))
                                                : Currency::fromRaw(int64_t(100 + m_z.unter(200000)) * 100);
        const QString &zweck = m_z.eins(m_umbuchungsZwecke);
        const QString &empfaenger = m_z.eins(m_umbuchungsEmpfaenger);
        TUnterkategorie *unter = nullptr;
        TKategorie *kat = nullptr;
        // 40 % of pairs carry the transfer category and one of its subcategories. Both sides share
        // it, just as they share purpose, payee and date.
        if (m_z.chance(0.4)) {
            kat = m_umbuchung.kategorie;
            unter = m_z.eins(m_umbuchung.unter);
        }
        // Creates one side of the pair, sets its target account to the other side's account, and
        // records it in m_w.umbuchungen. The outgoing side gets the negative amount.
        const auto seite = [&](TKonto *k, TKonto *gegen, Currency wert) {
            auto *b = new TKontoBuchung;
            b->SetTyp(btUmbuchung);
            b->SetDatum(datum);
            b->SetVZweck(zweck);
            b->SetEmpfaenger(empfaenger);
            b->SetKategorie(kat);
            b->SetUnterKategorie(unter);
            b->SetZielKonto(gegen);
            b->SetBetrag(wert);
            // Given in the source's currency; the account converts it into its own.
            k->Add(b, quelle->Waehrung(), true);
            m_w.umbuchungen.push_back(b);
            return b;
        };
        TBuchung *aus = seite(quelle, ziel, -betrag);
        TBuchung *ein = seite(ziel, quelle, betrag);
        // The link goes only from the outgoing to the incoming booking, and only when the options
        // ask for it.
        if (m_o.linksSetzen)
            aus->SetLink(ein);
    }

    void depotBuchung(DepotZustand &d, int tag, TDateTime datum)
    {
        // Time since the last price, in years of 365 days. A day earlier than letzterTag counts as
        // zero time, so the price stays as it was.
        const double jahre = std::max(0, tag - d.letzterTag) / 365.0;
        d.letzterTag = std::max(d.letzterTag, tag);
        const double sigma = d.vorlage->volatilitaet;
        // Geometric Brownian motion step. For example, rendite 0.07, volatilitaet 0.16, one year
        // and a zero normal draw multiply the price by e^(0.07 - 0.0128), about 1.059.
        d.kurs *= std::exp((d.vorlage->rendite - 0.5 * sigma * sigma) * jahre
                           + sigma * std::sqrt(jahre) * m_z.normal());
        d.kurs = std::clamp(d.kurs, 1.0, 100000.0);
        const Currency kurs = cent(d.kurs);
        const QString papier = u8(d.vorlage->papier);

        auto *b = new TDepotBuchung;
        b->SetDatum(datum);
        b->SetKurs(kurs);
        b->SetEmpfaenger(u8(d.vorlage->bank));
        const double r = m_z.einheit();
        Currency anteile;
        // r decides the kind of booking. With no units held, or r below 0.35, it is a purchase
        // worth 25 to 1000 at the current price, at least one unit. With r from 0.35 to 0.45 it
        // sells 10 to 50 % of the units. Otherwise it is a price-only booking.
        if (d.anteile.raw() <= 0 || r < 0.35) {
            anteile = Currency::fromDouble((25.0 + double(m_z.unter(976))) / d.kurs);
            if (anteile.raw() == 0)
                anteile = Currency::fromInt(1);
            b->SetVZweck((m_z.chance(0.7) ? QStringLiteral("Sparplan ") : QStringLiteral("Kauf ")) + papier);
        } else if (r < 0.45) {
            anteile = -Currency::fromDouble(d.anteile.toDouble() * (0.1 + 0.4 * m_z.einheit()));
            b->SetVZweck(QStringLiteral("Verkauf ") + papier);
        }
        // The amount is the units times the cent-rounded price, so a sale gives a negative amount
        // and reduces anteile.
        if (anteile.raw() != 0) {
            b->SetTyp(btKaufVerkauf);
            b->SetAnteile(anteile);
            b->SetBetrag(cent(anteile.toDouble() * kurs.toDouble()));
            d.anteile += anteile;
        } else {
            b->SetTyp(btKursaenderung);
            b->SetVZweck(QStringLiteral("Kurs ") + papier);
        }
        d.konto->Add(b, d.konto->Waehrung(), true);
    }

    TWelt &m_welt;
    // Reference to the caller's options; FillSyntheticWorld keeps them alive for the whole run.
    const SyntheticWorldOptions &m_o;
    Zufall m_z;
    SyntheticWorld m_w;
    std::vector<KategorieMitUnter> m_ausgaben;
    std::vector<KategorieMitUnter> m_einnahmen;
    KategorieMitUnter m_umbuchung{};
    std::vector<QString> m_empfaenger;
    // Favourite expense index per payee, parallel to m_empfaenger.
    std::vector<size_t> m_empfaengerKategorie;
    std::vector<QString> m_umbuchungsEmpfaenger;
    std::vector<QString> m_zwecke;
    std::vector<QString> m_umbuchungsZwecke;
    // Folder cache keyed by the full slash path.
    std::map<QString, TKontoBaumList *> m_ordner;
    // m_geld and m_geldGewichte share indexes: the i-th weight belongs to the i-th account.
    std::vector<TKonto *> m_geld;
    Gewichtet m_geldGewichte;
    std::vector<DepotZustand> m_depots;
};

} // namespace

// Fills the global world under an update bracket that spans the whole generation, then clears the
// world's changed flag. A std::invalid_argument from the checks propagates, and the bracket is
// still released on the way out.
SyntheticWorld FillSyntheticWorld(const SyntheticWorldOptions &options)
{
    TWelt &welt = Welt();
    TUpdateBracket bracket(welt);
    SyntheticWorld result = Generator(welt, options).run();
    welt.SetChanged(false);
    return result;
}
