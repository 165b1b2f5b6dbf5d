#pragma once

#include "VuskAbstractPrintKontoU.h"

// The bookings of a securities account: purchases and sales with shares and amounts, price and
// balance.
class TPrintDepotForm : public TAbstractPrintKontoForm
{
public:
    TPrintDepotForm();

protected:
    bool FillRow(int ARow) override;
};
