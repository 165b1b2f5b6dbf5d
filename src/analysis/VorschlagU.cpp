#include "VorschlagU.h"

#include "WoerterU.h"
#include "model/BuchungU.h"
#include "model/EmpfaengerU.h"
#include "model/KategorienU.h"
#include "model/KontoU.h"
#include "model/WeltZugriff.h"

#include <algorithm>
#include <cmath>

namespace {

// The direction as a word of its own: outgoings and incomings of one shop rarely share a category.
constexpr uint64_t RichtungsWort[2] = {0x9e3779b97f4a7c15ULL, 0xc2b2ae3d27d4eb4fULL};

} // namespace

int TGelerntesWissen::WortIndex::finde(uint64_t h) const
{
    if (m_schluessel.empty())
        return -1;
    h = h ? h : 1;
    const size_t maske = m_schluessel.size() - 1;
    for (size_t i = h & maske;; i = (i + 1) & maske) {
        if (m_schluessel[i] == h)
            return m_wert[i];
        if (m_schluessel[i] == 0)
            return -1;
    }
}

int TGelerntesWissen::WortIndex::findeOderNeu(uint64_t h, int neu)
{
    if ((m_anzahl + 1) * 2 > m_schluessel.size())
        wachse();
    h = h ? h : 1;
    const size_t maske = m_schluessel.size() - 1;
    for (size_t i = h & maske;; i = (i + 1) & maske) {
        if (m_schluessel[i] == h)
            return m_wert[i];
        if (m_schluessel[i] == 0) {
            m_schluessel[i] = h;
            m_wert[i] = neu;
            ++m_anzahl;
            return neu;
        }
    }
}

void TGelerntesWissen::WortIndex::wachse()
{
    std::vector<uint64_t> alteSchluessel(std::max<size_t>(1024, m_schluessel.size() * 2), 0);
    std::vector<int> alteWerte(alteSchluessel.size(), 0);
    std::swap(alteSchluessel, m_schluessel);
    std::swap(alteWerte, m_wert);
    const size_t maske = m_schluessel.size() - 1;
    for (size_t j = 0; j < alteSchluessel.size(); ++j) {
        if (alteSchluessel[j] == 0)
            continue;
        size_t i = alteSchluessel[j] & maske;
        while (m_schluessel[i] != 0)
            i = (i + 1) & maske;
        m_schluessel[i] = alteSchluessel[j];
        m_wert[i] = alteWerte[j];
    }
}

