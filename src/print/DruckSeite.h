#pragma once

#include <QSizeF>
#include <QString>

#include <vector>

enum class TAusrichtung { Hochformat, Querformat };

// One text as it stands on paper, in template units. X is the left edge, or the right edge of a
// right-aligned text; Y is the top of the text.
struct TDruckText
{
    int X = 0;
    int Y = 0;
    // Room for a left-aligned text up to the next text of its row; 0 for a right-aligned one.
    int Breite = 0;
    bool Rechts = false;
    bool Fett = false;
    bool Grau = false;
    int Punkte = 0; // printed font size
    QString Text;
};

// A filled rectangle in template units (the rule under the page head).
struct TDruckLinie
{
    int X = 0;
    int Y = 0;
    int Breite = 0;
    int Hoehe = 0;
};

// One page of a report, laid out and ready to draw.
struct TDruckSeite
{
    TAusrichtung Ausrichtung = TAusrichtung::Hochformat;
    int VorlageBreite = 0;
    int VorlageHoehe = 0;
    double Ratio = 1; // printer units per template unit
    int Nummer = 0;   // counted by the report, from 1
    std::vector<TDruckLinie> Linien;
    std::vector<TDruckText> Texte;
};

// Where the pages of reports go: a printer, a PDF file, or a test that keeps them as text. Pages
// arrive one at a time, each to be finished before the next comes.
class TDruckZiel
{
public:
    virtual ~TDruckZiel() = default;
    // Size of the printable page in printer units.
    virtual QSizeF SeitenGroesse(TAusrichtung AAusrichtung) const = 0;
    // Puts one page on paper; throws EVuskError when that fails.
    virtual void Seite(const TDruckSeite &ASeite) = 0;
    // Ends the document after its last page; throws EVuskError when it cannot be finished.
    virtual void Abschliessen() {}
    // Drops the document begun: nothing of it reaches paper or disk.
    virtual void Abbrechen() {}
};
