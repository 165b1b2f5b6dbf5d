#pragma once

#include "ui/widgets/ArbeitsDialog.h"
#include "ui/widgets/DialogHelfer.h"

#include <QPrinter>

#include <vector>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressDialog;
class QRadioButton;
class TKonto;
class TKontoBaumList;
class TWelt;
struct TDruckWahl;

// The print dialog: the overview, or the bookings of one account or of all accounts, all dates
// or a range, portrait or landscape with categories for money accounts; or the yearly evaluation
// of a folder or a money account.
// Run: TPrintDialogForm dlg(Welt(), this); dlg.Execute(konto);
class TPrintDialogForm : public TArbeitsDialog
{
    Q_OBJECT

public:
    // Reports with at least this many bookings show their progress and can be cancelled.
    static constexpr int LangerDruck = 2000;

    explicit TPrintDialogForm(TWelt &AWelt, QWidget *parent = nullptr);

    // AKonto is preselected (none: the overview). True when an account print closed it with OK.
    bool Execute(TKonto *AKonto);
    // The evaluation of the account, else of the folder (none: the whole book), of the year.
    bool ExecuteAuswertung(TKonto *AKonto, TKontoBaumList *AOrdner, int AJahr);

private:
    void rbUebersichtClick();
    void rbKontoClick();
    void rbAuswertungClick();
    // The folders and money accounts that can be evaluated; AKonto or AOrdner chosen.
    void auswertungsZieleFuellen(const TKonto *AKonto, const TKontoBaumList *AOrdner);
    void cbAuswertungChange(int AJahr);
    void cbKontoChange();
    void btDruckerClick();
    void btOkClick();
    // Prints the choice; shows what went wrong or that nothing was printed. The number of pages.
    int drucke(const TDruckWahl &AWahl);

    TWelt &FWelt;
    QPrinter FPrinter;
    QRadioButton *rbUebersicht;
    QRadioButton *rbKonto;
    QComboBox *cbKonto;
    QRadioButton *rbAuswertung;
    QComboBox *cbAuswertung;
    QComboBox *cbAuswertungJahr;
    struct AuswertungsZiel
    {
        TKonto *Konto = nullptr;
        TKontoBaumList *Ordner = nullptr;
    };
    std::vector<AuswertungsZiel> FZiele;
    ZeitraumFelder FZeitraum;
    QGroupBox *gbFormat;
    QRadioButton *rbHochformat;
    QRadioButton *rbQuerformat;
};
