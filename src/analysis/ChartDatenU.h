#pragma once

#include "core/Currency.h"
#include "core/DateTime.h"

#include <memory>
#include <vector>

class TBuchung;
class TDepotBuchung;
class TKonto;
class TKontoBaumList;

// An amount of the account in the default currency: divided by the account's currency factor,
// rounded; unchanged for the default currency (or an account without currency).
Currency InStandardwaehrung(Currency ABetrag, const TKonto *AKonto);

// One point of a chart: the bookings of one day (one exact date value).
class TChartDaten
{
public:
    explicit TChartDaten(TDateTime ADatum = 0) : FDatum(ADatum) {}

    TDateTime Datum() const { return FDatum; }
    // Sum of the money amounts booked on this day.
    Currency Betrag() const { return FBetrag; }
    // Balance after this day; filled by TChartListe::BerechneSaldo.
    Currency Saldo() const { return FSaldo; }
    void SetSaldo(Currency value) { FSaldo = value; }
    // Price of the last securities booking added to this point.
    Currency Kurs() const { return FKurs; }
    // The values of this point are converted into the default currency.
    bool CheckWaehrung() const { return FCheckWaehrung; }
    void SetCheckWaehrung(bool value) { FCheckWaehrung = value; }
    // The securities bookings of this day, at most one per account (the first added).
    const std::vector<const TDepotBuchung *> &Liste() const { return FListe; }

    void AddKonto(Currency ABetrag);
    void AddDepot(const TDepotBuchung *ABuchung);
    // Money paid into (positive) or taken out of (negative) securities on this day.
    Currency GetDepotWert() const;

private:
    std::vector<const TDepotBuchung *> FListe;
    Currency FBetrag;
    TDateTime FDatum;
    Currency FSaldo;
    Currency FKurs;
    bool FCheckWaehrung = false;
};

// The points of a chart, sorted by date, no two of the same date. Owns its points.
class TChartListe
{
public:
    TChartListe() = default;
    TChartListe(const TChartListe &) = delete;
    TChartListe &operator=(const TChartListe &) = delete;

    int Count() const { return int(FListe.size()); }
    TChartDaten &Items(int index) const;
    TChartDaten &First() const { return Items(0); }
    TChartDaten &Last() const { return Items(Count() - 1); }
    auto begin() const { return FListe.begin(); }
    auto end() const { return FListe.end(); }

    // The point of exactly this date; created at its sorted place when missing.
    TChartDaten &FindAndInsert(TDateTime ADatum);
    // Creates the missing points of these dates in one merge, so that the bookings of those days
    // only have to be found. The list is the one FindAndInsert would build for the same dates.
    void LegeTageAn(std::vector<TDateTime> ADaten);

    // Notes a securities account; other accounts are ignored.
    void AddKonto(const TKonto *AKonto);
    const std::vector<const TKonto *> &KontenListe() const { return FKontenListe; }

    // Fills the balance of every point: the running sum of the money amounts plus the value of the
    // securities held on that day. AKontoBaumList is the folder of a folder chart, none for an
    // account chart.
    void BerechneSaldo(const TKontoBaumList *AKontoBaumList);

private:
    std::vector<std::unique_ptr<TChartDaten>> FListe;
    std::vector<const TKonto *> FKontenListe;
};

// Adds a booking to a chart: a money booking's amount as the balance counts it (converted into the default currency
// with CheckWaehrung), a securities booking itself. Nothing happens without a list.
void AddToCListe(const TBuchung &ABuchung, TChartListe *CListe, bool CheckWaehrung);
