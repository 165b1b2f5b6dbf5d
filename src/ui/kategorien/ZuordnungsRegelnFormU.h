#pragma once

#include "ZuordnungsRegelEditFrameU.h"

#include <QDialog>

#include <memory>

class QPushButton;
class TDataFrameController;
class TDataFrameListViewFrame;
class TDataFrameToolbar;
class TWelt;

// "Zuordnungsregeln": the world's assignment rules in the order they are tried, added, changed,
// moved and deleted on the editing framework; changes go straight into the world.
class TZuordnungsRegelnForm : public QDialog
{
    Q_OBJECT

public:
    // With AVorlage the window opens on a new rule filled from it.
    explicit TZuordnungsRegelnForm(TWelt &AWelt, QWidget *parent = nullptr, const TZuordnungsRegel *AVorlage = nullptr);
    ~TZuordnungsRegelnForm() override;

    int Execute() { return exec(); }
    TDataFrameController &controller() const { return *FController; }

    // Closing while a rule is edited asks whether to save it first.
    void reject() override;

private:
    void verschieben(int ARichtung);
    // Fills the list anew and keeps the current rule selected.
    void listeAuffrischen();
    void knoepfeAnpassen();

    TRegelListe FListe;
    TDataFrameListViewFrame *DataFrameListViewFrame;
    TDataFrameToolbar *Toolbar;
    TZuordnungsRegelEditFrame *ZuordnungsRegelEditFrame;
    QPushButton *btHoch;
    QPushButton *btRunter;
    std::unique_ptr<TDataFrameController> FController;
};
