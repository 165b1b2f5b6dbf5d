#pragma once

#include "analysis/AuswertungU.h"
#include "model/FilterOptions.h"

#include <optional>
#include <vector>

class TBuchung;
class TKonto;

// A cell of the yearly table that stands for bookings: its row, the year and the month (1 to 12;
// 0 for the whole year).
struct TAuswertungsZelle
{
    TZeilenSchluessel Zeile;
    int Jahr = 0;
    int Monat = 0;
};

// The account's booking-list filter that lets through exactly the cell's bookings ABuchungen,
// when the filter can say it: a category or subcategory row with bookings, and no transfer or
// unspecified booking of the account carrying that category in the cell's period.
std::optional<TFilterOptions> FilterFuerZelle(const TKonto &AKonto, const TAuswertungsZelle &AZelle,
                                              const std::vector<const TBuchung *> &ABuchungen);
