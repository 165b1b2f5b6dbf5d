#pragma once

#include "ImportSwiftMT940LineU.h"
#include "SepaFelderU.h"
#include "core/Currency.h"
#include "core/DateTime.h"
#include "model/VuskKonstU.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// TSwiftMT940File::AddLine was given a key it does not know; passes the reader unwrapped.
class EUnknownLineType : public EVuskError
{
public:
    using EVuskError::EVuskError;
};

// Fixed-width field conversions of statement lines. Conversion failures raise EConvertError,
// a wrong mark ESwiftMT940Error.
class TSwiftMT940ImportHelper
{
public:
    // "C" credit, "D" debit.
    static TKennung StrToKennung(QStringView AKennung);
    // YYMMDD, always in this century.
    static TDateTime StrToDate(QStringView AString);
    // MMDD in the year of AFullDate; a result more than 100 days before AFullDate belongs to
    // the following year.
    static TDateTime ShortStrToDate(TDateTime AFullDate, QStringView AString);
    // Decimal comma, whatever the regional settings say.
    static Currency StrToCurr(QStringView AString);
};

// Tag 20.
class TAuftragsreferenzNr
{
public:
    explicit TAuftragsreferenzNr(const TSwift940Line &ALine) : FAuftragsreferenzNr(ALine.Value()) {}
    const QString &AuftragsreferenzNr() const { return FAuftragsreferenzNr; }

private:
    QString FAuftragsreferenzNr;
};

// Tag 21.
class TBezugsreferenzNr
{
public:
    explicit TBezugsreferenzNr(const TSwift940Line &ALine) : FBezugsreferenzNr(ALine.Value()) {}
    const QString &BezugsreferenzNr() const { return FBezugsreferenzNr; }

private:
    QString FBezugsreferenzNr;
};

// Tag 25: bank code and account number, SWIFT code and account number, or an IBAN.
class TKontobezeichnung
{
public:
    explicit TKontobezeichnung(const TSwift940Line &ALine);
    const QString &BLZ() const { return FBLZ; }
    const QString &SwiftCode() const { return FSwiftCode; }
    const QString &Kontonummer() const { return FKontonummer; }
    const QString &IBAN() const { return FIBAN; }

private:
    QString FBLZ;
    QString FSwiftCode;
    QString FKontonummer;
    QString FIBAN;
};

// Tag 28C: "0", or statement and sheet number separated by a slash.
class TAuszugsnummer
{
public:
    explicit TAuszugsnummer(const TSwift940Line &ALine);
    bool IsZero() const { return FIsZero; }
    int Auszugsnummer() const { return FAuszugsnummer; }
    int BlattNummer() const { return FBlattNummer; }

private:
    bool FIsZero = false;
    int FAuszugsnummer = 0;
    int FBlattNummer = 0;
};

// Tags 60F and 62F: mark, booking date, currency, amount (negative for debit balances).
class TSaldo
{
public:
    explicit TSaldo(const TSwift940Line &ALine);
    // A balance given field by field; ABetrag is negative for debit balances.
    TSaldo(TKennung AKennung, TDateTime ABuchungsdatum, QString AWaehrung, Currency ABetrag)
        : FKennung(AKennung), FBuchungsdatum(ABuchungsdatum), FWaehrung(std::move(AWaehrung)), FBetrag(ABetrag)
    {
    }
    TKennung Kennung() const { return FKennung; }
    TDateTime Buchungsdatum() const { return FBuchungsdatum; }
    const QString &Waehrung() const { return FWaehrung; }
    Currency Betrag() const { return FBetrag; }

private:
    TKennung FKennung = kPlus;
    TDateTime FBuchungsdatum = 0;
    QString FWaehrung;
    Currency FBetrag;
};

class TUmsatz;
using TOnSetIsImported = std::function<void(TUmsatz *)>;

