#pragma once

#include "model/EmpfaengerU.h"
#include "ui/dataframe/DataFrameListe.h"

#include <QDialog>

class TWelt;

// The payees, sorted and read-only: payees come and go with the bookings that name them.
class TEmpfaengerForm : public QDialog
{
    Q_OBJECT

public:
    explicit TEmpfaengerForm(TWelt &AWelt, QWidget *parent = nullptr);

    int Execute() { return exec(); }

private:
    TDataFrameListeVon<TEmpfaenger> FListe;
};
