#pragma once

#include <QDialog>

#include <functional>

class QTreeWidget;
class THandlerList;
class TKonto;
class TKontoBaumList;
class TWelt;

// Choice of an account, with a button that creates a new one. Only one may exist at a time: it
// listens to the world's account list directly.
// Run: TKontoAuswaehlenForm dlg(Welt(), this); TKonto *konto = dlg.Execute(&Welt().KontoBaum().Root());
class TKontoAuswaehlenForm : public QDialog
{
    Q_OBJECT

public:
    explicit TKontoAuswaehlenForm(TWelt &AWelt, QWidget *parent = nullptr);
    ~TKontoAuswaehlenForm() override;

    // New accounts go into AKontoBaumParent. The chosen account, or none when cancelled.
    TKonto *Execute(TKontoBaumList *AKontoBaumParent);

    // Called by "Neues Konto" while the world has no currency; true when one exists afterwards.
    // The caller asks its own question (the main window asks the same before creating an
    // account). Unset, "Neues Konto" does nothing without a currency.
    void SetWaehrungSicherstellen(std::function<bool()> AFunktion) { FWaehrungSicherstellen = std::move(AFunktion); }

private:
    void KontosChanged(THandlerList *Sender);
    void btNeuesKontoClick();
    void btOkClick();
    TKonto *ausgewaehlt() const;

    TWelt &FWelt;
    TKontoBaumList *FKontoBaumParent = nullptr;
    std::function<bool()> FWaehrungSicherstellen;
    QTreeWidget *lvKontos;
};
