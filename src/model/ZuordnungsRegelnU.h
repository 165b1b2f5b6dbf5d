#pragma once

#include "BaseObjectsU.h"
#include "core/Currency.h"

#include <QRegularExpression>
#include <QString>

#include <vector>

class TKontos;

// The field of a statement item a rule looks at.
enum class TRegelFeld { Empfaenger, Verwendungszweck, IBAN, Buchungstext, Betrag };

// How the field is compared: text fields by Enthaelt, Gleich or Muster (a regular expression),
// the amount by Bereich.
enum class TRegelVergleich { Enthaelt, Gleich, Muster, Bereich };

// What a rule looks at in an item: the bank's texts and the signed amount.
struct TRegelPosten
{
    QString Empfaenger;
    QString AbweichenderName; // the party a payment is really for or from (ABWA+, ABWE+)
    QString Verwendungszweck;
    QString IBAN;
    QString Buchungstext;
    Currency Betrag; // negative for debits
};

// "If the field matches, set these": the condition and the values it proposes. Empty values are
// left to what else proposes them.
struct TZuordnungsRegel
{
    TRegelFeld Feld = TRegelFeld::Empfaenger;
    TRegelVergleich Vergleich = TRegelVergleich::Enthaelt;
    QString Text; // the text or pattern of a text comparison
    Currency Von; // the amount range of Bereich, both ends included
    Currency Bis;
    QString Empfaenger;
    QString Kategorie;
    QString Unterkategorie;
    QString Gegenkonto; // name of an own money account: the item is a transfer to it

    bool operator==(const TZuordnungsRegel &) const = default;
};

// The longest text a rule compares; longer texts are cut, so that no pattern runs long.
inline constexpr qsizetype RegelTextGrenze = 1000;

// The reason why the rule cannot be used, or an empty text. With the accounts, the counter
// account must be one of their money accounts.
QString PruefeRegel(const TZuordnungsRegel &ARegel, const TKontos *AKontos = nullptr);

// The names used in the data document and in listings.
QString RegelFeldName(TRegelFeld AFeld);
QString RegelVergleichName(TRegelVergleich AVergleich);
bool RegelFeldAusName(const QString &AName, TRegelFeld &AFeld);
bool RegelVergleichAusName(const QString &AName, TRegelVergleich &AVergleich);

// One line for a listing: condition, then what it sets.
QString RegelBeschreibung(const TZuordnungsRegel &ARegel);
// Its two parts: "Wenn Empfänger enthält \"EDEKA\"" and "Kategorie \"Lebensmittel\"".
QString RegelBedingung(const TZuordnungsRegel &ARegel);
QString RegelWirkung(const TZuordnungsRegel &ARegel);

// The world's assignment rules, in the order they are tried: the first that matches an item
// wins. Only valid rules get in; every change marks the list changed.
class TZuordnungsRegeln : public THandlerList
{
public:
    int Count() const { return int(m_eintraege.size()); }
    const TZuordnungsRegel &Items(int index) const;

    // Each returns the reason of a refusal (PruefeRegel) or an empty text; a refused rule
    // changes nothing.
    QString Add(const TZuordnungsRegel &ARegel, const TKontos *AKontos = nullptr);
    QString Insert(int index, const TZuordnungsRegel &ARegel, const TKontos *AKontos = nullptr);
    QString Replace(int index, const TZuordnungsRegel &ARegel, const TKontos *AKontos = nullptr);
    void Delete(int index);
    // Moves the rule at `from` to position `to`.
    void Move(int from, int to);
    void Clear() override;

    // The position of the first rule that matches the item, or -1.
    int Treffer(const TRegelPosten &APosten) const;

private:
    struct Eintrag
    {
        TZuordnungsRegel regel;
        QRegularExpression muster; // compiled once for Muster
    };
    static Eintrag eintrag(const TZuordnungsRegel &ARegel);
    static bool trifft(const Eintrag &AEintrag, const TRegelPosten &APosten);
    static bool trifftText(const Eintrag &AEintrag, QStringView AText);
    void pruefeIndex(int index, int grenze) const;

    std::vector<Eintrag> m_eintraege;
};
