#pragma once

#include "VuskPrintU.h"
#include "core/Currency.h"
#include "core/DateTime.h"

class TKonto;
class TWelt;

// The printed overview: every account with its balance and the balance in the default currency,
// sorted by name, closed by the total.
class TPrintUebersichtForm : public TPrintForm
{
public:
    TPrintUebersichtForm();

    // Prints the overview as of AJetzt; false when there is no account, so nothing was printed.
    bool Print(TWelt &AWelt, TDruckZiel &AZiel, TDateTime AJetzt);

protected:
    void PreparePage(QSizeF APage) override;

private:
    // The row of one account, or the total row without one.
    void FillKontoRow(const TKonto *AKonto);

    TWelt *FWelt = nullptr;
    Currency FGesamtBestand;
    int lHead4;
    int l1;
    int l2;
    int l3;
    int l4;
};
