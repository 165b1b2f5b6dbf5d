#include "KontoU.h"

#include "BuchungU.h"
#include "BuchungenU.h"
#include "KategorienU.h"
#include "KontoBaumU.h"
#include "WaehrungenU.h"
#include "WeltZugriff.h"
#include "core/Collation.h"

#include <algorithm>
#include <cmath>

void PruefeBuchungsArt(const TKonto &AKonto, const TBuchung &ABuchung)
{
    if (AKonto.Typ() == ABuchung.KontoTyp())
        return;
    if (AKonto.Typ() == ktKonto)
        throw EVuskModelError(QStringLiteral("TKonto.Add: Eine Depotbuchung kann nicht in das Konto %1 gebucht werden!")
                                  .arg(AKonto.Name()));
    throw EVuskModelError(
        QStringLiteral("TKonto.Add: Eine Kontobuchung kann nicht in das Depot %1 gebucht werden!").arg(AKonto.Name()));
}

TKonto::TKonto(TKontoTyp ATyp) : FTyp(ATyp)
{
    Einstellungen().SetAlleBuchungen(true);
}

TKonto::~TKonto()
{
    if (FKontoBaumKonto)
        FKontoBaumKonto->KontoEntfernt();
    for (TBuchung *b : FBuchungen) {
        b->FListKonto = nullptr;
        if (b->FKonto == this)
            b->FKonto = nullptr;
    }
}

void TKonto::SetBank(const QString &value)
{
    MarkKontosChanged();
    FBank = value;
}
void TKonto::SetBLZ(const QString &value)
{
    MarkKontosChanged();
    FBLZ = value;
}
void TKonto::SetKtNr(const QString &value)
{
    MarkKontosChanged();
    FKtNr = value;
}
void TKonto::SetBIC(const QString &value)
{
    MarkKontosChanged();
    FBIC = value;
}
void TKonto::SetIBAN(const QString &value)
{
    MarkKontosChanged();
    FIBAN = value;
}
void TKonto::SetTyp(TKontoTyp value)
{
    if (value != FTyp && !FBuchungen.empty())
        throw EVuskModelError(QStringLiteral("TKonto.SetTyp: Die Art des Kontos %1 kann nicht geändert werden, "
                                             "solange es Buchungen enthält!")
                                  .arg(FName));
    MarkKontosChanged();
    FTyp = value;
}

void TKonto::SetName(const QString &value)
{
    MarkKontosChanged();
    FName = value;
    if (FKontoBaumKonto)
        FKontoBaumKonto->Refresh();
}

void TKonto::SetWaehrung(TWaehrung *value)
{
    MarkKontosChanged();
    if (value)
        FWaehrung = value;
}

TGraphEinstellungen &TKonto::Einstellungen()
{
    if (!FEinstellungen)
        FEinstellungen = std::make_unique<TGraphEinstellungen>(this);
    return *FEinstellungen;
}

TBuchung *TKonto::Items(int index) const
{
    const auto &v = view();
    if (index < 0 || index >= int(v.size()))
        throw EListError::indexError(index);
    return v[size_t(index)];
}

bool TKonto::Contains(const TBuchung *Buchung) const
{
    return Buchung && Buchung->FListKonto == this;
}

TBuchung *TKonto::LetzteBuchungBis(TDateTime ADatum) const
{
    const auto &v = view();
    for (auto it = v.rbegin(); it != v.rend(); ++it) {
        if (!((*it)->Datum() > ADatum))
            return *it;
    }
    return nullptr;
}

Currency TKonto::Bestand() const
{
    const auto &v = view();
    return v.empty() ? Currency() : v.back()->Saldo();
}

