/*
 * Prepares the transactions of a parsed MT940 statement and books them into one money account. The
 * constructor turns each transaction into a row and fills in a suggestion from the rules, from
 * known payees and from own accounts found by the counterparty's number. It then sorts the rows by
 * day, marks rows that are already booked and finds existing counter-bookings to link. The setters
 * let the caller change suggestions, selection and state. PruefeZeile checks one row, and Buchen
 * books every selected row, undoing all of its changes when one fails. Free functions check
 * whether a statement belongs to the account, matches its currency and agrees with its balance.
 */
#include "AuszugUebernahmeU.h"

#include "DoppelteU.h"
#include "ImportSwiftMT940BookingU.h"
#include "core/FormatSettings.h"
#include "model/BuchungU.h"
#include "model/BuchungenU.h"
#include "model/EmpfaengerU.h"
#include "model/KategorienU.h"
#include "model/KontoU.h"
#include "model/SaldenAufschub.h"
#include "model/WaehrungenU.h"
#include "model/WeltZugriff.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

// Days a bank may take between the two sides of an own transfer.
constexpr double UmbuchungsTage = 3;

// "000123" gives "123"; a number made only of zeros gives an empty string.
QString ohneNullen(QStringView nummer)
{
    qsizetype i = 0;
    while (i < nummer.size() && nummer[i] == u'0')
        ++i;
    return nummer.sliced(i).toString();
}

// The keys under which an account number is compared: a German IBAN also as bank code and
// account number, so that either form finds the other.
QStringList kontoSchluessel(const QString &iban, const QString &blz, const QString &ktnr)
{
    QStringList schluessel;
    QString i = iban;
    i.remove(u' ');
    i = i.toUpper();
    // A German IBAN has 22 characters: the country, two check digits, the 8-digit bank code from
    // index 4 and the 10-digit account number from index 12. Example: "DE00 1234 5678 0000 0012
    // 34" gives "12345678/1234". Bank code 12345678 with account number "0001234" gives the same
    // key, and removeDuplicates folds the two into one.
    if (i.size() == 22 && i.startsWith(u"DE"))
        schluessel << i.mid(4, 8) + u'/' + ohneNullen(QStringView(i).sliced(12));
    else if (!i.isEmpty())
        schluessel << i;
    const QString b = blz.trimmed();
    const QString k = ohneNullen(ktnr.trimmed());
    // A bank code without an account number, or the reverse, gives no key.
    if (!b.isEmpty() && !k.isEmpty())
        schluessel << b + u'/' + k;
    schluessel.removeDuplicates();
    return schluessel;
}

QStringList kontoSchluessel(const TKonto &k)
{
    return kontoSchluessel(k.IBAN(), k.BLZ(), k.KtNr());
}

bool alleZiffern(QStringView text)
{
    // Empty text counts as not all digits.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

struct Gegenpartei
{
    QString iban;
    QString blz;
    QString ktnr;
    QString buchungstext; // subfield 00: the bank's posting text
};

Gegenpartei gegenpartei(const TUmsatz &u, const TSepaFelder &sepa)
{
    Gegenpartei g;
    g.iban = sepa.IBAN;
    // Each line starts with its two-digit subfield number, and the rest, trimmed, is its text.
    // Bank code and account number are taken only when they are all digits, and a later line of
    // the same subfield overwrites an earlier one.
    for (const QString &zeile : u.Buchungstext()) {
        const QStringView text = QStringView(zeile).sliced(std::min<qsizetype>(2, zeile.size())).trimmed();
        if (zeile.startsWith(u"00"))
            g.buchungstext = text.toString();
        else if (zeile.startsWith(u"30") && alleZiffern(text))
            g.blz = text.toString();
        else if (zeile.startsWith(u"31") && alleZiffern(text))
            g.ktnr = text.toString();
    }
    return g;
}

// The party a payment is really for or from: a subfield of its own, else the SEPA keywords
// ABWE+ and ABWA+ wherever the purpose holds them (a card payment's shop).
QString abweichenderName(const TUmsatz &u, const TSepaFelder &sepa)
{
    // The first of the three that is non-empty after trimming; empty when none has text.
    for (const QString &name :
         {u.AbweichenderEmpfaenger(), sepa.AbweichenderEmpfaenger, sepa.AbweichenderAuftraggeber}) {
        if (const QString t = name.trimmed(); !t.isEmpty())
            return t;
    }
    return QString();
}

double tag(TDateTime d)
{
    // The whole day of a date value. Every day comparison in this file uses it, so the time of day
    // never matters.
    return std::floor(d);
}

QString betragText(Currency c)
{
    return FormatCurr(QString::fromLatin1(BetragMuster), c, FormatSettings());
}

} // namespace