// An item given field by field, as an XML statement gives it.
struct TUmsatzDaten
{
    TDateTime Valuta = 0;
    TDateTime Buchungsdatum = 0;
    TKennung Kennung = kPlus;
    Currency Betrag; // negative for debits
    QString Buchungsschluessel;
    QString Referenz;
    QString Bankreferenz;
    QString GVC;
    QStringList Buchungstext;
    QString SenderEmpfaengerName;
    QString AbweichenderEmpfaenger;
    TSepaFelder Sepa;
    bool Vorgemerkt = false; // pending at the bank: shown, never booked
    QString Waehrung;        // ISO code, when the file gives one per item
};

// One statement item, from a tag 61 line and the tag 86 lines that follow it (joined by CR LF;
// none gives an empty text). The texts share the lines' storage; the text fields are cut from
// them when asked for. A tag 86 text without subfields is free text, kept as written.
class TUmsatz
{
public:
    TUmsatz(const TSwift940Line &AUmsatzzeile, const TSwift940Line &AMehrzweckfeld);
    explicit TUmsatz(TUmsatzDaten ADaten);

    TDateTime Valuta() const { return FValuta; }
    TDateTime Buchungsdatum() const { return FBuchungsdatum; }
    TKennung Kennung() const { return FKennung; }
    QString Waehrungsart() const { return FDaten ? QString() : FWaehrungsart.of(FUmsatzzeile); }
    // Negative for debits.
    Currency Betrag() const { return FBetrag; }
    // Running balance after this item.
    Currency Saldo() const { return FSaldo; }
    void SetSaldo(Currency AValue) { FSaldo = AValue; }
    QString Buchungsschluessel() const
    {
        return FDaten ? FDaten->Buchungsschluessel : FBuchungsschluessel.of(FUmsatzzeile);
    }
    QString Referenz() const { return FDaten ? FDaten->Referenz : FReferenz.of(FUmsatzzeile); }
    QString Bankreferenz() const { return FDaten ? FDaten->Bankreferenz : FBankreferenz.of(FUmsatzzeile); }
    // The business transaction code: the first three characters of tag 86 (of free text only
    // when they are digits).
    QString GVC() const;
    // The item's own currency; empty unless the file gives one per item.
    QString Waehrung() const { return FDaten ? FDaten->Waehrung : QString(); }
    // The subfields of tag 86, each starting with its two-digit number; free text a line per tag.
    QStringList Buchungstext() const;
    // Pending at the bank: not part of the balances, never to be booked.
    bool Vorgemerkt() const { return FDaten && FDaten->Vorgemerkt; }

    bool IsImported() const { return FIsImported; }
    // Stores the flag, then tells OnSetIsImported.
    void SetIsImported(bool AValue);
    const TOnSetIsImported &OnSetIsImported() const { return FOnSetIsImported; }
    void SetOnSetIsImported(TOnSetIsImported AValue) { FOnSetIsImported = std::move(AValue); }

    // Name from subfields 32 and 33.
    QString SenderEmpfaengerName() const;
    // Name after "ABWA+" in a purpose subfield, continued by the next subfield.
    QString AbweichenderEmpfaenger() const;
    // The purpose subfields (20 to 29, 60 to 63) joined; free text its lines.
    QString Verwendungszweck() const;
    // The SEPA details: from the keywords of the purpose and the counterparty's subfields.
    TSepaFelder Sepa() const;

private:
    struct Span
    {
        qsizetype pos = 0;
        qsizetype len = 0;
        QString of(const QString &text) const { return text.mid(pos, len); }
    };

    void readUmsatzzeile();
    // Calls AVisit with each subfield until it returns false.
    template<class F>
    void forEachSubfield(F AVisit) const;

