#pragma once

#include "model/FilterOptions.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class TKategorie;
class TNamenListe;
class TUnterkategorie;
class TWelt;
class WeltSignale;

// The criteria of the booking-list filter: a date rule with one or two days, category,
// subcategory and payee. Reports every change of a criterion through geaendert().
class TFilterFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TFilterFrame(QWidget *parent = nullptr);

    // Follows the world's categories and payees from now on and fills the boxes.
    void Init(TWelt &AWelt, WeltSignale &ASignale);
    TFilterOptions FilterOptions() const;
    // Shows an account's kept criteria without reporting a change.
    void SetFilterOptions(const TFilterOptions &AOptions);

    void FilterKategorienFuellen();
    void FilterUnterkategorienFuellen();

Q_SIGNALS:
    void geaendert();

private:
    void FilterAenderungMelden();
    void datumTypGewaehlt();
    void datumVerlassen();
    static void waehleText(QComboBox *box, const QString &text);

    TWelt *FWelt = nullptr;
    TFilterOptions FOldOptions;
    bool FStill = false;
    // The world's payees, sorted, shared with the booking editors: a new payee adds one row
    // instead of refilling the box.
    std::shared_ptr<TNamenListe> FEmpfaenger;
    QString FGemerkterEmpfaenger;

    QComboBox *cbxDatumTyp;
    QDateEdit *dpeDatum2;
    QDateEdit *dpeDatum;
    QComboBox *cbxKategorie;
    QComboBox *cbxUnterkategorie;
    QComboBox *cbxEmpfSender;
};