// Any value not listed gives an empty text.
QString ZustandText(TZeilenZustand AZustand)
{
    switch (AZustand) {
    case TZeilenZustand::Neu: return QStringLiteral("neu");
    case TZeilenZustand::BereitsGebucht: return QStringLiteral("bereits gebucht");
    case TZeilenZustand::BereitsImportiert: return QStringLiteral("bereits importiert");
    case TZeilenZustand::Vorgemerkt: return QStringLiteral("vorgemerkt");
    }
    return QString();
}

TAuszugUebernahme::TAuszugUebernahme(TWeltListen &AWelt, TKonto &AKonto, const TSwiftMT940File &AAuszug,
                                     const TZuordnungsRegeln &ARegeln)
    : m_welt(AWelt), m_konto(AKonto), m_auszug(AAuszug), m_vorschlaege(std::make_unique<TVorschlaege>(AWelt, ARegeln))
{
    // Keys of the other money accounts. If two accounts share a key, the later one stays in the
    // hash.
    QHash<QString, TKonto *> eigeneKonten;
    for (TKonto *k : AWelt.Kontos()) {
        if (k == &AKonto || k->Typ() != ktKonto)
            continue;
        for (const QString &s : kontoSchluessel(*k))
            eigeneKonten.insert(s, k);
    }
    const TUmsatzliste &umsaetze = AAuszug.Umsatzliste();
    m_zeilen.reserve(umsaetze.size());
    for (size_t i = 0; i < umsaetze.size(); ++i) {
        const TUmsatz &u = *umsaetze[i];
        const TSepaFelder sepa = u.Sepa();
        const Gegenpartei g = gegenpartei(u, sepa);
        TAuszugZeile z;
        z.Umsatz = &u;
        z.Position = int(i);
        z.Datum = u.Buchungsdatum();
        z.Valuta = u.Valuta();
        z.Betrag = u.Betrag();
        const QString abweichend = abweichenderName(u, sepa);
        // When the bank gives no name, the deviating party's name is used.
        z.Name = u.SenderEmpfaengerName().trimmed();
        if (z.Name.isEmpty())
            z.Name = abweichend;
        z.Verwendungszweck = (sepa.Verwendungszweck.isEmpty() ? u.Verwendungszweck() : sepa.Verwendungszweck).trimmed();
        // The deviating name is included only where it differs from the row's name.
        z.Posten = {
            z.Name,  abweichend == z.Name ? QString() : abweichend, u.Verwendungszweck(), g.iban, g.buchungstext,
            z.Betrag};
        // The first key that names an own account wins.
        for (const QString &s : kontoSchluessel(g.iban, g.blz, g.ktnr)) {
            if ((z.EigenesKonto = eigeneKonten.value(s)))
                break;
        }
        // The suggestion is made before the state is set, since duplicate and transfer marking
        // read its payee and counter account.
        vorschlagen(z);
        // A pending transaction stays pending even if it was imported before; otherwise the row
        // keeps its initial state.
        if (u.Vorgemerkt())
            z.Zustand = TZeilenZustand::Vorgemerkt;
        else if (u.IsImported())
            z.Zustand = TZeilenZustand::BereitsImportiert;
        m_zeilen.push_back(std::move(z));
    }
    // The sort is stable, so rows of one day keep their statement order; Position keeps each row's
    // index in the statement.
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(),
                     [](const TAuszugZeile &a, const TAuszugZeile &b) { return tag(a.Datum) < tag(b.Datum); });
    // Plain duplicates are marked first; transfer marking then looks only at rows that are still
    // new.
    markiereDoppelte();
    markiereUmbuchungenDoppelt();
    // Each counter account is read once for the amounts its rows look for.
    QHash<const TKonto *, QHash<qint64, std::vector<TBuchung *>>> kandidaten;
    for (const TAuszugZeile &z : m_zeilen) {
        if (z.Vorschlag.Gegenkonto && z.Zustand != TZeilenZustand::Vorgemerkt)
            kandidaten[z.Vorschlag.Gegenkonto].insert((-z.Betrag).raw(), {});
    }
    for (auto it = kandidaten.begin(); it != kandidaten.end(); ++it) {
        for (TBuchung *b : it.key()->EigeneBuchungen()) {
            if (auto gesucht = it->find(b->Betrag().raw()); gesucht != it->end())
                gesucht->push_back(b);
        }
    }
    for (TAuszugZeile &z : m_zeilen) {
        // Only new rows start selected. Partners are assigned in row order, so when two rows want
        // one booking, the row with the earlier day gets it.
        z.Ausgewaehlt = z.Zustand == TZeilenZustand::Neu;
        if (z.Vorschlag.Gegenkonto && z.Zustand != TZeilenZustand::Vorgemerkt)
            z.Partner = suchePartner(z, kandidaten[z.Vorschlag.Gegenkonto][(-z.Betrag).raw()]);
    }
}

