#include "AuswertungU.h"

#include "BuchungsLaufU.h"
#include "MonatU.h"
#include "core/Collation.h"
#include "model/BuchungU.h"
#include "model/KategorienU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"

#include <algorithm>
#include <functional>

namespace {

// What the rows of one kind gather: this year's months and the previous year's sum.
struct Sammlung
{
    TMonatsWerte monate{};
    bool diesesJahr = false;
    Currency vorjahr;
    bool imVorjahr = false;
};

Currency summeDer(const TMonatsWerte &monate)
{
    Currency summe;
    for (const Currency wert : monate)
        summe += wert;
    return summe;
}

void addiere(TMonatsWerte &summe, const TMonatsWerte &werte)
{
    for (size_t i = 0; i < summe.size(); ++i)
        summe[i] += werte[i];
}

TAuswertungsZeile zeile(TZeilenArt art, const QString &kategorie, const QString &unterkategorie, const Sammlung &s)
{
    TAuswertungsZeile z;
    z.Schluessel.Art = art;
    z.Kategorie = kategorie;
    z.Unterkategorie = unterkategorie;
    z.Monate = s.monate;
    z.Summe = summeDer(s.monate);
    z.Mittel = MonatsMittel(z.Summe);
    z.Vorjahr = s.vorjahr;
    z.Differenz = z.Summe - z.Vorjahr;
    return z;
}

// A row whose months are the sum of rows.
TAuswertungsZeile summenZeile(TZeilenArt art, const QString &text, const std::vector<const TAuswertungsZeile *> &zeilen)
{
    Sammlung s;
    for (const TAuswertungsZeile *z : zeilen) {
        addiere(s.monate, z->Monate);
        s.vorjahr += z->Vorjahr;
    }
    return zeile(art, text, QString(), s);
}

std::vector<const TAuswertungsZeile *> kategorieZeilen(const std::vector<TAuswertungsZeile> &block)
{
    std::vector<const TAuswertungsZeile *> result;
    for (const TAuswertungsZeile &z : block) {
        if (z.Schluessel.Art != TZeilenArt::Unterkategorie)
            result.push_back(&z);
    }
    return result;
}

// Entries of a map sorted by the names of their keys; the entry without a key last.
template<class Schluessel>
std::vector<Schluessel> nachNamen(const std::map<Schluessel, Sammlung> &map,
                                  const std::function<QString(Schluessel)> &name)
{
    std::vector<Schluessel> schluessel;
    for (const auto &[k, s] : map)
        schluessel.push_back(k);
    std::stable_sort(schluessel.begin(), schluessel.end(), [&](Schluessel a, Schluessel b) {
        if (!a || !b)
            return a && !b;
        return CompareStr(name(a), name(b)) < 0;
    });
    return schluessel;
}

} // namespace

QString MonatsKurzname(int AMonat)
{
    static const char16_t *const namen[12] = {u"Jan", u"Feb", u"Mär", u"Apr", u"Mai", u"Jun",
                                              u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};
    return QString::fromUtf16(namen[AMonat - 1]);
}

Currency MonatsMittel(Currency ASumme)
{
    // A twelfth in cents, then back to the amount's resolution.
    return Currency::fromRaw(Currency::meanOf(ASumme.raw(), 12 * 100).raw() * 100);
}

size_t TAuswertung::PostenHash::operator()(const Posten &p) const
{
    const size_t a = std::hash<const void *>()(p.Erstes);
    const size_t b = std::hash<const void *>()(p.Zweites);
    return a ^ (b * 0x9e3779b97f4a7c15ULL) ^ size_t(p.Umbuchung);
}

