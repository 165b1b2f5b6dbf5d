#pragma once

#include "AuswertungsKnotenU.h"
#include "core/Currency.h"

#include <QString>

#include <array>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

class TBuchung;
class TKategorie;
class TKonto;
class TUnterkategorie;

using TMonatsWerte = std::array<Currency, 12>;

enum class TZeilenArt {
    Kategorie,
    Unterkategorie,
    OhneKategorie,
    Umbuchung,
    SummeEinnahmen,
    SummeAusgaben,
    SummeUmbuchungen,
    Saldo
};

// What a row of the yearly table stands for; the cells of a row name their bookings by it.
struct TZeilenSchluessel
{
    TZeilenArt Art = TZeilenArt::Saldo;
    const TKategorie *Kategorie = nullptr;           // Kategorie, Unterkategorie
    const TUnterkategorie *Unterkategorie = nullptr; // Unterkategorie
    const TKonto *Gegenkonto = nullptr;              // Umbuchung; none for a transfer without a target

    bool operator==(const TZeilenSchluessel &) const = default;
};

// One row: the months of the year (January first), their sum and the monthly mean.
struct TAuswertungsZeile
{
    TZeilenSchluessel Schluessel;
    QString Kategorie;      // the category, the target account or the fixed text of the row
    QString Unterkategorie; // a subcategory row's subcategory, else empty
    TMonatsWerte Monate{};
    Currency Summe;
    Currency Mittel;    // Summe / 12, to the cent, halves to even
    Currency Vorjahr;   // the row's sum of the year before, when the table compares
    Currency Differenz; // Summe - Vorjahr
};

// The yearly table of a node: income and expense rows by category (a category row followed by
// its subcategories' rows), transfers out of the node by target account, each block with its sum,
// and the balance change of the node's money accounts.
struct TAuswertungsTabelle
{
    QString Knoten;
    int Jahr = 0;
    QString Waehrung;        // short code of the amounts' currency
    bool MitVorjahr = false; // Vorjahr and Differenz are filled
    std::vector<TAuswertungsZeile> Einnahmen;
    std::vector<TAuswertungsZeile> Ausgaben;
    std::vector<TAuswertungsZeile> Umbuchungen;
    TAuswertungsZeile SummeEinnahmen;
    TAuswertungsZeile SummeAusgaben;
    TAuswertungsZeile SummeUmbuchungen;
    TAuswertungsZeile Saldo;

    bool Leer() const { return Einnahmen.empty() && Ausgaben.empty() && Umbuchungen.empty(); }
};

inline const QString OhneKategorieText = QStringLiteral("(ohne Kategorie)");
inline const QString OhneZielkontoText = QStringLiteral("(ohne Zielkonto)");

// The month's name as the table's column names it: "Jan" to "Dez"; AMonat from 1 to 12.
QString MonatsKurzname(int AMonat);

// The monthly mean of a yearly sum: a twelfth, rounded to the cent, halves to even.
Currency MonatsMittel(Currency ASumme);

// The category tables of a node for every year, summed in one walk over its money accounts' own
// bookings (the booking-list filter does not narrow them). A payment counts in its category (or
// "(ohne Kategorie)"); a transfer between the node's money accounts counts nowhere, one to any
// other account (securities accounts included) counts for its target; unspecified bookings count
// 0. Amounts as the node shows them (a folder's converted per booking, as its chart converts).
// The result holds the node's account pointers: it belongs to the data it was computed from, and
// a change of the data makes it stale.
class TAuswertung
{
public:
    explicit TAuswertung(TAuswertungsKnoten AKnoten);

    const TAuswertungsKnoten &Knoten() const { return FKnoten; }
    // The years in which the node's money accounts have bookings, ascending.
    const std::vector<int> &Jahre() const { return FJahre; }

    // The table of the year. With AMitVorjahr every row also carries the previous year's sum, and
    // rows used only in the previous year are listed with empty months.
    TAuswertungsTabelle Tabelle(int AJahr, bool AMitVorjahr = false) const;

    // The bookings behind a cell: the row's bookings of the month (1 to 12), or of the whole year
    // with AMonat 0, in the order of the node's accounts and their bookings.
    std::vector<const TBuchung *> Buchungen(int AJahr, const TZeilenSchluessel &AZeile, int AMonat) const;

private:
    // A category's payments with one subcategory (or none), or the transfers to one account.
    struct Posten
    {
        bool Umbuchung = false;
        const void *Erstes = nullptr;  // the category or the target account
        const void *Zweites = nullptr; // the subcategory

        bool operator==(const Posten &) const = default;
    };
    struct PostenHash
    {
        size_t operator()(const Posten &p) const;
    };
    using Jahressummen = std::unordered_map<Posten, TMonatsWerte, PostenHash>;

    // What the booking counts as; false when it counts nowhere.
    bool einordnen(const TBuchung &ABuchung, Posten &APosten) const;
    // The yearly net of every category (none: without category), which puts it into its block.
    std::unordered_map<const void *, Currency> kategorienNetto(int AJahr) const;

    TAuswertungsKnoten FKnoten;
    std::map<int, Jahressummen> FSummen;
    std::vector<int> FJahre;
};