// The first matching rule, else what the book learned; the bank's name as the book writes it
// when nothing names a payee, and a transfer to the own account the counterparty's number names.
void TAuszugUebernahme::vorschlagen(TAuszugZeile &AZeile) const
{
    AZeile.Vorschlag = m_vorschlaege->Vorschlag(AZeile.Posten);
    // When the rules give no payee, the book's own spelling of the bank's name is used if Find
    // knows it, else the bank's name itself.
    if (AZeile.Vorschlag.Empfaenger.isEmpty()) {
        const TEmpfaenger *bekannt = m_welt.Empfaengers().Find(AZeile.Name);
        AZeile.Vorschlag.Empfaenger = bekannt ? bekannt->Name() : AZeile.Name;
    }
    // A rule's counter account takes precedence over one found by account number.
    if (!AZeile.Vorschlag.Gegenkonto)
        AZeile.Vorschlag.Gegenkonto = AZeile.EigenesKonto;
}

void TAuszugUebernahme::NeuVorschlagen()
{
    for (TAuszugZeile &z : m_zeilen) {
        // Rows the user edited and rows already imported keep their suggestion.
        if (z.Bearbeitet || z.Zustand == TZeilenZustand::BereitsImportiert)
            continue;
        const TKonto *gegen = z.Vorschlag.Gegenkonto;
        vorschlagen(z);
        // The partner is searched for again only when the counter account changed, and never for
        // pending rows.
        if (z.Vorschlag.Gegenkonto != gegen && z.Zustand != TZeilenZustand::Vorgemerkt)
            partnerNeuSuchen(z);
    }
}

void TAuszugUebernahme::partnerNeuSuchen(TAuszugZeile &AZeile) const
{
    AZeile.Partner = nullptr;
    // Searches all of the counter account's bookings; suchePartner checks amount and date itself.
    if (AZeile.Vorschlag.Gegenkonto)
        AZeile.Partner = suchePartner(AZeile, AZeile.Vorschlag.Gegenkonto->EigeneBuchungen());
}

// The duplicate rule, with the bank's texts and with the texts this import books, so that a
// statement taken over twice is found either way.
void TAuszugUebernahme::markiereDoppelte()
{
    std::vector<size_t> zeilen;
    std::vector<TVergleichsPosten> bankTexte;
    std::vector<TVergleichsPosten> gebuchteTexte;
    for (size_t i = 0; i < m_zeilen.size(); ++i) {
        const TAuszugZeile &z = m_zeilen[i];
        if (z.Zustand != TZeilenZustand::Neu)
            continue;
        zeilen.push_back(i);
        // One set holds the bank's name and raw purpose, the other the suggested payee and the
        // purpose that would be booked. Index j in both results maps back to row zeilen[j].
        bankTexte.push_back({z.Datum, z.Betrag, z.Name, z.Umsatz->Verwendungszweck()});
        gebuchteTexte.push_back({z.Datum, z.Betrag, z.Vorschlag.Empfaenger, z.Verwendungszweck});
    }
    const std::vector<bool> nachBank = BereitsGebucht(bankTexte, m_konto);
    const std::vector<bool> nachBuchung = BereitsGebucht(gebuchteTexte, m_konto);
    for (size_t j = 0; j < zeilen.size(); ++j) {
        if (nachBank[j] || nachBuchung[j])
            m_zeilen[zeilen[j]].Zustand = TZeilenZustand::BereitsGebucht;
    }
}

