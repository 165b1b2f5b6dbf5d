#pragma once

#include "exchange/BankCsvU.h"

#include <QByteArray>
#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// "CSV-Zuordnung": the user tells what the columns of a bank's CSV export hold, watching the
// items as they would be read. OK saves the mapping under the name given, so that the next file
// with the same header row is read without asking.
class TCsvZuordnungDialog : public QDialog
{
    Q_OBJECT

public:
    // AAnalyse is what the reader made of the file by itself: its layout, where it was sure.
    TCsvZuordnungDialog(QByteArray ABytes, const TCsvAnalyse &AAnalyse, QWidget *parent = nullptr);

    // True when the mapping was saved; Zuordnung() then reads the file.
    bool Execute();
    // The mapping as the controls set it.
    TCsvZuordnung Zuordnung() const;

private:
    QWidget *erzeugeDateiFelder();
    void zerlege();
    void baueSpalten();
    void aktualisiere();
    void zeigeDatei();
    void zeigePosten();
    void btOkClick();

    int ersteDatenzeile() const;
    // The index in FZeilen of the first data record, and of the header record (-1: none).
    int datenIndex() const;
    int kopfIndex() const;

    QByteArray FBytes;
    std::vector<TCsvZeile> FZeilen; // the file cut with the separator and code chosen
    QString FZerlegeFehler;
    std::vector<TCsvFeld> FFelder; // per column
    bool FBaue = false;            // controls are being filled: no preview yet

    QLabel *lHinweis;
    QComboBox *cbTrenner;
    QComboBox *cbKodierung;
    QSpinBox *seErsteDatenzeile;
    QCheckBox *chKopfzeile;
    QComboBox *cbDatumsform;
    QComboBox *cbDezimalzeichen;
    QFormLayout *FSpaltenForm;
    std::vector<QComboBox *> FSpaltenBoxen;
    QTableWidget *tvDatei;
    QTableWidget *tvPosten;
    QLabel *lErgebnis;
    QLineEdit *edName;
    QPushButton *btOk;
};
