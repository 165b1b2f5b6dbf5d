#include "WeltU.h"

#include "UpdateBracket.h"
#include "model/BuchungenU.h"
#include "model/EmpfaengerU.h"
#include "model/KategorienU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"
#include "model/ZuordnungsRegelnU.h"

TWelt::TWelt() : FXMLFormatSettings(FormatSettings())
{
    SetCurrent(this);
}

TWelt::~TWelt()
{
    // Nothing below may reach back into a half-destroyed world.
    if (TWeltListen::Current() == this)
        SetCurrent(nullptr);
    FBuchungen.reset();
    FZuordnungsregeln.reset();
    FKontoBaum.reset();
    FKontos.reset();
    FKategorien.reset();
    FEmpfaengers.reset();
    FWaehrungen.reset();
    FHandlerList.reset();
    FPasswort.fill(u'#');
}

TWelt &Welt()
{
    auto *welt = dynamic_cast<TWelt *>(TWeltListen::Current());
    if (!welt)
        throw EVuskModelError(QStringLiteral("Es gibt keine geöffnete Welt."));
    return *welt;
}

TWaehrungen &TWelt::Waehrungen()
{
    if (!FWaehrungen)
        FWaehrungen = std::make_unique<TWaehrungen>();
    return *FWaehrungen;
}

TKategorienList &TWelt::Kategorien()
{
    if (!FKategorien) {
        FKategorien = std::make_unique<TKategorienList>();
        FKategorien->SetOnDeleteKategorie([this](TKategorienList *, TKategorie *k) {
            Buchungen().DeleteKategorieFromBuchungen(k);
            for (TKonto *konto : Kontos())
                konto->ForgetFilterKategorie(k, nullptr);
        });
        FKategorien->SetOnDeleteUnterKategorie([this](TKategorienList *, TUnterkategorie *u) {
            Buchungen().DeleteUnterKategorieFromBuchungen(u);
            for (TKonto *konto : Kontos())
                konto->ForgetFilterKategorie(nullptr, u);
        });
    }
    return *FKategorien;
}

TEmpfaengers &TWelt::Empfaengers()
{
    if (!FEmpfaengers)
        FEmpfaengers = std::make_unique<TEmpfaengers>();
    return *FEmpfaengers;
}

TBuchungen &TWelt::Buchungen()
{
    if (!FBuchungen)
        FBuchungen = std::make_unique<TBuchungen>();
    return *FBuchungen;
}

TKontos &TWelt::Kontos()
{
    if (!FKontos)
        FKontos = std::make_unique<TKontos>();
    return *FKontos;
}

TKontoBaum &TWelt::KontoBaum()
{
    if (!FKontoBaum)
        FKontoBaum = std::make_unique<TKontoBaum>();
    return *FKontoBaum;
}

TZuordnungsRegeln &TWelt::Zuordnungsregeln()
{
    if (!FZuordnungsregeln)
        FZuordnungsregeln = std::make_unique<TZuordnungsRegeln>();
    return *FZuordnungsregeln;
}

THandlerList &TWelt::HandlerList()
{
    if (!FHandlerList)
        FHandlerList = std::make_unique<THandlerList>();
    return *FHandlerList;
}

QSettings &TWelt::Registry()
{
    if (!FRegistry)
        FRegistry = std::make_unique<QSettings>(QStringLiteral("Quendrix"), QStringLiteral("Vusk"));
    return *FRegistry;
}

template<class F>
void TWelt::forEachList(F f)
{
    f(Kontos());
    f(KontoBaum());
    f(Kategorien());
    f(Empfaengers());
    f(Waehrungen());
    f(Buchungen());
    f(Zuordnungsregeln());
    f(HandlerList());
}

void TWelt::BeginUpdate()
{
    ++FUpdateCount;
    forEachList([](THandlerList &list) { list.BeginUpdate(); });
}

void TWelt::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount != 0)
        return;
    forEachList([](THandlerList &list) { list.EndUpdate(); });
    HandlerList().Refresh();
}

void TWelt::Refresh()
{
    if (FUpdateCount != 0)
        return;
    forEachList([](THandlerList &list) { list.Refresh(); });
}

void TWelt::Clear()
{
    TUpdateBracket bracket(*this, TUpdateBracket::ThenRefresh);
    Kategorien().Clear();
    Empfaengers().Clear();
    Buchungen().Clear();
    Waehrungen().Clear();
    Kontos().Clear();
    KontoBaum().Clear();
    Zuordnungsregeln().Clear();
    SetPasswort(QString());
    SetChanged(false);
}

bool TWelt::Changed()
{
    return Waehrungen().Changed() || Kontos().Changed() || Kategorien().Changed() || Empfaengers().Changed()
           || Buchungen().Changed() || KontoBaum().Changed() || Zuordnungsregeln().Changed();
}

void TWelt::SetChanged(bool value)
{
    Waehrungen().SetChanged(value);
    Kontos().SetChanged(value);
    Kategorien().SetChanged(value);
    Empfaengers().SetChanged(value);
    Buchungen().SetChanged(value);
    KontoBaum().SetChanged(value);
    Zuordnungsregeln().SetChanged(value);
}

void TWelt::SetPasswort(const QString &value)
{
    FPasswort.fill(u'#');
    FPasswort = value;
}

bool TWelt::ChangePasswort()
{
    if (!FOnRequestPasswort)
        return false;
    bool changed = false;
    QString passwort = FPasswort;
    FOnRequestPasswort(this, PasswortGesetzt() ? pmAendern : pmErstellen, passwort, changed);
    if (changed)
        SetPasswort(passwort);
    passwort.fill(u'#');
    if (!changed)
        return false;
    SetChanged(true);
    return true;
}

void TWelt::Konsistenzpruefung(QStringList &Strings)
{
    Buchungen().LinkUmbuchungen();
    Buchungen().CheckLinks(Strings);
    if (!Strings.isEmpty())
        Strings << QStringLiteral("\r\nPrüfung abgeschlossen.");
    else
        Strings << QStringLiteral("Keine Fehler gefunden.\r\nPrüfung abgeschlossen.");
    Refresh();
}

void TWelt::FillTypenStrings(TObjectStrings<TKontoTyp> &Strings)
{
    Strings.Clear();
    Strings.Add(KontoTypName(ktKonto), ktKonto);
    Strings.Add(KontoTypName(ktDepot), ktDepot);
}

void TWelt::DeleteWaehrung(TWaehrung *AWaehrung)
{
    KontoBaum().DeleteByWaehrung(AWaehrung);
    KontoBaum().Refresh();
    Waehrungen().Remove(AWaehrung);
    Waehrungen().Refresh();
}

void TWelt::ZeigeWarnung(const QString &text)
{
    if (FOnWarnung)
        FOnWarnung(text);
}