// A transfer taken over from the other account's statement has left its counter-booking here
// already: same amount, that account as target, a few days apart.
void TAuszugUebernahme::markiereUmbuchungenDoppelt()
{
    // Transfers out of this account that have a target, keyed by raw amount. A row with the same
    // amount and the same target within three days is taken as the statement line of such a
    // transfer.
    std::multimap<qint64, const TBuchung *> umbuchungen;
    for (const TBuchung *b : m_konto.EigeneBuchungen()) {
        if (b->Typ() == btUmbuchung && b->ZielKonto())
            umbuchungen.emplace(b->Betrag().raw(), b);
    }
    if (umbuchungen.empty())
        return;
    // Each existing transfer accounts for one row only: with two rows of the same amount to the
    // same account and one transfer, only the earlier row is marked.
    QSet<const TBuchung *> vergeben;
    for (TAuszugZeile &z : m_zeilen) {
        if (z.Zustand != TZeilenZustand::Neu || !z.Vorschlag.Gegenkonto)
            continue;
        const auto [von, bis] = umbuchungen.equal_range(z.Betrag.raw());
        for (auto it = von; it != bis; ++it) {
            const TBuchung *b = it->second;
            if (b->ZielKonto() == z.Vorschlag.Gegenkonto && std::abs(tag(b->Datum()) - tag(z.Datum)) <= UmbuchungsTage
                && !vergeben.contains(b)) {
                vergeben.insert(b);
                z.Zustand = TZeilenZustand::BereitsGebucht;
                break;
            }
        }
    }
}

// The nearest unlinked booking of the counter account with the opposite amount within a few
// days that no other row has taken: an incoming or outgoing, or a transfer back to this account.
TBuchung *TAuszugUebernahme::suchePartner(const TAuszugZeile &AZeile, const std::vector<TBuchung *> &AKandidaten) const
{
    TKonto *gegen = AZeile.Vorschlag.Gegenkonto;
    // With no counter account, or one in another currency, there is no partner.
    if (!gegen || gegen->Waehrung() != m_konto.Waehrung())
        return nullptr;
    QSet<const TBuchung *> vergeben;
    // Collects the bookings other rows have taken; this row's own partner stays available to it.
    for (const TAuszugZeile &z : m_zeilen) {
        if (z.Partner && &z != &AZeile)
            vergeben.insert(z.Partner);
    }
    TBuchung *best = nullptr;
    // The start value is one day beyond the limit, so a candidate up to three days away qualifies.
    // A candidate must be strictly nearer to replace the best, so of two at the same distance the
    // first in the list stays. Example: candidates 2 days and 1 day away give the one at 1 day.
    double abstand = UmbuchungsTage + 1;
    for (TBuchung *b : AKandidaten) {
        const double d = std::abs(tag(b->Datum()) - tag(AZeile.Datum));
        if (d >= abstand || b->Link() || !IstKontoBuchung(b) || b->Betrag() != -AZeile.Betrag || vergeben.contains(b))
            continue;
        // Only an incoming or outgoing booking, or a transfer whose target is this account, can
        // become the counterpart.
        if (b->Typ() == btAusEingang || (b->Typ() == btUmbuchung && b->ZielKonto() == &m_konto)) {
            best = b;
            abstand = d;
        }
    }
    return best;
}

void TAuszugUebernahme::pruefeIndex(int AZeile) const
{
    // An out-of-range index throws EListError, as a list access would.
    if (AZeile < 0 || AZeile >= int(m_zeilen.size()))
        throw EListError::indexError(AZeile);
}

void TAuszugUebernahme::SetVorschlag(int AZeile, const TVorschlag &AVorschlag)
{
    pruefeIndex(AZeile);
    TAuszugZeile &z = m_zeilen[size_t(AZeile)];
    const bool neuesGegenkonto = z.Vorschlag.Gegenkonto != AVorschlag.Gegenkonto;
    z.Vorschlag = AVorschlag;
    // Marks the row as edited, so NeuVorschlagen leaves it alone.
    z.Bearbeitet = true;
    if (neuesGegenkonto)
        partnerNeuSuchen(z);
}