void TKonto::Add(TBuchung *Buchung, TWaehrung *AWaehrung, bool LinkBuchung)
{
    PruefeBuchungsArt(*this, *Buchung);
    if (Buchung->FListKonto)
        throw EVuskModelError(
            QStringLiteral("TKonto.Add: Die Buchung steht schon im Konto %1!").arg(Buchung->FListKonto->Name()));
    if (AWaehrung != FWaehrung)
        Buchung->SetBetrag(KonvertiereBetrag(Buchung->Betrag(), AWaehrung, FWaehrung));
    if (LinkBuchung) {
        if (TWeltListen *welt = TWeltListen::Current())
            welt->Buchungen().Add(Buchung);
        Buchung->FKonto = this;
    }
    FBuchungen.push_back(Buchung);
    Buchung->FListKonto = this;
    const auto &v = view();
    if (v.size() > 1)
        Buchung->SetSaldo(Buchung->Betrag() + v[v.size() - 2]->Saldo());
    MarkKontosChanged();
}

void TKonto::Remove(TBuchung *Buchung)
{
    if (!Contains(Buchung))
        return;
    // Bookings leave mostly from the end (deleting an account walks backwards).
    const auto it = std::find(FBuchungen.rbegin(), FBuchungen.rend(), Buchung);
    if (it != FBuchungen.rend())
        FBuchungen.erase(std::next(it).base());
    const auto f = std::find(FFilterListe.rbegin(), FFilterListe.rend(), Buchung);
    if (f != FFilterListe.rend())
        FFilterListe.erase(std::next(f).base());
    Buchung->FListKonto = nullptr;
}

void TKonto::DetachAll()
{
    for (TBuchung *b : FBuchungen)
        b->FListKonto = nullptr;
    FBuchungen.clear();
    FFilterListe.clear();
}

Currency TKonto::BetragFromBuchung(const TBuchung *Buchung) const
{
    if (!Contains(Buchung))
        throw EVuskModelError(QStringLiteral("TKonto.BetragFromBuchung: Buchung gehört nicht zu Konto!"));
    if (FTyp == ktKonto)
        return static_cast<const TKontoBuchung *>(Buchung)->SaldoBetrag();
    return Buchung->Betrag();
}

namespace {

bool earlier(const TBuchung *a, const TBuchung *b)
{
    const double da = std::trunc(a->Datum());
    const double db = std::trunc(b->Datum());
    if (da != db)
        return da < db;
    return a->Id() < b->Id();
}

} // namespace

void TKonto::SortByDate()
{
    const auto ende = std::is_sorted_until(FBuchungen.begin(), FBuchungen.end(), earlier);
    if (ende == FBuchungen.end())
        return;
    // Mostly one booking was added at the end: it moves into its place, after its equals, as
    // the stable sort would put it.
    if (std::next(ende) == FBuchungen.end()) {
        std::rotate(std::upper_bound(FBuchungen.begin(), ende, *ende, earlier), ende, FBuchungen.end());
        return;
    }
    // Many out of place, as after loading: the keys are sorted side by side, which is faster
    // than following two pointers at every comparison. The position breaks ties as the stable
    // sort would.
    struct Schluessel
    {
        double Tag;
        int Id;
        size_t Stelle;
        TBuchung *Buchung;
    };
    std::vector<Schluessel> schluessel;
    schluessel.reserve(FBuchungen.size());
    for (size_t i = 0; i < FBuchungen.size(); ++i)
        schluessel.push_back({std::trunc(FBuchungen[i]->Datum()), FBuchungen[i]->Id(), i, FBuchungen[i]});
    std::sort(schluessel.begin(), schluessel.end(), [](const Schluessel &a, const Schluessel &b) {
        if (a.Tag != b.Tag)
            return a.Tag < b.Tag;
        if (a.Id != b.Id)
            return a.Id < b.Id;
        return a.Stelle < b.Stelle;
    });
    for (size_t i = 0; i < schluessel.size(); ++i)
        FBuchungen[i] = schluessel[i].Buchung;
}

