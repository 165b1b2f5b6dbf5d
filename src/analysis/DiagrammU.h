#pragma once

#include "core/Currency.h"
#include "core/DateTime.h"

#include <optional>
#include <vector>

class TGraphEinstellungen;
class TKonto;
class TKontoBaumItem;
class TKontoBaumList;

// What the controls of the chart page ask for: the period box, the free period, the check boxes.
struct TDiagrammEingaben
{
    int Zeitraum = 0;       // index of the period box
    TDateTime DatumVon = 0; // free period
    TDateTime DatumBis = 0;
    bool NurEigeneBuchungen = false;
    bool AlleBuchungen = false;
    bool DreissigTageDurchschnitt = false;
    bool DreiMonateDurchschnitt = false;
    bool JahresDurchschnitt = false;
    bool Kurs = false;
    bool Eingezahlt = false;
    TDateTime Heute = 0; // the current date; a time of day is ignored

    bool operator==(const TDiagrammEingaben &) const = default;

    // The stored settings of a node, as the page loads them into its controls.
    static TDiagrammEingaben Aus(const TGraphEinstellungen &AEinstellungen, TDateTime AHeute);
};

// A point of a series; values in the fixed-point amount, the plotter divides by 10000.
struct TDiagrammPunkt
{
    TDateTime Datum = 0;
    Currency Wert;

    bool operator==(const TDiagrammPunkt &) const = default;
};

using TDiagrammReihe = std::vector<TDiagrammPunkt>;

// One point of the chart list with every value the series take from it.
struct TDiagrammTag
{
    TDateTime Datum = 0;
    Currency Saldo;
    Currency Kurs;
    Currency DepotWert; // GetDepotWert: paid in on this day
    bool ImZeitraum = false;
    std::optional<Currency> Durchschnitt30; // only inside the period
    std::optional<Currency> Durchschnitt90;
    std::optional<Currency> Durchschnitt365;
    Currency Eingezahlt; // paid in up to this day (all points)

    bool operator==(const TDiagrammTag &) const = default;
};

// Everything the chart page draws for a node, computed without drawing anything.
struct TDiagramm
{
    TDiagrammEingaben Eingaben;
    bool KontoKnoten = false;      // an account node (otherwise a folder)
    bool DepotWerte = false;       // "Zusatzinformationen" shown: a securities account
    bool NurKontoSichtbar = false; // the box "Nur Buchungen des Kontos" shown: account node, "Alle Buchungen"
    bool Leer = true;              // no points: neither axes nor series

    TDateTime Heute = 0;
    TDateTime ErsterTag = 0; // first and last point, today without points
    TDateTime LetzterTag = 0;
    TDateTime Start = 0; // the period
    TDateTime Ende = 0;
    TDateTime AchseVon = 0; // date axis "Datum"; a day on each side when it would have no width
    TDateTime AchseBis = 0;
    Currency WertVon; // value axis "Wert"; always includes 0, the balances of the period and the
    Currency WertBis; // paid-in values drawn on the date axis; never of zero height
    Currency KursBis; // second value axis "Kurs" from 0; above 0

    std::vector<TDiagrammTag> Tage; // every point of the chart list

    TDiagrammReihe Saldo; // points inside the period
    TDiagrammReihe Durchschnitt30;
    TDiagrammReihe Durchschnitt90;
    TDiagrammReihe Durchschnitt365;
    TDiagrammReihe EingezahltReihe; // securities account: over all points
    TDiagrammReihe KursReihe;       // securities account: over all points

    // The series the check boxes ask for.
    bool ZeigeSaldo() const { return !Leer && Eingaben.AlleBuchungen; }
    bool ZeigeDurchschnitt30() const { return !Leer && Eingaben.DreissigTageDurchschnitt; }
    bool ZeigeDurchschnitt90() const { return !Leer && Eingaben.DreiMonateDurchschnitt; }
    bool ZeigeDurchschnitt365() const { return !Leer && Eingaben.JahresDurchschnitt; }
    bool ZeigeEingezahlt() const { return !Leer && DepotWerte && Eingaben.Eingezahlt; }
    bool ZeigeKurs() const { return !Leer && DepotWerte && Eingaben.Kurs; }
};

// The chart of an account (its view, no conversion) or of a folder (all accounts below it, in the
// default currency).
TDiagramm BerechneKontoDiagramm(const TKonto &AKonto, const TDiagrammEingaben &AEingaben);
TDiagramm BerechneOrdnerDiagramm(const TKontoBaumList &AOrdner, const TDiagrammEingaben &AEingaben);
// The chart of a tree node: an account leaf or a folder; none gives an empty chart.
TDiagramm BerechneDiagramm(const TKontoBaumItem *AKnoten, const TDiagrammEingaben &AEingaben);

// The moving average over the balance points of the period (in date order): for each point the
// mean of the points from AFensterTage days before it up to it, both ends included, rounded to the
// amount resolution (halves to even). Points count, not calendar days.
TDiagrammReihe GleitenderDurchschnitt(const TDiagrammReihe &APunkte, int AFensterTage);