    QString FUmsatzzeile;
    QString FMehrzweckfeld;
    bool FFreitext = false; // tag 86 without subfields
    TDateTime FValuta = 0;
    TDateTime FBuchungsdatum = 0;
    TKennung FKennung = kPlus;
    std::shared_ptr<const TUmsatzDaten> FDaten; // an item given field by field
    Span FWaehrungsart;
    Currency FBetrag;
    Currency FSaldo;
    Span FBuchungsschluessel;
    Span FReferenz;
    Span FBankreferenz;
    bool FIsImported = false;
    TOnSetIsImported FOnSetIsImported;
};

using TUmsatzliste = std::vector<std::unique_ptr<TUmsatz>>;

// The statement: header and balances of the first occurrence of each tag, the items of all
// messages of the file.
class TSwiftMT940File
{
public:
    TSwiftMT940File();
    ~TSwiftMT940File();
    TSwiftMT940File(const TSwiftMT940File &) = delete;
    TSwiftMT940File &operator=(const TSwiftMT940File &) = delete;

    // Discards header, balances and items and forgets the waiting tag 61 line.
    void Clear();
    // Builds the object of one tagged line. A tag 61 waits for its tag 86 lines; the next other
    // tag makes it an item without text. Errors other than EUnknownLineType come wrapped in
    // ESwiftMT940Error naming the line's value.
    void AddLine(const TSwift940Line &ALine);
    // Ends the lines (a waiting tag 61 becomes an item), then running balances from the opening
    // balance; without one they start from 0. Pending items do not count.
    void CalculateUmsatzSaldos();

    // For statements given field by field (XML): the first balance of each kind counts, and
    // items are appended.
    void AddAnfangsSaldo(std::unique_ptr<TSaldo> ASaldo);
    void AddSchlussSaldo(std::unique_ptr<TSaldo> ASaldo);
    void AddUmsatz(std::unique_ptr<TUmsatz> AUmsatz) { FUmsatzliste.push_back(std::move(AUmsatz)); }

    const TAuftragsreferenzNr *AuftragsreferenzNr() const { return FAuftragsreferenzNr.get(); }
    const TBezugsreferenzNr *BezugsreferenzNr() const { return FBezugsreferenzNr.get(); }
    const TKontobezeichnung *Kontobezeichnung() const { return FKontobezeichnung.get(); }
    const TAuszugsnummer *Auszugsnummer() const { return FAuszugsnummer.get(); }
    const TSaldo *AnfangsSaldo() const { return FAnfangsSaldo.get(); }
    const TSaldo *SchlussSaldo() const { return FSchlussSaldo.get(); }
    // Tags 64 and 65 are dropped while reading, so these stay empty.
    const TSaldo *AktuellerValutenSaldo() const { return FAktuellerValutenSaldo.get(); }
    const TSaldo *ZukunftigerValutenSaldo() const { return FZukunftigerValutenSaldo.get(); }
    const TUmsatzliste &Umsatzliste() const { return FUmsatzliste; }

private:
    void addLine(const TSwift940Line &ALine);
    void umsatzOhneMehrzweckfeld();

    std::unique_ptr<TAuftragsreferenzNr> FAuftragsreferenzNr;
    std::unique_ptr<TBezugsreferenzNr> FBezugsreferenzNr;
    std::unique_ptr<TKontobezeichnung> FKontobezeichnung;
    std::unique_ptr<TAuszugsnummer> FAuszugsnummer;
    std::unique_ptr<TSaldo> FAnfangsSaldo;
    std::unique_ptr<TSaldo> FSchlussSaldo;
    std::unique_ptr<TSaldo> FAktuellerValutenSaldo;
    std::unique_ptr<TSaldo> FZukunftigerValutenSaldo;
    TUmsatzliste FUmsatzliste;
    // The tag 61 line right before, whose item the tag 86 lines make. A copy (sharing the
    // parser's text), so the statement never refers into a parser that is gone.
    std::optional<TSwift940Line> FLine61;
    bool FLine61OhneUmsatz = false; // no tag 86 has made its item yet
    QString FMehrzweckfeld;         // the tag 86 text of its item
    bool FNachSchlussSaldo = false; // the last tag other than 86 was the closing balance
};