bool TKonto::saldenBerechnen(bool pruefeOrdnung)
{
    // Each booking is read once: big accounts do not fit into the cache, so the order check
    // and the running balance share one walk.
    const TBuchung *vorher = nullptr;
    if (FTyp == ktKonto) {
        Currency summe;
        for (TBuchung *b : view()) {
            if (pruefeOrdnung && vorher && earlier(b, vorher))
                return false;
            if (b->Typ() == btAusEingang || b->Typ() == btUmbuchung)
                summe += b->Betrag();
            b->SetSaldo(summe);
            vorher = b;
        }
    } else {
        // A securities account lists securities bookings only (Add refuses others).
        Currency anteile;
        for (TBuchung *b : view()) {
            if (pruefeOrdnung && vorher && earlier(b, vorher))
                return false;
            const auto *depot = static_cast<const TDepotBuchung *>(b);
            anteile += depot->Anteile();
            b->SetAnteileSaldo(anteile);
            b->SetSaldo(anteile.mulRound(depot->Kurs()));
            vorher = b;
        }
    }
    return true;
}

void TKonto::RefreshBuchungsSalden()
{
    // The view is the own list unless the filter is on; only then is the order checked apart.
    if (!FFilterActive && saldenBerechnen(true))
        return;
    SortByDate();
    saldenBerechnen(false);
}

void TKonto::SetLVColumns(std::vector<TListColumn> &Columns) const
{
    using A = TAlignment;
    Columns.clear();
    if (FTyp == ktKonto) {
        Columns = {{QStringLiteral("Datum"), 70, A::taLeftJustify},
                   {QStringLiteral("Empfänger/Sender"), 200, A::taLeftJustify, true},
                   {QStringLiteral("Verwendungszweck"), 200, A::taLeftJustify, true},
                   {QStringLiteral("Ausgang"), 100, A::taRightJustify},
                   {QStringLiteral("Eingang"), 100, A::taRightJustify},
                   {QStringLiteral("Bestand"), 100, A::taRightJustify}};
    } else {
        Columns = {{QStringLiteral("Datum"), 70, A::taLeftJustify},
                   {QStringLiteral("Verwendungszweck"), 200, A::taLeftJustify, true},
                   {QStringLiteral("Anteile Kauf"), 80, A::taLeftJustify},
                   {QStringLiteral("Betrag Kauf"), 80, A::taRightJustify},
                   {QStringLiteral("Anteile Verkauf"), 80, A::taLeftJustify},
                   {QStringLiteral("Betrag Verkauf"), 80, A::taRightJustify},
                   {QStringLiteral("Kurs"), 80, A::taRightJustify},
                   {QStringLiteral("Anteile"), 80, A::taRightJustify},
                   {QStringLiteral("Bestand"), 80, A::taRightJustify}};
    }
}

void TKonto::SetFilterActive(bool value)
{
    FFilterActive = value;
    FFilterListe.clear();
    if (!value || FTyp != ktKonto)
        return;
    // The filter list keeps date order, so it is made from the sorted list, and its running
    // balances are computed. Checking the order on the same walk saves a walk over a big
    // account: its bookings do not fit into the cache.
    const TFilterOptions &o = FFilterOptions;
    const auto sammle = [&](bool pruefeOrdnung) {
        const TBuchung *vorher = nullptr;
        for (TBuchung *b : FBuchungen) {
            if (pruefeOrdnung && vorher && earlier(b, vorher))
                return false;
            vorher = b;
            const TDateTime d = b->Datum();
            switch (o.DatumTyp) {
            case 1:
                if (!(d <= o.Datum))
                    continue;
                break;
            case 2:
                if (!(d >= o.Datum))
                    continue;
                break;
            case 3:
                if (!(o.Datum2 <= d && d <= o.Datum))
                    continue;
                break;
            default: break;
            }
            if (o.Kategorie && b->Kategorie() != o.Kategorie)
                continue;
            if (o.Unterkategorie && b->UnterKategorie() != o.Unterkategorie)
                continue;
            if (!o.EmpfSender.isEmpty() && b->Empfaenger() != o.EmpfSender)
                continue;
            FFilterListe.push_back(b);
        }
        return true;
    };
    if (!sammle(true)) {
        FFilterListe.clear();
        SortByDate();
        sammle(false);
    }
    saldenBerechnen(false);
}

