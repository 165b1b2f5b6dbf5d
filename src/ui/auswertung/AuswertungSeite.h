#pragma once

#include "AuswertungsCache.h"
#include "model/FilterOptions.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidgetItem;
struct TAuswertungsZelle;
class TAuswertungsDiagramm;
class TAuswertungsListe;
class TKonto;
class TKontoBaumItem;
class TKontoBaumList;
class TWelt;

// The page "Auswertung" of a folder or a money account: its categories by month of a chosen year
// with sums and means, optionally beside last year's, and below them the year's income and
// expenses and the net worth over all years. A double-click on a cell shows the bookings behind
// it. Evaluations are kept per node until the data changes.
class TAuswertungSeite : public QWidget
{
    Q_OBJECT

public:
    explicit TAuswertungSeite(TWelt &AWelt, QWidget *parent = nullptr);
    ~TAuswertungSeite() override;

    // The node the page evaluates (none: an empty page); computed when the page is shown.
    void SetKnoten(TKontoBaumItem *AKnoten, const QString &ATitel);
    TKontoBaumItem *Knoten() const { return FKnoten; }
    // Shows the node's table of the chosen year, computing what is not kept.
    void AuswertungZeigen();
    // The data changed: every kept evaluation is stale; a visible page shows again at once, so
    // the node it holds must still be in the world.
    void DatenGeaendert();
    // Lets go of the node before the world is cleared or reloaded.
    void Vergessen();

    int Jahr() const { return FJahr; }
    TAuswertungsListe &liste() const { return *lvAuswertung; }
    TAuswertungsDiagramm &diagramm() const { return *FDiagramm; }
    const TAuswertungsCache &cache() const { return FCache; }

Q_SIGNALS:
    // A cell of an account was chosen whose bookings the account's filter can show.
    void kontoBuchungenZeigen(const TFilterOptions &AFilter);
    // "Drucken..." for the node shown: the account, else the folder, and the year.
    void druckenGewuenscht(TKonto *AKonto, TKontoBaumList *AOrdner, int AJahr);

private:
    void jahreFuellen();
    void zelleGewaehlt(QTreeWidgetItem *AItem, int ASpalte);
    QString zellenTitel(const TAuswertungsZelle &AZelle, const QTreeWidgetItem *AItem) const;

    TWelt &FWelt;
    TKontoBaumItem *FKnoten = nullptr;
    int FJahr = 0;
    TAuswertungsCache FCache;
    std::shared_ptr<TAuswertungsStand> FStand; // of the node shown

    QLabel *lbAuswertung;
    QComboBox *cbJahr;
    QCheckBox *cbVorjahr;
    QPushButton *btAuswertungDrucken;
    TAuswertungsListe *lvAuswertung;
    TAuswertungsDiagramm *FDiagramm;
};