void TAuszugUebernahme::SetAusgewaehlt(int AZeile, bool AWert)
{
    pruefeIndex(AZeile);
    m_zeilen[size_t(AZeile)].Ausgewaehlt = AWert;
}

void TAuszugUebernahme::SetBereitsImportiert(int AZeile, bool AWert)
{
    pruefeIndex(AZeile);
    TAuszugZeile &z = m_zeilen[size_t(AZeile)];
    // A pending row keeps its state. Passing false only returns an imported row to new; a row
    // marked as already booked stays that way.
    if (z.Zustand == TZeilenZustand::Vorgemerkt)
        return;
    if (AWert)
        z.Zustand = TZeilenZustand::BereitsImportiert;
    else if (z.Zustand == TZeilenZustand::BereitsImportiert)
        z.Zustand = TZeilenZustand::Neu;
}

QString TAuszugUebernahme::PruefeZeile(int AZeile) const
{
    // Checks run in a fixed order and the first failing message is returned; an empty text means
    // the row can be booked.
    pruefeIndex(AZeile);
    const TAuszugZeile &z = m_zeilen[size_t(AZeile)];
    if (m_konto.Typ() != ktKonto)
        return QStringLiteral("Ein Kontoauszug kann nur in ein Geldkonto übernommen werden.");
    if (z.Zustand == TZeilenZustand::Vorgemerkt)
        return QStringLiteral("Eine vorgemerkte Buchung kann noch nicht gebucht werden.");
    if (z.Betrag.raw() == 0)
        return QStringLiteral("Sie müssen alle Werte eingeben!");
    // A zero date counts as missing.
    if (z.Datum == 0)
        return QStringLiteral("Sie müssen ein gültiges Datum eingeben!");
    const TVorschlag &v = z.Vorschlag;
    if (!v.Unterkategorie.trimmed().isEmpty() && v.Kategorie.trimmed().isEmpty())
        return QStringLiteral("Sie müssen zuerst eine Kategorie angeben!");
    if (TKonto *gegen = v.Gegenkonto) {
        // The counter account must still be one of the world's accounts.
        if (m_welt.Kontos().IndexOf(gegen) < 0)
            return QStringLiteral("Sie müssen ein Zielkonto angeben!");
        if (gegen == &m_konto)
            return QStringLiteral("Eine Umbuchung braucht ein anderes Konto als Zielkonto.");
        if (gegen->Typ() != m_konto.Typ())
            return QStringLiteral("Das Zielkonto muss den gleichen Typ\rwie das aktuelle Konto haben!");
        // The partner chosen earlier must still be unlinked and must still belong to the counter
        // account.
        if (z.Partner && (z.Partner->Link() || !gegen->Contains(z.Partner)))
            return QStringLiteral("Die Gegenbuchung im Konto %1 ist inzwischen anders verbunden.").arg(gegen->Name());
    }
    return QString();
}

// What booking has changed, to undo it when a later row fails.
struct TAuszugUebernahme::Aenderungen
{
    // The partner's kind and target from before it was turned into a transfer.
    struct Partnerstand
    {
        TBuchung *buchung;
        TBuchTyp typ;
        TKonto *ziel;
    };
    std::vector<TBuchung *> neu; // new bookings, counter-bookings included
    std::vector<Partnerstand> partner;
    std::vector<TUnterkategorie *> neueUnterkategorien;
    // Counts taken at the start. Undo deletes from the end down to these counts, which relies on
    // new categories and payees being appended after existing ones.
    int kategorien = 0;
    int empfaenger = 0;
    // Changed flags of categories, payees, bookings and accounts, in that order, restored on undo.
    bool geaendert[4] = {};

    explicit Aenderungen(TWeltListen &welt)
        : kategorien(welt.Kategorien().Count()),
          empfaenger(welt.Empfaengers().Count()), geaendert{welt.Kategorien().Changed(), welt.Empfaengers().Changed(),
                                                            welt.Buchungen().Changed(), welt.Kontos().Changed()}
    {
    }