void TKonto::ForgetFilterKategorie(const TKategorie *AKategorie, const TUnterkategorie *AUnterKategorie)
{
    if (AKategorie && FFilterOptions.Kategorie == AKategorie) {
        FFilterOptions.Kategorie = nullptr;
        FFilterOptions.Unterkategorie = nullptr;
    }
    if (FFilterOptions.Unterkategorie
        && (FFilterOptions.Unterkategorie == AUnterKategorie || FFilterOptions.Unterkategorie->Parent() == AKategorie))
        FFilterOptions.Unterkategorie = nullptr;
}

// --- TKontos

TKonto *TKontos::Find(const QString &AValue, bool AUpperCase) const
{
    const QString key = AUpperCase ? UpperKey(AValue) : QString();
    for (TKonto *konto : *this) {
        if (AUpperCase ? UpperKey(konto->Name()) == key : konto->Name() == AValue)
            return konto;
    }
    return nullptr;
}

void TKontos::DeleteKonto(TKonto *AKonto)
{
    while (!AKonto->EigeneBuchungen().empty())
        AKonto->EigeneBuchungen().back()->Delete();
    Remove(AKonto);
    Refresh();
}

void TKontos::DeleteKontoByWaehrung(TWaehrung *AWaehrung)
{
    std::vector<TKonto *> betroffen;
    for (TKonto *konto : *this) {
        if (konto->Waehrung() == AWaehrung)
            betroffen.push_back(konto);
    }
    for (TKonto *konto : betroffen)
        DeleteKonto(konto);
}

void TKontos::Refresh()
{
    for (TKonto *konto : *this)
        konto->RefreshBuchungsSalden();
    THandlerList::Refresh();
}

void TKontos::GetSortedList(TObjectStrings<TKonto *> &SL) const
{
    SL.Clear();
    for (TKonto *konto : *this)
        SL.Add(konto->Name(), konto);
    std::stable_sort(SL.Entries().begin(), SL.Entries().end(),
                     [](const auto &a, const auto &b) { return CompareText(a.Text, b.Text) < 0; });
}

void TKontos::FillComboBox(TObjectStrings<TKonto *> &ACombobox, bool AAllElement) const
{
    TObjectStrings<TKonto *> sorted;
    GetSortedList(sorted);
    ACombobox.Clear();
    if (AAllElement)
        ACombobox.Add(QStringLiteral("<alle Konten>"), nullptr);
    for (const auto &entry : sorted.Entries())
        ACombobox.Add(entry.Text, entry.Object);
}

void TKontos::Notify(TKonto *item, TListNotification action)
{
    if (action == TListNotification::lnDeleted) {
        // No booking and no tree entry may keep pointing at the destroyed account.
        if (TWeltListen *welt = TWeltListen::Current()) {
            std::vector<TBuchung *> eigene;
            std::vector<TBuchung *> zielend;
            for (TBuchung *b : welt->Buchungen().All()) {
                if (b->Konto() == item)
                    eigene.push_back(b);
                else if (b->ZielKonto() == item)
                    zielend.push_back(b);
            }
            for (TBuchung *b : eigene)
                b->Delete();
            for (TBuchung *b : zielend) {
                if (welt->Buchungen().Contains(b) && b->ZielKonto() == item) {
                    b->SetZielKonto(nullptr);
                    b->SetTyp(btAusEingang);
                    b->SetLink(nullptr);
                }
            }
            if (TKontoBaumKonto *leaf = item->KontoBaumKonto()) {
                if (TKontoBaumList *folder = leaf->Parent())
                    folder->Extract(leaf);
                delete leaf;
                MarkKontoBaumChanged();
            }
        }
    }
    TObjectHandlerList::Notify(item, action);
}

Currency TKonto::BestandOhneFilter() const
{
    if (!FFilterActive)
        return Bestand();
    Currency summe;
    for (const TBuchung *b : FBuchungen)
        summe += BetragFromBuchung(b);
    return summe;
}

bool TKontos::NameVergeben(const QString &AName, const TKonto *AAusser) const
{
    const QString key = UpperKey(AName);
    for (const TKonto *konto : *this) {
        if (konto != AAusser && UpperKey(konto->Name()) == key)
            return true;
    }
    return false;
}
