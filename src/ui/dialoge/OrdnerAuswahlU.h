#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;
class TKontoBaumItem;
class TKontoBaumList;
class TWelt;

// The target folder for moving an account or a folder. The moved folder and everything below it
// cannot be chosen. The caller moves the item.
// Run: TFormOrdnerAuswahl dlg(Welt(), this); if (dlg.Execute(item)) ziel = dlg.Selected();
class TFormOrdnerAuswahl : public QDialog
{
    Q_OBJECT

public:
    explicit TFormOrdnerAuswahl(TWelt &AWelt, QWidget *parent = nullptr);

    // True when closed with OK.
    bool Execute(TKontoBaumItem *AItem);
    // The chosen folder, or none.
    TKontoBaumList *Selected() const;

private:
    void btOkClick();

    TWelt &FWelt;
    TKontoBaumItem *FItem = nullptr;
    QTreeWidget *tvOrdner;
    QPushButton *btOk;
};
