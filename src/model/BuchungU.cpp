/*
 * Implements bookings: text helpers for the list and CSV, allocation from the object store,
 * setters that mark the bookings changed, and transfer handling. A transfer is a pair of bookings
 * in two accounts joined through FLink. SetLink keeps both sides pointing at each other,
 * AssignGegenBuchung copies a booking into its counterpart with the amount negated, and
 * ChangeUmbuchung brings the partner back in line after an edit. A booking is held both by the
 * world's collection (FCollectionIndex) and by its account's list (FListKonto), and Delete and the
 * destructor take it out of both.
 */
#include "BuchungU.h"

#include "BuchungenU.h"
#include "EmpfaengerU.h"
#include "KategorienU.h"
#include "KontoBaumU.h"
#include "KontoU.h"
#include "SaldenAufschub.h"
#include "WaehrungenU.h"
#include "WeltZugriff.h"
#include "core/FormatSettings.h"
#include "core/ObjektVorrat.h"

#include <optional>

namespace {

QString ohneSemikolon(QString text)
{
    // A semicolon would split the CSV field, so it becomes a blank.
    text.replace(u';', u' ');
    return text;
}

QString betragText(Currency value)
{
    return FormatCurr(QString::fromLatin1(BetragMuster), value, FormatSettings());
}

QString anteileText(Currency value)
{
    return FormatCurr(QString::fromLatin1(AnteileMuster), value, FormatSettings());
}

QString csvZahl(Currency value)
{
    // Fixed two decimals with the settings' decimal separator, unlike the patterned texts used in
    // the list view.
    return value.toFixed(2, FormatSettings().DecimalSeparator);
}

// The export writes many dates in a row; the pattern is taken apart once per setting.
QString csvDatum(TDateTime value)
{
    const TFormatSettings &fs = FormatSettings();
    // The cache is keyed by a copy of the whole settings, so a change to any field rebuilds the
    // parsed format on the next call. These statics are shared by every caller of this function.
    static TFormatSettings cachedFor;
    static std::optional<TDateFormat> format;
    if (!format || !(cachedFor == fs)) {
        format.emplace(fs.ShortDateFormat, fs);
        cachedFor = fs;
    }
    return format->format(value);
}

} // namespace

// Under AddressSanitizer bookings stay in the normal heap, where their lifetimes and leaks are
// checked.
void *TBuchung::operator new(size_t AGroesse)
{
#ifdef __SANITIZE_ADDRESS__
    return ::operator new(AGroesse);
#else
    // Anfordern and Zurueckgeben are paired by size: the sized operator delete hands back the same
    // size that was requested.
    return ObjektVorrat::Anfordern(AGroesse);
#endif
}

void TBuchung::operator delete(void *ABuchung, size_t AGroesse) noexcept
{
#ifdef __SANITIZE_ADDRESS__
    ::operator delete(ABuchung, AGroesse);
#else
    ObjektVorrat::Zurueckgeben(ABuchung, AGroesse);
#endif
}

TBuchung::TBuchung() = default;

TBuchung::~TBuchung()
{
    // Whoever destroys a booking directly must not leave references to it behind.
    if (FLink && FLink != this && FLink->FLink == this)
        FLink->FLink = nullptr;
    // The booking leaves its account's list and then the collection. Extract is used, not Remove,
    // because Remove would delete the object that is already being destroyed.
    if (FListKonto)
        FListKonto->Remove(this);
    if (FCollectionIndex >= 0) {
        if (TWeltListen *welt = TWeltListen::Current())
            welt->Buchungen().Extract(this);
    }
}

void TBuchung::SetBetrag(Currency value)
{
    // The amount is stored before any recomputation, so the balances see it. A booking without an
    // account only stores the amount.
    FBetrag = value;
    if (!FKonto)
        return;
    // While a TSaldenAufschub is active the account is only noted, so many amount changes cost a
    // single recomputation at its end.
    if (TSaldenAufschub *aufschub = TSaldenAufschub::Aktiv())
        aufschub->Vormerken(FKonto);
    else
        FKonto->RefreshBuchungsSalden();
}

void TBuchung::SetVZweck(const QString &value)
{
    // Each of these setters calls MarkBuchungenChanged before it stores its value; unlike
    // SetBetrag, none of them touches balances.
    MarkBuchungenChanged();
    FVZweck = value;
}

void TBuchung::SetDatum(TDateTime value)
{
    MarkBuchungenChanged();
    FDatum = value;
}

void TBuchung::SetTyp(TBuchTyp value)
{
    MarkBuchungenChanged();
    FTyp = value;
}

void TBuchung::SetZielKonto(TKonto *value)
{
    MarkBuchungenChanged();
    FZielKonto = value;
}