TAuswertung::TAuswertung(TAuswertungsKnoten AKnoten) : FKnoten(std::move(AKnoten))
{
    std::set<int> jahre;
    for (const TKonto *konto : FKnoten.Geldkonten) {
        TMonatsSuche suche;
        int jahr = 0;
        Jahressummen *summen = nullptr;
        FuerJedeBuchung(konto->EigeneBuchungen(), [&](const TBuchung &b) {
            const TMonat monat = suche.Monat(b.Datum());
            if (!monat.Gueltig())
                return;
            if (monat.Jahr != jahr) {
                jahr = monat.Jahr;
                jahre.insert(jahr);
                summen = nullptr;
            }
            Posten posten;
            if (!einordnen(b, posten))
                return;
            if (!summen)
                summen = &FSummen[jahr];
            (*summen)[posten][size_t(monat.Monat - 1)] += FKnoten.Tabellenbetrag(b.Betrag(), konto);
        });
    }
    FJahre.assign(jahre.begin(), jahre.end());
}

bool TAuswertung::einordnen(const TBuchung &ABuchung, Posten &APosten) const
{
    switch (ABuchung.Typ()) {
    case btAusEingang: {
        const TKategorie *kategorie = ABuchung.Kategorie();
        APosten = {false, kategorie, kategorie ? ABuchung.UnterKategorie() : nullptr};
        return true;
    }
    case btUmbuchung: {
        const TKonto *ziel = ABuchung.ZielKonto();
        if (ziel && FKnoten.IstGeldkonto(ziel))
            return false;
        APosten = {true, ziel, nullptr};
        return true;
    }
    default: return false;
    }
}

std::unordered_map<const void *, Currency> TAuswertung::kategorienNetto(int AJahr) const
{
    std::unordered_map<const void *, Currency> netto;
    const auto jahr = FSummen.find(AJahr);
    if (jahr == FSummen.end())
        return netto;
    for (const auto &[posten, monate] : jahr->second) {
        if (!posten.Umbuchung)
            netto[posten.Erstes] += summeDer(monate);
    }
    return netto;
}

TAuswertungsTabelle TAuswertung::Tabelle(int AJahr, bool AMitVorjahr) const
{
    std::map<const TKategorie *, Sammlung> kategorien;
    std::map<std::pair<const TKategorie *, const TUnterkategorie *>, Sammlung> unterkategorien;
    std::map<const TKonto *, Sammlung> umbuchungen;
    const auto sammle = [&](int jahr, bool diesesJahr) {
        const auto it = FSummen.find(jahr);
        if (it == FSummen.end())
            return;
        for (const auto &[posten, monate] : it->second) {
            std::vector<Sammlung *> ziele;
            if (posten.Umbuchung) {
                ziele.push_back(&umbuchungen[static_cast<const TKonto *>(posten.Erstes)]);
            } else {
                const auto *kategorie = static_cast<const TKategorie *>(posten.Erstes);
                ziele.push_back(&kategorien[kategorie]);
                if (posten.Zweites)
                    ziele.push_back(
                        &unterkategorien[{kategorie, static_cast<const TUnterkategorie *>(posten.Zweites)}]);
            }
            for (Sammlung *s : ziele) {
                if (diesesJahr) {
                    addiere(s->monate, monate);
                    s->diesesJahr = true;
                } else {
                    s->vorjahr += summeDer(monate);
                    s->imVorjahr = true;
                }
            }
        }
    };
    sammle(AJahr, true);
    if (AMitVorjahr)
        sammle(AJahr - 1, false);

    TAuswertungsTabelle t;
    t.Knoten = FKnoten.Name;
    t.Jahr = AJahr;
    t.Waehrung = FKnoten.Waehrung ? FKnoten.Waehrung->Kuerzel() : QString();
    t.MitVorjahr = AMitVorjahr;

    const std::function<QString(const TKategorie *)> kategorieName = [](const TKategorie *k) { return k->Name(); };
    for (const TKategorie *kategorie : nachNamen(kategorien, kategorieName)) {
        const Sammlung &s = kategorien.at(kategorie);
        // A category of the previous year only stands where it stood then.
        const bool einnahme = s.diesesJahr ? summeDer(s.monate) >= Currency() : s.vorjahr >= Currency();
        std::vector<TAuswertungsZeile> &block = einnahme ? t.Einnahmen : t.Ausgaben;
        if (!kategorie) {
            block.push_back(zeile(TZeilenArt::OhneKategorie, OhneKategorieText, QString(), s));
            continue;
        }
        block.push_back(zeile(TZeilenArt::Kategorie, kategorie->Name(), QString(), s));
        block.back().Schluessel.Kategorie = kategorie;
        std::map<const TUnterkategorie *, Sammlung> eigene;
        for (auto it = unterkategorien.lower_bound({kategorie, nullptr});
             it != unterkategorien.end() && it->first.first == kategorie; ++it)
            eigene.emplace(it->first.second, it->second);
        const std::function<QString(const TUnterkategorie *)> unterName = [](const TUnterkategorie *u) {
            return u->Name();
        };
        for (const TUnterkategorie *unter : nachNamen(eigene, unterName)) {
            block.push_back(zeile(TZeilenArt::Unterkategorie, kategorie->Name(), unter->Name(), eigene.at(unter)));
            block.back().Schluessel.Kategorie = kategorie;
            block.back().Schluessel.Unterkategorie = unter;
        }
    }
    const std::function<QString(const TKonto *)> kontoName = [](const TKonto *k) { return k->Name(); };
    for (const TKonto *ziel : nachNamen(umbuchungen, kontoName)) {
        t.Umbuchungen.push_back(
            zeile(TZeilenArt::Umbuchung, ziel ? ziel->Name() : OhneZielkontoText, QString(), umbuchungen.at(ziel)));
        t.Umbuchungen.back().Schluessel.Gegenkonto = ziel;
    }

    t.SummeEinnahmen = summenZeile(TZeilenArt::SummeEinnahmen, QStringLiteral("Summe Einnahmen"),
                                   kategorieZeilen(t.Einnahmen));
    t.SummeAusgaben = summenZeile(TZeilenArt::SummeAusgaben, QStringLiteral("Summe Ausgaben"),
                                  kategorieZeilen(t.Ausgaben));
    t.SummeUmbuchungen = summenZeile(TZeilenArt::SummeUmbuchungen, QStringLiteral("Summe Umbuchungen"),
                                     kategorieZeilen(t.Umbuchungen));
    t.Saldo = summenZeile(TZeilenArt::Saldo, QStringLiteral("Saldo"),
                          {&t.SummeEinnahmen, &t.SummeAusgaben, &t.SummeUmbuchungen});
    return t;
}

