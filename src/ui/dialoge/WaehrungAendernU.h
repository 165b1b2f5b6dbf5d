#pragma once

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class TWaehrung;
class TWelt;

// Name, short code, factor and default flag of one currency, which need not be in the list yet.
// Run: TFormWaehrungAendern dlg(Welt(), this); if (dlg.Execute(waehrung)) ...
class TFormWaehrungAendern : public QDialog
{
    Q_OBJECT

public:
    explicit TFormWaehrungAendern(TWelt &AWelt, QWidget *parent = nullptr);

    // True when closed with OK; the values are then written and the currency list refreshed.
    bool Execute(TWaehrung *Waehrung);

private:
    void btOkClick();
    void cbStandardClick();

    TWelt &FWelt;
    TWaehrung *FWaehrung = nullptr;
    QLineEdit *edName;
    QLineEdit *edKuerzel;
    QLabel *lFaktor;
    QDoubleSpinBox *ceFaktor;
    QCheckBox *cbStandard;
};
