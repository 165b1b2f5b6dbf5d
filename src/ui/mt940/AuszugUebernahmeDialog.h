#pragma once

#include "exchange/AuszugUebernahmeU.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;
class TAuszugZeilenModell;
class TKonto;
class TNamenListe;
class TSwiftMT940File;
class TWelt;

// Opens the rule editor over the given window with a new rule made from a row.
using TRegelEditor = std::function<void(QWidget *, const TZuordnungsRegel &)>;

// "Auszug übernehmen": the whole statement as a table of rows with their proposals, booked
// into the account in one step with "Buchen", then checked against the bank's closing balance.
class TAuszugUebernahmeDialog : public QDialog
{
    Q_OBJECT

public:
    TAuszugUebernahmeDialog(TWelt &AWelt, TKonto &AKonto, const TSwiftMT940File &AAuszug, QWidget *parent = nullptr);
    ~TAuszugUebernahmeDialog() override;

    void SetRegelEditor(TRegelEditor AEditor) { FRegelEditor = std::move(AEditor); }
    const TAuszugUebernahme &Uebernahme() const { return FUebernahme; }

    // Books the checked rows; asks first when the statement names another account. True when
    // something was booked.
    bool Buchen();
    // Shows the balance check of the statement in the result line.
    void BestandPruefen();
    // The rule editor with a rule for the current row.
    void RegelAusZeile();

Q_SIGNALS:
    // Rows were booked: the statement's items they stand for are taken over.
    void gebucht();

private:
    void zeigeErgebnis(const QString &AText, bool AFehler);

    TWelt &FWelt;
    TAuszugUebernahme FUebernahme;
    TAuszugZeilenModell *FModell;
    std::shared_ptr<TNamenListe> FEmpfaenger;
    std::shared_ptr<TNamenListe> FKategorien;
    TRegelEditor FRegelEditor;
    QTableView *tvZeilen;
    QLabel *lErgebnis;
    QPushButton *btBuchen;
    QPushButton *btRegel;
};
