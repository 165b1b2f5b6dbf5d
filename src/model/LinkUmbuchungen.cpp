// Pairing of transfer bookings by comparison. The result is the pairing of the plain scan
// "for each transfer i in collection order, link it with the first later unpaired money booking j
// that IstGleicheBuchung accepts", found through a sorted index instead of the quadratic scan.

#include "BuchungenU.h"

#include "BuchungU.h"
#include "EmpfaengerU.h"
#include "KontoU.h"
#include "WaehrungenU.h"
#include "WeltZugriff.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <tuple>

namespace {

struct Kandidat
{
    const TKonto *konto;
    const TKonto *ziel;
    double datum;
    QStringView empfaenger;
    const void *kategorie;
    const void *unterkategorie;
    int64_t betrag;
    int pos;
};

// What a booking j must carry to be the partner of booking i: the same fields seen from the
// other side.
struct Schluessel
{
    const TKonto *konto;
    const TKonto *ziel;
    double datum;
    QStringView empfaenger;
    const void *kategorie;
    const void *unterkategorie;
};

int compareKey(const Kandidat &k, const Schluessel &s)
{
    std::less<const void *> less;
    if (k.konto != s.konto)
        return less(k.konto, s.konto) ? -1 : 1;
    if (k.ziel != s.ziel)
        return less(k.ziel, s.ziel) ? -1 : 1;
    if (k.datum != s.datum)
        return k.datum < s.datum ? -1 : 1;
    if (const int c = k.empfaenger.compare(s.empfaenger))
        return c;
    if (k.kategorie != s.kategorie)
        return less(k.kategorie, s.kategorie) ? -1 : 1;
    if (k.unterkategorie != s.unterkategorie)
        return less(k.unterkategorie, s.unterkategorie) ? -1 : 1;
    return 0;
}

Schluessel keyOf(const Kandidat &k)
{
    return {k.konto, k.ziel, k.datum, k.empfaenger, k.kategorie, k.unterkategorie};
}

bool istKandidat(const TBuchung *b)
{
    return IstKontoBuchung(b) && b->Typ() == btUmbuchung && !b->Link() && b->Konto() && b->ZielKonto()
           && !std::isnan(b->Datum());
}

// Minimum of the still active collection positions over ranges of the sorted candidates.
class MinPosTree
{
public:
    explicit MinPosTree(const std::vector<Kandidat> &kandidaten) : m_n(kandidaten.size()), m_tree(2 * m_n, INT_MAX)
    {
        for (size_t i = 0; i < m_n; ++i)
            m_tree[m_n + i] = kandidaten[i].pos;
        for (size_t i = m_n - 1; i > 0; --i)
            m_tree[i] = std::min(m_tree[2 * i], m_tree[2 * i + 1]);
    }

    void deactivate(size_t i)
    {
        i += m_n;
        m_tree[i] = INT_MAX;
        for (i >>= 1; i > 0; i >>= 1)
            m_tree[i] = std::min(m_tree[2 * i], m_tree[2 * i + 1]);
    }

    int minIn(size_t l, size_t r) const
    {
        int result = INT_MAX;
        for (l += m_n, r += m_n; l < r; l >>= 1, r >>= 1) {
            if (l & 1)
                result = std::min(result, m_tree[l++]);
            if (r & 1)
                result = std::min(result, m_tree[--r]);
        }
        return result;
    }

    bool active(size_t i) const { return m_tree[m_n + i] != INT_MAX; }

private:
    size_t m_n;
    std::vector<int> m_tree;
};

bool positiverFaktor(const TWaehrung *w)
{
    return w && std::isfinite(w->Faktor()) && w->Faktor() > 0;
}

// Is the conversion from `von` into `nach` non-decreasing in the amount?
bool monoton(const TWaehrung *von, const TWaehrung *nach, const TWaehrung *standard)
{
    if (!von || !nach || von == nach)
        return true;
    if (nach == standard)
        return positiverFaktor(von);
    if (von == standard)
        return positiverFaktor(nach);
    return positiverFaktor(von) && positiverFaktor(nach);
}

// The amount that booking i expects for a partner amount a, as a wide number: out of range
// counts as far away, in the direction of the sign.
__int128 erwartet(int64_t a, const TWaehrung *von, const TWaehrung *nach)
{
    const __int128 far = __int128(1) << 100;
    if (a == INT64_MIN)
        return far;
    try {
        return KonvertiereBetrag(Currency::fromRaw(-a), von, nach).raw();
    } catch (const EOverflowError &) {
        return a < 0 ? far : -far;
    }
}

} // namespace