std::vector<const TBuchung *> TAuswertung::Buchungen(int AJahr, const TZeilenSchluessel &AZeile, int AMonat) const
{
    const bool bloecke = AZeile.Art == TZeilenArt::SummeEinnahmen || AZeile.Art == TZeilenArt::SummeAusgaben;
    const auto netto = bloecke ? kategorienNetto(AJahr) : std::unordered_map<const void *, Currency>();
    const auto passt = [&](const Posten &p) {
        switch (AZeile.Art) {
        case TZeilenArt::Kategorie: return !p.Umbuchung && p.Erstes == AZeile.Kategorie;
        case TZeilenArt::Unterkategorie:
            return !p.Umbuchung && p.Erstes == AZeile.Kategorie && p.Zweites == AZeile.Unterkategorie;
        case TZeilenArt::OhneKategorie: return !p.Umbuchung && !p.Erstes;
        case TZeilenArt::Umbuchung: return p.Umbuchung && p.Erstes == AZeile.Gegenkonto;
        case TZeilenArt::SummeEinnahmen:
        case TZeilenArt::SummeAusgaben:
            return !p.Umbuchung && (netto.at(p.Erstes) >= Currency()) == (AZeile.Art == TZeilenArt::SummeEinnahmen);
        case TZeilenArt::SummeUmbuchungen: return p.Umbuchung;
        case TZeilenArt::Saldo: return true;
        }
        return false;
    };
    std::vector<const TBuchung *> result;
    for (const TKonto *konto : FKnoten.Geldkonten) {
        TMonatsSuche suche;
        FuerJedeBuchung(konto->EigeneBuchungen(), [&](const TBuchung &b) {
            const TMonat monat = suche.Monat(b.Datum());
            if (monat.Jahr != AJahr || (AMonat != 0 && monat.Monat != AMonat))
                return;
            Posten posten;
            if (einordnen(b, posten) && passt(posten))
                result.push_back(&b);
        });
    }
    return result;
}