void TBuchung::SetKategorie(TKategorie *value)
{
    MarkBuchungenChanged();
    FKategorie = value;
}

void TBuchung::SetUnterKategorie(TUnterkategorie *value)
{
    MarkBuchungenChanged();
    FUnterkategorie = value;
}

void TBuchung::SetZielKontoName(const QString &AName, bool ACreateKonto)
{
    TWeltListen *welt = TWeltListen::Current();
    if (!welt)
        return;
    TKonto *konto = welt->Kontos().Find(AName, false);
    if (!konto && ACreateKonto) {
        // A new account is placed in the tree and the tree is marked changed before the account is
        // listed.
        konto = new TKonto(ktKonto);
        konto->SetName(AName);
        konto->SetWaehrung(welt->Waehrungen().Standard());
        // Every account has its leaf in the tree, so that it is shown and saved.
        welt->KontoBaum().Root().Add(new TKontoBaumKonto(konto));
        MarkKontoBaumChanged();
        welt->Kontos().Add(konto);
    }
    // Without a world nothing changes. Otherwise an unknown name with ACreateKonto false sets
    // FZielKonto to null, clearing any previous target.
    FZielKonto = konto;
}

void TBuchung::SetLink(TBuchung *Value)
{
    // This check ends the recursion. In A.SetLink(B), A.FLink becomes B, then B.SetLink(A) sets
    // B.FLink to A and calls A.SetLink(B), which finds the same value and returns.
    if (Value == FLink)
        return;
    TBuchung *old = FLink;
    FLink = Value;
    // The old partner is cut loose only when it still points here, so a partner already relinked
    // elsewhere keeps its new link. A self-link is never touched.
    if (old && old != this && old->FLink == this)
        old->FLink = nullptr;
    if (Value)
        Value->SetLink(this);
}

QString TBuchung::Empfaenger() const
{
    return FEmpfaenger ? FEmpfaenger->Name() : QString();
}

void TBuchung::SetEmpfaenger(const QString &value)
{
    TWeltListen *welt = TWeltListen::Current();
    if (!welt)
        return;
    TEmpfaengers &liste = welt->Empfaengers();
    TEmpfaenger *empfaenger = liste.Find(value);
    // An unknown payee is added and the list refreshed so its handlers see the new name; a known
    // one is reused.
    if (!empfaenger) {
        empfaenger = liste.Add(value);
        liste.Refresh();
    }
    FEmpfaenger = empfaenger;
}

void TBuchung::dissolveTransfer()
{
    // Only a transfer with a target and a distinct partner is undone. The partner becomes a plain
    // payment without target or link, and its SetLink(nullptr) also clears this side, because this
    // booking still points at it.
    if (!FZielKonto || !FLink || FLink == this)
        return;
    TBuchung *partner = FLink;
    partner->SetZielKonto(nullptr);
    partner->SetTyp(btAusEingang);
    partner->SetLink(nullptr);
}

void TBuchung::removeFromKontoAndCollection()
{
    if (FListKonto)
        FListKonto->Remove(this);
    // The account list goes first: once the collection's Remove returns, this object no longer
    // exists, so nothing may follow it.
    if (FCollectionIndex >= 0) {
        if (TWeltListen *welt = TWeltListen::Current())
            welt->Buchungen().Remove(this); // destroys this booking
    }
}

void TBuchung::Delete()
{
    removeFromKontoAndCollection();
}

void TBuchung::checkGegenBuchungKonto(const TBuchung *ABuchung, const TKonto *AKonto, const char *owner) const
{
    // The source must be one of the two booking kinds. When a target is already set, no account is
    // needed; otherwise AKonto must be given and must pass PruefeBuchungsArt for this booking.
    if (!dynamic_cast<const TKontoBuchung *>(ABuchung) && !dynamic_cast<const TDepotBuchung *>(ABuchung))
        throw EVuskModelError(QStringLiteral("%1: Falscher Buchungstyp").arg(QLatin1String(owner)));
    if (FZielKonto)
        return;
    if (!AKonto)
        throw EVuskModelError(QStringLiteral("%1: Kein Zielkonto angegeben!").arg(QLatin1String(owner)));
    PruefeBuchungsArt(*AKonto, *this);
}

void TBuchung::finishGegenBuchung(TBuchung *ABuchung, TKonto *AKonto)
{
    // A counterpart without a target is new: its target becomes the source's account, and it joins
    // AKonto in AKonto's currency. A counterpart that has a target keeps its account. Linking
    // comes last, which makes the pair mutual.
    if (!FZielKonto) {
        SetZielKonto(ABuchung->Konto());
        FKonto = AKonto;
        AKonto->Add(this, AKonto->Waehrung(), true);
    }
    SetLink(ABuchung);
}

