#pragma once

#include "VuskAbstractPrintKontoU.h"

// The bookings of a money account in portrait: date, payee, purpose, outgoing, incoming, balance.
class TPrintKontoForm : public TAbstractPrintKontoForm
{
public:
    TPrintKontoForm();

protected:
    // The landscape report's template, with its own columns.
    TPrintKontoForm(int AWidth, std::initializer_list<TDruckSpalte> ASpalten);

    bool FillRow(int ARow) override;
    // The label that carries the closing row's text.
    virtual int SchlussTextSpalte() const { return 2; }
};
