#pragma once

#include "ListData.h"
#include "VuskKonstU.h"
#include "core/Currency.h"
#include "core/DateTime.h"

#include <QString>

#include <cstddef>

class TKonto;
class TKategorie;
class TUnterkategorie;
class TEmpfaenger;
class TBuchungen;

// One movement in one account. The world's booking collection owns it; its account lists it.
class TBuchung
{
public:
    TBuchung();
    TBuchung(const TBuchung &) = delete;
    TBuchung &operator=(const TBuchung &) = delete;
    virtual ~TBuchung();
    // A big book holds hundreds of thousands of bookings: they live in the object store.
    static void *operator new(size_t AGroesse);
    static void operator delete(void *ABuchung, size_t AGroesse) noexcept;

    int Id() const { return FId; }
    TKonto *Konto() const { return FKonto; }
    // Makes the booking belong to an account without listing it there (the readers list it).
    void SetKonto(TKonto *value) { FKonto = value; }

    Currency Betrag() const { return GetBetrag(); }
    virtual Currency GetBetrag() const { return FBetrag; }
    // Recomputes the running balances of the booking's account at once, or when a
    // TSaldenAufschub is active, notes the account for its end.
    virtual void SetBetrag(Currency value);

    const QString &VZweck() const { return FVZweck; }
    void SetVZweck(const QString &value);
    TDateTime Datum() const { return FDatum; }
    void SetDatum(TDateTime value);
    TBuchTyp Typ() const { return FTyp; }
    void SetTyp(TBuchTyp value);

    Currency Saldo() const { return FSaldo; }
    void SetSaldo(Currency value) { FSaldo = value; }
    Currency AnteileSaldo() const { return FAnteileSaldo; }
    void SetAnteileSaldo(Currency value) { FAnteileSaldo = value; }

    TKonto *ZielKonto() const { return FZielKonto; }
    void SetZielKonto(TKonto *value);
    // Looks the account up by exact name; with ACreateKonto a missing one is created as a money
    // account in the default currency, listed and placed in the root folder of the tree.
    void SetZielKontoName(const QString &AName, bool ACreateKonto);

    TBuchung *Link() const { return FLink; }
    // Links both sides; replacing or clearing a partner also releases the old partner, so a
    // link is never one-sided.
    void SetLink(TBuchung *Value);
    int LinkNr() const { return FLinkNr; }
    void SetLinkNr(int value) { FLinkNr = value; }

    TKategorie *Kategorie() const { return FKategorie; }
    void SetKategorie(TKategorie *value);
    TUnterkategorie *UnterKategorie() const { return FUnterkategorie; }
    void SetUnterKategorie(TUnterkategorie *value);

    // Payee of an outgoing or sender of an incoming booking; writing finds or creates the payee.
    QString Empfaenger() const;
    void SetEmpfaenger(const QString &value);
    QString Sender() const { return Empfaenger(); }
    void SetSender(const QString &value) { SetEmpfaenger(value); }
    TEmpfaenger *EmpfaengerObjekt() const { return FEmpfaenger; }
    void SetEmpfaengerObjekt(TEmpfaenger *value) { FEmpfaenger = value; }

    bool IsEmpty() const { return FIsEmpty; }

    virtual TKontoTyp KontoTyp() const = 0;
    virtual QString WriteToString() const = 0;
    // Dissolves a transfer, leaves the account's list and the world's collection (which destroys
    // the booking).
    virtual void Delete();
    virtual bool IstGleicheBuchung(const TBuchung *ABuchung) const = 0;
    virtual void AssignGegenBuchung(TBuchung *ABuchung, TKonto *AKonto) = 0;
    virtual void FillLVItem(TListItem &Item) const = 0;

    // After this transfer was edited, brings its partner in line.
    void ChangeUmbuchung();

protected:
    void dissolveTransfer();
    void removeFromKontoAndCollection();
    // Steps shared by both kinds of AssignGegenBuchung once the fields are copied.
    void checkGegenBuchungKonto(const TBuchung *ABuchung, const TKonto *AKonto, const char *owner) const;
    void finishGegenBuchung(TBuchung *ABuchung, TKonto *AKonto);

    int FId = 0;
    int FLinkNr = -1;
    TBuchTyp FTyp = btAusEingang;
    bool FIsEmpty = false;
    TKonto *FKonto = nullptr;
    Currency FBetrag;
    Currency FSaldo;
    Currency FAnteileSaldo;
    TDateTime FDatum = 0;
    QString FVZweck;
    TKonto *FZielKonto = nullptr;
    TBuchung *FLink = nullptr;
    TKategorie *FKategorie = nullptr;
    TUnterkategorie *FUnterkategorie = nullptr;
    TEmpfaenger *FEmpfaenger = nullptr;

private:
    friend class TBuchungen;
    friend class TKonto;
    int FCollectionIndex = -1;    // slot in the world's collection, -1 when not there
    TKonto *FListKonto = nullptr; // the account whose own list holds the booking
};

// A booking of a money account.
class TKontoBuchung : public TBuchung
{
public:
    TKontoTyp KontoTyp() const override { return ktKonto; }
    // What the balance counts: the amount of a payment or a transfer, 0 for any other kind.
    Currency SaldoBetrag() const { return Typ() == btAusEingang || Typ() == btUmbuchung ? Betrag() : Currency(); }
    QString WriteToString() const override;
    void Delete() override;
    bool IstGleicheBuchung(const TBuchung *ABuchung) const override;
    void AssignGegenBuchung(TBuchung *ABuchung, TKonto *AKonto) override;
    void FillLVItem(TListItem &Item) const override;
};

// A booking of a securities account: shares moved at a price.
class TDepotBuchung : public TBuchung
{
public:
    TDepotBuchung() = default;
    // A placeholder carrying the account and price of an existing booking; it is in no list.
    static TDepotBuchung *CreateEmpty(const TDepotBuchung &from);

    TKontoTyp KontoTyp() const override { return ktDepot; }
    void SetBetrag(Currency value) override;
    Currency Anteile() const { return FAnteile; }
    void SetAnteile(Currency value);
    Currency Kurs() const { return FKurs; }
    void SetKurs(Currency value);
    // Value of the holding right after this booking, at this booking's price.
    Currency GetWert() const;

    QString WriteToString() const override;
    void Delete() override;
    bool IstGleicheBuchung(const TBuchung *ABuchung) const override;
    void AssignGegenBuchung(TBuchung *ABuchung, TKonto *AKonto) override;
    void FillLVItem(TListItem &Item) const override;

private:
    Currency FAnteile;
    Currency FKurs;
};

// A money booking (securities bookings excluded).
inline bool IstKontoBuchung(const TBuchung *b)
{
    return b && b->KontoTyp() == ktKonto;
}
