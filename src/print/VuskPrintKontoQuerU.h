#pragma once

#include "VuskPrintKontoU.h"

// The bookings of a money account in landscape, with category and subcategory.
class TPrintKontoQuerForm : public TPrintKontoForm
{
public:
    TPrintKontoQuerForm();

protected:
    TAusrichtung ChooseOrientation() const override { return TAusrichtung::Querformat; }
    int SchlussTextSpalte() const override { return 7; }
};