    void zuruecknehmen(TWeltListen &welt)
    {
        // Newest first, so a counter-booking is deleted before the booking it was made for.
        for (auto it = neu.rbegin(); it != neu.rend(); ++it)
            (*it)->Delete();
        for (const Partnerstand &p : partner) {
            p.buchung->SetLink(nullptr);
            p.buchung->SetTyp(p.typ);
            p.buchung->SetZielKonto(p.ziel);
        }
        // Only subcategories added to categories that existed before; those of new categories go
        // away with their category.
        for (TUnterkategorie *u : neueUnterkategorien)
            u->Parent()->UnterKategorien().Remove(u);
        while (welt.Kategorien().Count() > kategorien)
            welt.Kategorien().Delete(welt.Kategorien().Count() - 1);
        while (welt.Empfaengers().Count() > empfaenger)
            welt.Empfaengers().Delete(welt.Empfaengers().Count() - 1);
        welt.Kategorien().SetChanged(geaendert[0]);
        welt.Empfaengers().SetChanged(geaendert[1]);
        welt.Buchungen().SetChanged(geaendert[2]);
        welt.Kontos().SetChanged(geaendert[3]);
    }
};

TBuchungsFehler TAuszugUebernahme::Buchen()
{
    // Every selected row is checked before anything is booked. The first failing row is reported,
    // and nothing changes.
    for (size_t i = 0; i < m_zeilen.size(); ++i) {
        if (!m_zeilen[i].Ausgewaehlt)
            continue;
        const QString grund = PruefeZeile(int(i));
        if (!grund.isEmpty())
            return {int(i), grund};
    }
    // The balances before booking, to find the row of an overflow.
    QHash<const TKonto *, Currency> bestand{{&m_konto, m_konto.Bestand()}};
    for (const TAuszugZeile &z : m_zeilen) {
        if (z.Ausgewaehlt && z.Vorschlag.Gegenkonto)
            bestand.insert(z.Vorschlag.Gegenkonto, z.Vorschlag.Gegenkonto->Bestand());
    }
    Aenderungen aenderungen(m_welt);
    {
        // The balances are recomputed once at the end, after a failure from the old bookings.
        TSaldenAufschub aufschub;
        aufschub.Vormerken(&m_konto);
        size_t i = 0;
        try {
            for (; i < m_zeilen.size(); ++i) {
                TAuszugZeile &z = m_zeilen[i];
                if (!z.Ausgewaehlt)
                    continue;
                aufschub.Vormerken(z.Vorschlag.Gegenkonto);
                bucheZeile(z, aenderungen);
            }
            aufschub.Berechnen();
        } catch (const EVuskError &e) {
            aenderungen.zuruecknehmen(m_welt);
            // A throw while booking a row reports that row. A throw from Berechnen leaves i at the
            // end, and the row is then found by replaying the amounts.
            return {i < m_zeilen.size() ? int(i) : ueberlaufZeile(std::move(bestand)), e.message()};
        }
    }
    // Booked rows become imported and unselected, and drop their partner.
    for (TAuszugZeile &z : m_zeilen) {
        if (z.Ausgewaehlt) {
            z.Ausgewaehlt = false;
            z.Zustand = TZeilenZustand::BereitsImportiert;
            z.Partner = nullptr;
        }
    }
    // The category list is refreshed only when categories or subcategories were added.
    if (m_welt.Kategorien().Count() != aenderungen.kategorien || !aenderungen.neueUnterkategorien.empty())
        m_welt.Kategorien().Refresh();
    return {};
}

// The first checked row after which an account's balance leaves the range of amounts, taken in
// the rows' order from the balances before booking; the last checked row when only a running
// balance in between overflowed.
int TAuszugUebernahme::ueberlaufZeile(QHash<const TKonto *, Currency> bestand) const
{
    int letzte = -1;
    for (size_t i = 0; i < m_zeilen.size(); ++i) {
        const TAuszugZeile &z = m_zeilen[i];
        if (!z.Ausgewaehlt)
            continue;
        letzte = int(i);
        // Each row moves this account by its amount and the counter account by the opposite
        // amount. Currency's += throws EOverflowError on overflow, which ends the search. Example:
        // if the balances stay in range after rows 0 and 2 but leave it after row 5, the result is
        // 5.
        const std::pair<const TKonto *, Currency> seiten[] = {{&m_konto, z.Betrag},
                                                              {z.Vorschlag.Gegenkonto, -z.Betrag}};
        for (const auto &[konto, betrag] : seiten) {
            if (!konto)
                continue;
            try {
                bestand[konto] += betrag;
            } catch (const EOverflowError &) {
                return letzte;
            }
        }
    }
    return letzte;
}

