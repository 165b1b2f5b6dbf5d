#pragma once

#include "core/DateTime.h"

#include <QString>

class TKategorie;
class TUnterkategorie;

// Criteria of an account's booking-list filter.
struct TFilterOptions
{
    int DatumTyp = 0; // 0 none, 1 up to Datum, 2 from Datum, 3 from Datum2 to Datum
    TDateTime Datum = 0;
    TDateTime Datum2 = 0;
    TKategorie *Kategorie = nullptr;
    TUnterkategorie *Unterkategorie = nullptr;
    QString EmpfSender;
};
