#pragma once

#include <QDialog>

class QLineEdit;
class TKontoBaumList;
class TWelt;

// The name of a folder: a new one or an existing one.
// Run: TFormOrdnerEigenschaften dlg(Welt(), this); if (dlg.Execute(ordner, parent)) ...
class TFormOrdnerEigenschaften : public QDialog
{
    Q_OBJECT

public:
    explicit TFormOrdnerEigenschaften(TWelt &AWelt, QWidget *parent = nullptr);

    // AKontoBaumList none: a new folder in AKontoBaumParent (the root folder when none).
    // True when closed with OK; the world has then been refreshed.
    bool Execute(TKontoBaumList *AKontoBaumList, TKontoBaumList *AKontoBaumParent);
    // After OK: the folder created or renamed.
    TKontoBaumList *Ordner() const { return FKontoBaumList; }

private:
    void btOkClick();

    TWelt &FWelt;
    TKontoBaumList *FKontoBaumList = nullptr;
    TKontoBaumList *FKontoBaumParent = nullptr;
    QLineEdit *edName;
};