// The model operations of the booking editor's save of a new incoming, outgoing or transfer.
void TAuszugUebernahme::bucheZeile(TAuszugZeile &AZeile, Aenderungen &AAenderungen)
{
    const TVorschlag &v = AZeile.Vorschlag;
    TKonto *gegen = v.Gegenkonto;
    auto b = std::make_unique<TKontoBuchung>();
    // A counter account makes the booking a transfer; without one it is an incoming or outgoing
    // booking.
    b->SetTyp(gegen ? btUmbuchung : btAusEingang);
    b->SetBetrag(AZeile.Betrag);
    if (gegen)
        b->SetZielKonto(gegen);
    TKategorienList &kategorien = m_welt.Kategorien();
    TKategorie *kategorie = nullptr;
    if (const QString name = v.Kategorie.trimmed(); !name.isEmpty())
        kategorie = kategorien.Add(name);
    b->SetKategorie(kategorie);
    if (const QString name = v.Unterkategorie.trimmed(); kategorie && !name.isEmpty()) {
        TUnterkategorie *unter = kategorie->UnterKategorien().Find(name);
        if (!unter) {
            unter = kategorie->UnterKategorien().Add(name);
            // A new subcategory of a category that already existed is recorded for undo; one under
            // a new category goes away when that category is deleted.
            if (kategorien.IndexOf(kategorie) < AAenderungen.kategorien)
                AAenderungen.neueUnterkategorien.push_back(unter);
        }
        b->SetUnterKategorie(unter);
    }
    if (const QString name = v.Empfaenger.trimmed(); !name.isEmpty())
        b->SetEmpfaenger(name);
    b->SetVZweck(AZeile.Verwendungszweck);
    b->SetDatum(AZeile.Datum);
    // Booked into this account in the account's own currency.
    m_konto.Add(b.get(), m_konto.Waehrung(), true);
    // After Add the booking belongs to the world, so the unique_ptr gives it up.
    TBuchung *neu = b.release(); // now the world's
    AAenderungen.neu.push_back(neu);
    if (!gegen)
        return;
    // An existing counterpart is turned into a transfer to this account and linked to the new
    // booking. Its former kind and target are recorded first, so undo can restore them.
    if (TBuchung *partner = AZeile.Partner) {
        AAenderungen.partner.push_back({partner, partner->Typ(), partner->ZielKonto()});
        partner->SetTyp(btUmbuchung);
        partner->SetZielKonto(&m_konto);
        neu->SetLink(partner);
        return;
    }
    auto g = std::make_unique<TKontoBuchung>();
    // Otherwise a new counter-booking is made in the counter account and recorded for undo.
    g->AssignGegenBuchung(neu, gegen);
    AAenderungen.neu.push_back(g.release());
}

QString AuszugFremdesKonto(const TSwiftMT940File &AAuszug, const TKonto &AKonto, TWeltListen &AWelt)
{
    // An empty text means no objection: the statement has no account designation, one side has no
    // key, or the two share a key. Otherwise the message names the own account that holds one of
    // the statement's keys, or else only the statement's number.
    const TKontobezeichnung *k = AAuszug.Kontobezeichnung();
    if (!k)
        return QString();
    const QStringList auszug = kontoSchluessel(k->IBAN(), k->BLZ(), k->Kontonummer());
    const QStringList konto = kontoSchluessel(AKonto);
    if (auszug.isEmpty() || konto.isEmpty())
        return QString();
    for (const QString &s : auszug) {
        if (konto.contains(s))
            return QString();
    }
    const QString nummer = !k->IBAN().isEmpty() ? k->IBAN() : k->BLZ() + u'/' + k->Kontonummer();
    for (const TKonto *anderes : AWelt.Kontos()) {
        for (const QString &s : kontoSchluessel(*anderes)) {
            if (auszug.contains(s))
                return QStringLiteral("Der Kontoauszug gehört zum Konto \"%1\" (%2), nicht zu \"%3\".")
                    .arg(anderes->Name(), nummer, AKonto.Name());
        }
    }
    return QStringLiteral("Der Kontoauszug gehört zum Konto %1, nicht zu \"%2\".").arg(nummer, AKonto.Name());
}

