#pragma once

#include "VuskPrintU.h"
#include "core/DateTime.h"

#include <array>

struct TAuswertungsTabelle;
struct TAuswertungsZeile;

// The yearly category table in landscape: the income, expense and transfer blocks, each with its
// sum, and the balance; a block that does not fit on the rest of a page starts the next one
// (and breaks like any rows when it is longer than a page).
// Amounts as the table holds them, expenses with their minus sign; months without an amount stay
// empty.
class TPrintAuswertungForm : public TPrintForm
{
public:
    TPrintAuswertungForm();

    // Prints the table as of AJetzt; false when it has no rows, so nothing was printed.
    bool Print(const TAuswertungsTabelle &ATabelle, TDruckZiel &AZiel, TDateTime AJetzt);

protected:
    TAusrichtung ChooseOrientation() const override { return TAusrichtung::Querformat; }

private:
    void druckeBlock(const QString &ATitel, const std::vector<TAuswertungsZeile> &AZeilen,
                     const TAuswertungsZeile &ASumme);
    // One row: a category (or the block's title), else a subcategory, with the amounts.
    void druckeZeile(const QString &AKategorie, const QString &AUnterkategorie, const TAuswertungsZeile *AWerte,
                     bool AFett);

    int lKategorie;
    int lUnterkategorie;
    std::array<int, 12> lMonate;
    int lSumme;
    int lMittel;
};