void TBuchung::ChangeUmbuchung()
{
    if (FLink) {
        TBuchung *partner = FLink;
        // When the partner sits in another account than the edited target, it leaves its old list
        // and loses its target. finishGegenBuchung then adds it to FZielKonto.
        if (partner->Konto() != FZielKonto) {
            // Refuse before anything changes: the partner must fit its new account.
            if (!FZielKonto)
                throw EVuskModelError(QStringLiteral("TBuchung.ChangeUmbuchung: Kein Zielkonto angegeben!"));
            PruefeBuchungsArt(*FZielKonto, *partner);
            if (partner->FListKonto)
                partner->FListKonto->Remove(partner);
            partner->SetZielKonto(nullptr);
        }
        // In both cases the partner copies this booking's fields, with the amount negated.
        partner->AssignGegenBuchung(this, FZielKonto);
    } else if (FLinkNr == -1) {
        if (TWeltListen *welt = TWeltListen::Current())
            welt->ZeigeWarnung(QStringLiteral("Zu dieser Umbuchung konnte keine Gegenbuchung gefunden werden.\r"
                                              "Wenn Sie die Daten so anpassen, dass sie bei beiden gleich sind,\r"
                                              "kann beim nächsten Laden die Gegenbuchung eventuell gefunden werden."));
    }
}

// --- TKontoBuchung

QString TKontoBuchung::WriteToString() const
{
    // The eight fields follow the header order; empty fields keep their separator.
    QString line = csvDatum(FDatum) + u';' + ohneSemikolon(Empfaenger()) + u';' + ohneSemikolon(FVZweck);
    line += u';';
    if (FKategorie)
        line += ohneSemikolon(FKategorie->Name());
    line += u';';
    if (FUnterkategorie)
        line += ohneSemikolon(FUnterkategorie->Name());
    line += u';';
    // The target account is written only for transfers, so a stale target on another kind of
    // booking stays out of the file.
    if (FTyp == btUmbuchung && FZielKonto)
        line += ohneSemikolon(FZielKonto->Name());
    line += u';' + csvZahl(GetBetrag()) + u';' + csvZahl(FSaldo);
    return line;
}

void TKontoBuchung::Delete()
{
    // Unlike plain destruction, Delete also turns the partner into an ordinary payment.
    dissolveTransfer();
    TBuchung::Delete();
}

bool TKontoBuchung::IstGleicheBuchung(const TBuchung *ABuchung) const
{
    // This matches the partner of a transfer. Each side's target is the other's account, dates and
    // types are equal, money bookings also share payee and categories, and the amounts are
    // opposite after currency conversion.
    if (!ABuchung || !FKonto || !ABuchung->Konto())
        return false;
    if (ABuchung->ZielKonto() != FKonto || FDatum != ABuchung->Datum() || FTyp != ABuchung->Typ()
        || ABuchung->Konto() != FZielKonto)
        return false;
    if (ABuchung->KontoTyp() == ktKonto
        && (Empfaenger() != ABuchung->Empfaenger() || FKategorie != ABuchung->Kategorie()
            || FUnterkategorie != ABuchung->UnterKategorie()))
        return false;
    try {
        const Currency erwartet = KonvertiereBetrag(-ABuchung->Betrag(), ABuchung->Konto()->Waehrung(),
                                                    FKonto->Waehrung());
        // A difference below 40 raw Currency units still counts as equal, which leaves room for
        // conversion rounding.
        return (GetBetrag() - erwartet).abs().raw() < 40;
    } catch (const EOverflowError &) {
        // An amount that cannot be converted matches nothing.
        return false;
    }
}

void TKontoBuchung::AssignGegenBuchung(TBuchung *ABuchung, TKonto *AKonto)
{
    // The check runs before any field is copied, so a rejected counterpart stays unchanged.
    checkGegenBuchungKonto(ABuchung, AKonto, "TKontoBuchung.AssignGegenbuchung");
    SetTyp(ABuchung->Typ());
    SetVZweck(ABuchung->VZweck());
    SetDatum(ABuchung->Datum());
    SetEmpfaenger(ABuchung->Empfaenger());
    SetKategorie(ABuchung->Kategorie());
    SetUnterKategorie(ABuchung->UnterKategorie());
    // For a new counterpart FKonto is still null here, so SetBetrag only stores the amount before
    // finishGegenBuchung gives it an account.
    SetBetrag(-ABuchung->Betrag());
    finishGegenBuchung(ABuchung, AKonto);
}