QString AuszugFremdeWaehrung(const TSwiftMT940File &AAuszug, const TKonto &AKonto)
{
    // The closing balance's currency is preferred. The result is empty when either currency is
    // unknown or the codes match ignoring case.
    const TSaldo *saldo = AAuszug.SchlussSaldo() ? AAuszug.SchlussSaldo() : AAuszug.AnfangsSaldo();
    if (!saldo || saldo->Waehrung().isEmpty() || !AKonto.Waehrung())
        return QString();
    const QString kuerzel = AKonto.Waehrung()->Kuerzel();
    if (kuerzel.isEmpty() || kuerzel.compare(saldo->Waehrung(), Qt::CaseInsensitive) == 0)
        return QString();
    return QStringLiteral("Der Kontoauszug ist in %1 geführt, das Konto \"%2\" in %3.")
        .arg(saldo->Waehrung(), AKonto.Name(), kuerzel);
}

QString BestandAbgleich(const TSwiftMT940File &AAuszug, const TKonto &AKonto)
{
    const TSaldo *schluss = AAuszug.SchlussSaldo();
    if (!schluss)
        return QStringLiteral("Der Auszug enthält keinen Schlusssaldo; der Bestand wurde nicht abgeglichen.");
    // The account's movements per day.
    std::map<double, Currency> tage;
    for (const TBuchung *b : AKonto.EigeneBuchungen()) {
        if (IstKontoBuchung(b))
            tage[tag(b->Datum())] += static_cast<const TKontoBuchung *>(b)->SaldoBetrag();
    }
    // The balance at the end of day bis, summed from the account's first booking.
    const auto bestandBis = [&](double bis) {
        Currency summe;
        for (auto it = tage.begin(); it != tage.end() && it->first <= bis; ++it)
            summe += it->second;
        return summe;
    };
    // Example: bookings summing to 1000.00 by the closing day, against a closing balance of
    // 950.00, give a difference of 50.00, which is reported without its sign.
    const Currency differenz = bestandBis(tag(schluss->Buchungsdatum())) - schluss->Betrag();
    if (differenz.raw() == 0)
        return QStringLiteral("Der Bestand stimmt mit dem Kontoauszug überein.");
    // The statement's currency code, or the account's code when the statement gives none and the
    // account has a currency.
    const QString kuerzel = !schluss->Waehrung().isEmpty() || !AKonto.Waehrung() ? schluss->Waehrung()
                                                                                 : AKonto.Waehrung()->Kuerzel();
    QString text = QStringLiteral("Der Bestand weicht um %1 %2 vom Schlusssaldo des Auszugs ab.")
                       .arg(betragText(differenz.abs()), kuerzel);
    const TSaldo *anfang = AAuszug.AnfangsSaldo();
    if (!anfang)
        return text;
    // The bank's balance at the end of each day against the account's.
    std::map<double, Currency> bank{{tag(anfang->Buchungsdatum()), anfang->Betrag()}};
    for (const auto &u : AAuszug.Umsatzliste())
        bank[tag(u->Buchungsdatum())] = u->Saldo();
    bank[tag(schluss->Buchungsdatum())] = schluss->Betrag();
    // Starts from the account's balance on the bank's first day, then adds each later day's
    // movement up to each bank day. The first day on which the two balances differ is reported.
    Currency eigen = bestandBis(bank.begin()->first);
    auto bewegung = tage.upper_bound(bank.begin()->first);
    for (const auto &[t, saldo] : bank) {
        for (; bewegung != tage.end() && bewegung->first <= t; ++bewegung)
            eigen += bewegung->second;
        if (eigen != saldo) {
            text +=
                QStringLiteral(" Die Salden laufen ab dem %1 auseinander.").arg(FormatListDate(t, FormatSettings()));
            break;
        }
    }
    return text;
}
