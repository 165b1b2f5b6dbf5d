#pragma once

#include <QDialog>

class QTreeWidget;
class TKonto;
class TKontoBaumList;
class TWelt;

// Choice of an account, with a button that creates a new one; the list follows the world's
// account list.
// Run: TKontoAuswaehlenForm dlg(Welt(), this); TKonto *konto = dlg.Execute(&Welt().KontoBaum().Root());
class TKontoAuswaehlenForm : public QDialog
{
    Q_OBJECT

public:
    explicit TKontoAuswaehlenForm(TWelt &AWelt, QWidget *parent = nullptr);

    // New accounts go into AKontoBaumParent. The chosen account, or none when cancelled.
    TKonto *Execute(TKontoBaumList *AKontoBaumParent);

private:
    void KontosChanged();
    void btNeuesKontoClick();
    void btOkClick();
    TKonto *ausgewaehlt() const;

    TWelt &FWelt;
    TKontoBaumList *FKontoBaumParent = nullptr;
    QTreeWidget *lvKontos;
};