void TKontoBuchung::FillLVItem(TListItem &Item) const
{
    Item.Data = const_cast<TKontoBuchung *>(this);
    Item.Caption = FormatListDate(FDatum, FormatSettings());
    // A transfer without a partner gets " *"; one whose partner no longer matches by
    // IstGleicheBuchung gets " #".
    if (FTyp == btUmbuchung) {
        if (!FLink)
            Item.Caption += QStringLiteral(" *");
        else if (!IstGleicheBuchung(FLink))
            Item.Caption += QStringLiteral(" #");
    }
    Item.SubItems.clear();
    Item.SubItems << Empfaenger() << FVZweck;
    const Currency betrag = GetBetrag();
    // A negative amount goes to the first amount column as its absolute value, anything else to
    // the second. For example, -12 gives "12" and an empty cell, and 12 gives an empty cell and
    // "12".
    if (betrag.raw() < 0)
        Item.SubItems << betragText(betrag.abs()) << QString();
    else
        Item.SubItems << QString() << betragText(betrag);
    Item.SubItems << betragText(FSaldo);
}

// --- TDepotBuchung

TDepotBuchung *TDepotBuchung::CreateEmpty(const TDepotBuchung &from)
{
    // The placeholder gets no id and no collection slot, and its account does not list it.
    auto *placeholder = new TDepotBuchung;
    placeholder->FIsEmpty = true;
    placeholder->FKonto = from.FKonto;
    placeholder->FKurs = from.FKurs;
    return placeholder;
}

void TDepotBuchung::SetBetrag(Currency value)
{
    // Unlike the base class, a securities amount triggers no balance recomputation and no
    // TSaldenAufschub note.
    MarkBuchungenChanged();
    FBetrag = value;
}

void TDepotBuchung::SetAnteile(Currency value)
{
    MarkBuchungenChanged();
    FAnteile = value;
}

void TDepotBuchung::SetKurs(Currency value)
{
    MarkBuchungenChanged();
    FKurs = value;
}

Currency TDepotBuchung::GetWert() const
{
    // The shares of the account's securities bookings are summed in list order up to and including
    // this one, then valued at this booking's price. For example, 10 and 5 shares before a price
    // of 20 give 300. Without an account the result is 0; a booking missing from its account's
    // list sums all of them.
    Currency summe;
    if (FKonto) {
        for (const TBuchung *b : FKonto->Buchungen()) {
            if (b->KontoTyp() == ktDepot)
                summe += static_cast<const TDepotBuchung *>(b)->FAnteile;
            if (b == this)
                break;
        }
    }
    return summe.mulRound(FKurs);
}

QString TDepotBuchung::WriteToString() const
{
    // Six fields in the order of the securities header.
    return csvDatum(FDatum) + u';' + FVZweck + u';' + csvZahl(FAnteile) + u';' + csvZahl(FBetrag) + u';'
           + csvZahl(FKurs) + u';' + csvZahl(FSaldo);
}

void TDepotBuchung::Delete()
{
    dissolveTransfer();
    TBuchung::Delete();
}

bool TDepotBuchung::IstGleicheBuchung(const TBuchung *) const
{
    // A securities booking never counts as matching a partner.
    return false;
}

void TDepotBuchung::AssignGegenBuchung(TBuchung *ABuchung, TKonto *AKonto)
{
    checkGegenBuchungKonto(ABuchung, AKonto, "TDepotBuchung.AssignGegenBuchung");
    SetTyp(ABuchung->Typ());
    SetVZweck(ABuchung->VZweck());
    SetDatum(ABuchung->Datum());
    SetBetrag(-ABuchung->Betrag());
    finishGegenBuchung(ABuchung, AKonto);
}

void TDepotBuchung::FillLVItem(TListItem &Item) const
{
    Item.Data = const_cast<TDepotBuchung *>(this);
    Item.Caption = FormatListDate(FDatum, FormatSettings());
    Item.SubItems.clear();
    Item.SubItems << FVZweck;
    // A positive amount fills the first share and amount pair; any other amount fills the second
    // pair with its sign flipped. A price change fills only the price column, and every row ends
    // with the share balance and the balance.
    if (FTyp == btUmbuchung || FTyp == btKaufVerkauf) {
        if (FBetrag.raw() > 0)
            Item.SubItems << anteileText(FAnteile) << betragText(FBetrag) << QString() << QString();
        else
            Item.SubItems << QString() << QString() << anteileText(-FAnteile) << betragText(-FBetrag);
        Item.SubItems << betragText(FKurs);
    } else if (FTyp == btKursaenderung) {
        Item.SubItems << QString() << QString() << QString() << QString() << betragText(FKurs);
    }
    Item.SubItems << anteileText(FAnteileSaldo) << betragText(FSaldo);
}
