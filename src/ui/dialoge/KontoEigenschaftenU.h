#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TKonto;
class TKontoBaumList;
class TWelt;

// Properties of an account: a new one, or an existing one with an optional QIF import.
// Run: TFormKontoEigenschaften dlg(Welt(), this); if (dlg.Execute(...)) ...
class TFormKontoEigenschaften : public QDialog
{
    Q_OBJECT

public:
    explicit TFormKontoEigenschaften(TWelt &AWelt, QWidget *parent = nullptr);

    // AKonto none: a new account, put into AKontoBaumParent (the root folder when none).
    // ACanImport shows "Importieren". True when closed with OK; the world has then been refreshed.
    bool Execute(TKonto *AKonto, bool ACanImport, TKontoBaumList *AKontoBaumParent);
    // After OK: the account created or edited.
    TKonto *Konto() const { return FKonto; }

private:
    void btOkClick();
    void btImportierenClick();
    // The refusals of OK; shows the message and returns false.
    bool pruefeEingaben(bool ANameAusDatei);
    TKonto *neuesKonto(const QString &AName, TKontoBaumList *AOrdner);
    void schreibeFelder(TKonto &AKonto);
    void fertig();

    TWelt &FWelt;
    TKonto *FKonto = nullptr;
    TKontoBaumList *FKontoBaumParent = nullptr;
    QLineEdit *edName;
    QComboBox *cbTyp;
    QComboBox *cbWaehrung;
    QLineEdit *edBankname;
    QLineEdit *edBLZ;
    QLineEdit *edKtNr;
    QLineEdit *edBIC;
    QLineEdit *edIBAN;
    QPushButton *btImportieren;
};
