#pragma once

#include "VuskPrintU.h"
#include "core/DateTime.h"
#include "exchange/VuskExportU.h"

#include <array>

class TBuchung;
class TKonto;

// A column of a booking report: its heading and its row label, numbered as lHeadN and lN.
struct TDruckSpalte
{
    int Nummer;
    int Left;
    int Width;
    TPrintAlignment Alignment;
    QString Ueberschrift;
};

// The booking list of one account on the page template, closed by the balance at the end of the
// printed range.
class TAbstractPrintKontoForm : public TPrintForm
{
public:
    // Every this many bookings the progress callback hears of the report.
    static constexpr int FortschrittSchritt = 256;

    // Prints the account's bookings, all or those from AVon to ABis (days, both included).
    // False when the account has no booking, so nothing was printed. AOnProgress hears of the
    // bookings walked (Pos of the account's Count).
    bool Print(TKonto *AKonto, bool Alles, TDateTime AVon, TDateTime ABis, TDruckZiel &AZiel,
               const TOnProgress &AOnProgress = {});

protected:
    using TPrintForm::TPrintForm;

    // Adds heading and row label of each column; headings AOben units below the head band's top.
    void AddSpalten(std::initializer_list<TDruckSpalte> ASpalten, int AOben);
    // The booking of this number when it is printed (remembered as FLastBuchung), else none.
    TBuchung *GedruckteBuchung(int ARow);
    // Empties every row label and sets their weight.
    void LeereZeile(bool ABold);
    void SetZeile(int ANummer, const QString &AText) { SetText(l[size_t(ANummer)], AText); }

    TKonto *FKonto = nullptr;
    bool FAlles = true;
    TDateTime FVon = 0;
    TDateTime FBis = 0;
    TBuchung *FLastBuchung = nullptr;
    // Row labels by their number; -1 where a report has none.
    std::array<int, 9> l;
};