void TBuchungen::linkBySearch()
{
    std::vector<Kandidat> kandidaten;
    for (TBuchung *b : m_slots) {
        if (!istKandidat(b))
            continue;
        kandidaten.push_back({b->Konto(), b->ZielKonto(), b->Datum(),
                              b->EmpfaengerObjekt() ? QStringView(b->EmpfaengerObjekt()->Name()) : QStringView(),
                              b->Kategorie(), b->UnterKategorie(), b->Betrag().raw(), b->FCollectionIndex});
    }
    if (kandidaten.size() < 2)
        return;
    std::sort(kandidaten.begin(), kandidaten.end(), [](const Kandidat &x, const Kandidat &y) {
        if (const int c = compareKey(x, keyOf(y)))
            return c < 0;
        return std::tie(x.betrag, x.pos) < std::tie(y.betrag, y.pos);
    });
    std::vector<int> elementOf(m_slots.size(), -1);
    for (size_t e = 0; e < kandidaten.size(); ++e)
        elementOf[size_t(kandidaten[e].pos)] = int(e);

    MinPosTree tree(kandidaten);
    TWeltListen *welt = TWeltListen::Current();
    const TWaehrung *standard = welt ? welt->Waehrungen().Standard() : nullptr;

    for (size_t p = 0; p < m_slots.size(); ++p) {
        const int self = elementOf[p];
        if (self < 0)
            continue;
        // From here on this position is no partner for any later booking.
        tree.deactivate(size_t(self));
        TBuchung *b = m_slots[p];
        if (b->Link())
            continue;

        const Schluessel key{b->ZielKonto(), b->Konto(),         b->Datum(), kandidaten[size_t(self)].empfaenger,
                             b->Kategorie(), b->UnterKategorie()};
        const auto first = std::partition_point(kandidaten.begin(), kandidaten.end(),
                                                [&](const Kandidat &k) { return compareKey(k, key) < 0; });
        const auto last = std::partition_point(first, kandidaten.end(),
                                               [&](const Kandidat &k) { return compareKey(k, key) == 0; });
        if (first == last)
            continue;

        const TWaehrung *von = b->ZielKonto()->Waehrung();
        const TWaehrung *nach = b->Konto()->Waehrung();
        const __int128 betrag = b->Betrag().raw();
        int partnerPos = INT_MAX;
        if (monoton(von, nach, standard)) {
            // Expected amounts fall as partner amounts rise: the matches form one run.
            const auto lo = std::partition_point(first, last, [&](const Kandidat &k) {
                return erwartet(k.betrag, von, nach) >= betrag + 40;
            });
            const auto hi = std::partition_point(lo, last, [&](const Kandidat &k) {
                return erwartet(k.betrag, von, nach) > betrag - 40;
            });
            if (lo != hi)
                partnerPos = tree.minIn(size_t(lo - kandidaten.begin()), size_t(hi - kandidaten.begin()));
        } else {
            for (auto it = first; it != last; ++it) {
                const size_t e = size_t(it - kandidaten.begin());
                if (tree.active(e) && it->pos < partnerPos && b->IstGleicheBuchung(m_slots[size_t(it->pos)]))
                    partnerPos = it->pos;
            }
        }
        if (partnerPos == INT_MAX)
            continue;
        b->SetLink(m_slots[size_t(partnerPos)]);
        tree.deactivate(size_t(elementOf[size_t(partnerPos)]));
    }
}