QString TGelerntesWissen::Empfaengerwissen::name() const
{
    const auto best = std::max_element(namen.begin(), namen.end(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    return best == namen.end() ? QString() : best->first;
}

TGelerntesWissen::TGelerntesWissen(TWeltListen &AWelt, TDateTime bis)
{
    QHash<const TEmpfaenger *, Buchungsempfaenger> bekannt;
    for (const TKonto *konto : AWelt.Kontos()) {
        if (konto->Typ() != ktKonto)
            continue;
        for (const TBuchung *b : konto->EigeneBuchungen()) {
            if ((bis != 0 && b->Datum() >= bis) || (b->Typ() != btAusEingang && b->Typ() != btUmbuchung))
                continue;
            ++m_buchungen;
            const bool eingang = b->Betrag().raw() > 0;
            const int k = b->Kategorie() ? klasse(b->Kategorie(), b->UnterKategorie()) : -1;
            if (const TEmpfaenger *e = b->EmpfaengerObjekt()) {
                auto it = bekannt.find(e);
                if (it == bekannt.end()) {
                    Buchungsempfaenger neu{empfaengerwissen(NormalerEmpfaengerName(e->Name())), 0, {}};
                    auto &namen = m_empfaenger[size_t(neu.wissen)].namen;
                    neu.name = int(namen.size());
                    namen.emplace_back(e->Name(), 0);
                    FuerJedesWort(e->Name(), [&](uint64_t h) { neu.woerter.push_back(wort(h)); });
                    it = bekannt.insert(e, std::move(neu));
                }
                Empfaengerwissen &wissen = m_empfaenger[size_t(it->wissen)];
                ++wissen.namen[size_t(it->name)].second;
                if (k >= 0) {
                    zaehle(wissen.klassen[eingang], k);
                    for (const int w : it->woerter)
                        lerneWort(w, k);
                }
            }
            if (k < 0)
                continue;
            ++m_klassenBuchungen[size_t(k)];
            lerneWort(wort(RichtungsWort[eingang]), k);
            FuerJedesWort(b->VZweck(), [&](uint64_t h) { lerneWort(wort(h), k); });
        }
    }
}

int TGelerntesWissen::klasse(TKategorie *k, TUnterkategorie *u)
{
    const auto schluessel = qMakePair(k, u);
    const auto it = m_klassenIndex.constFind(schluessel);
    if (it != m_klassenIndex.cend())
        return it.value();
    const int neu = int(m_klassen.size());
    m_klassen.push_back({k, u});
    m_klassenWoerter.push_back(0);
    m_klassenBuchungen.push_back(0);
    m_klassenIndex.insert(schluessel, neu);
    return neu;
}

int TGelerntesWissen::empfaengerwissen(const QString &normal)
{
    const auto it = m_empfaengerIndex.constFind(normal);
    if (it != m_empfaengerIndex.cend())
        return it.value();
    m_empfaenger.emplace_back();
    const int neu = int(m_empfaenger.size()) - 1;
    m_empfaengerIndex.insert(normal, neu);
    return neu;
}

int TGelerntesWissen::wort(uint64_t h)
{
    const int w = m_wortIndex.findeOderNeu(h, int(m_wortKlassen.size()));
    if (size_t(w) == m_wortKlassen.size())
        m_wortKlassen.emplace_back();
    return w;
}

void TGelerntesWissen::lerneWort(int w, int klasse)
{
    zaehle(m_wortKlassen[size_t(w)], klasse);
    ++m_klassenWoerter[size_t(klasse)];
}

// Frequent classes move to the front, so that counting a common word seldom walks far.
void TGelerntesWissen::zaehle(std::vector<Haeufigkeit> &liste, int klasse, int anzahl)
{
    for (size_t i = 0; i < liste.size(); ++i) {
        if (liste[i].klasse == klasse) {
            liste[i].anzahl += anzahl;
            if (i > 0 && liste[i].anzahl > liste[i - 1].anzahl)
                std::swap(liste[i], liste[i - 1]);
            return;
        }
    }
    liste.push_back({klasse, anzahl});
}

void TGelerntesWissen::setzeKlasse(int k, double sicherheit, TVorschlag &v) const
{
    const Klasse &klasse = m_klassen[size_t(k)];
    v.Herkunft = THerkunft::Gelernt;
    v.Sicherheit = sicherheit;
    v.Kategorie = klasse.kategorie->Name();
    v.Unterkategorie = klasse.unter ? klasse.unter->Name() : QString();
}

// The category the payee's bookings of this direction carry most, with a confidence that grows
// with the number of bookings: (used + 1) / (all + 2).
bool TGelerntesWissen::nachEmpfaenger(const Empfaengerwissen &e, bool eingang, TVorschlag &v) const
{
    const std::vector<Haeufigkeit> &liste = e.klassen[eingang];
    if (liste.empty())
        return false;
    int summe = 0;
    const Haeufigkeit *best = &liste.front();
    for (const Haeufigkeit &h : liste) {
        summe += h.anzahl;
        if (h.anzahl > best->anzahl)
            best = &h;
    }
    const double sicherheit = double(best->anzahl + 1) / double(summe + 2);
    if (sicherheit < MindestSicherheit)
        return false;
    setzeKlasse(best->klasse, sicherheit, v);
    return true;
}

// Multinomial naive Bayes with add-one smoothing over the known words of payee and purpose and
// the direction; the confidence is the posterior of the best class.
bool TGelerntesWissen::nachWoertern(const TRegelPosten &APosten, TVorschlag &v) const
{
    const size_t klassen = m_klassen.size();
    if (klassen == 0)
        return false;
    std::vector<int> woerter;
    const auto bekannt = [&](uint64_t h) {
        if (const int w = m_wortIndex.finde(h); w >= 0)
            woerter.push_back(w);
    };
    FuerJedesWort(APosten.Empfaenger, bekannt);
    FuerJedesWort(APosten.AbweichenderName, bekannt);
    FuerJedesWort(APosten.Verwendungszweck, bekannt);
    if (woerter.empty())
        return false;
    bekannt(RichtungsWort[APosten.Betrag.raw() > 0]);
    const double vokabular = double(m_wortKlassen.size());
    std::vector<double> punkte(klassen);
    for (size_t k = 0; k < klassen; ++k) {
        const double prior = std::log(double(m_klassenBuchungen[k] + 1) / double(m_buchungen + int(klassen)));
        punkte[k] = prior - double(woerter.size()) * std::log(double(m_klassenWoerter[k]) + vokabular);
    }
    for (const int w : woerter) {
        for (const Haeufigkeit &h : m_wortKlassen[size_t(w)])
            punkte[size_t(h.klasse)] += std::log(double(h.anzahl) + 1.0);
    }
    const size_t best = size_t(std::max_element(punkte.begin(), punkte.end()) - punkte.begin());
    double summe = 0;
    for (const double p : punkte)
        summe += std::exp(p - punkte[best]);
    const double sicherheit = 1.0 / summe;
    if (sicherheit < MindestSicherheit)
        return false;
    setzeKlasse(int(best), sicherheit, v);
    return true;
}

TVorschlag TGelerntesWissen::Vorschlag(const TRegelPosten &APosten) const
{
    TVorschlag v;
    const bool eingang = APosten.Betrag.raw() > 0;
    // The bank's name first, else the party the payment is really for (a card payment's shop).
    for (const QString *name : {&APosten.Empfaenger, &APosten.AbweichenderName}) {
        const auto it = m_empfaengerIndex.constFind(NormalerEmpfaengerName(*name));
        if (name->isEmpty() || it == m_empfaengerIndex.cend())
            continue;
        const Empfaengerwissen &e = m_empfaenger[size_t(it.value())];
        v.Empfaenger = e.name();
        if (nachEmpfaenger(e, eingang, v))
            return v;
        break;
    }
    nachWoertern(APosten, v);
    return v;
}

TVorschlaege::TVorschlaege(TWeltListen &AWelt, const TZuordnungsRegeln &ARegeln, TDateTime ALernenBis)
    : m_welt(AWelt), m_regeln(ARegeln), m_wissen(AWelt, ALernenBis)
{
}

TVorschlag TVorschlaege::Vorschlag(const TRegelPosten &APosten) const
{
    const int treffer = m_regeln.Treffer(APosten);
    if (treffer < 0)
        return m_wissen.Vorschlag(APosten);
    const TZuordnungsRegel &regel = m_regeln.Items(treffer);
    // What the rule leaves open is taken from the book, under the payee the rule gives.
    TRegelPosten umbenannt = APosten;
    if (!regel.Empfaenger.isEmpty()) {
        umbenannt.Empfaenger = regel.Empfaenger;
        umbenannt.AbweichenderName.clear();
    }
    const TVorschlag gelernt = m_wissen.Vorschlag(umbenannt);
    TVorschlag v;
    v.Herkunft = THerkunft::Regel;
    v.Sicherheit = 1;
    v.Empfaenger = !regel.Empfaenger.isEmpty() ? regel.Empfaenger : gelernt.Empfaenger;
    if (!regel.Kategorie.isEmpty()) {
        v.Kategorie = regel.Kategorie;
        v.Unterkategorie = regel.Unterkategorie;
    } else if (regel.Gegenkonto.isEmpty()) {
        v.Kategorie = gelernt.Kategorie;
        v.Unterkategorie = gelernt.Unterkategorie;
    }
    if (!regel.Gegenkonto.isEmpty()) {
        TKonto *konto = m_welt.Kontos().Find(regel.Gegenkonto, false);
        if (konto && konto->Typ() == ktKonto)
            v.Gegenkonto = konto;
    }
    return v;
}
