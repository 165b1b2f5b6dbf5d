#pragma once

#include "KontoBaumSymbole.h"

#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TKonto;
class TKontoBaumList;
class TWaehrungen;

// The overview page: one row per child of a folder with its balances, and the folder's total in
// the default currency.
class TUebersichtSeite : public QWidget
{
    Q_OBJECT

public:
    explicit TUebersichtSeite(QWidget *parent = nullptr);

    void SetTitel(const QString &titel);
    void UebersichtAktualisieren(const TKontoBaumList &AOrdner);
    // Column 3 names the default currency, when there is one.
    void WaehrungenChanged(const TWaehrungen &AWaehrungen);

    QTreeWidget *liste() const { return lvUebersicht; }

Q_SIGNALS:
    // A row of an account was double-clicked.
    void kontoGewaehlt(TKonto *AKonto);

private:
    void lvUebersichtDblClick(QTreeWidgetItem *item);

    TKontoBaumSymbole FSymbole;
    QLabel *lbUebersicht;
    QTreeWidget *lvUebersicht;
    QLabel *ctGesamtBestand;
};
