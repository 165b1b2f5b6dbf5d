#pragma once

#include "KontoBaumSymbole.h"

#include <QWidget>

class QAction;
class QActionGroup;
class QGroupBox;
class QLineEdit;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TKonto;
class TKontoBaumItem;
class TKontoBaumList;
class TKontoSeiten;
class TWelt;

// The left side of the main window: account toolbar, account tree and property box. Selecting a
// node decides which pages show and fills them. Nodes are found again by identity, never by text.
class TKontoBaumPanel : public QWidget
{
    Q_OBJECT

public:
    TKontoBaumPanel(TWelt &AWelt, TKontoSeiten &ASeiten, QWidget *parent = nullptr);

    // The account shown, or none.
    TKonto *Konto() const { return FKonto; }
    // The entry of the node selected or right-clicked last, or none.
    TKontoBaumItem *LetzteAuswahl() const;
    QTreeWidget *baum() const { return tvKontos; }
    QMenu *popup() const { return pmKonto; }

    // Rebuilds the tree from the world and selects the same account or folder again.
    void KontoBaumChanged();
    void WaehrungenChanged();
    void UebersichtAktualisieren();
    // Lets go of every model object before the world is cleared, reloaded or accounts are
    // deleted; KontoBaumChanged builds the tree again.
    void Vergessen();
    // Selects the node of the account; false when the tree has none.
    bool ZeigeKonto(const TKonto *AKonto);
    // Prepares the popup for a node as a right click on it does (none: a click beside the nodes).
    void pmKontoPopup(QTreeWidgetItem *node);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void erzeugeAktionen();
    void erzeugePopup();
    QWidget *erzeugeEigenschaften();
    void tvKontosChange(QTreeWidgetItem *node);
    // "Übersicht - <folder>" or "<account> - <currency>" above the chart.
    QString diagrammTitel(const QTreeWidgetItem *node) const;
    void zeigeOrdner(QTreeWidgetItem *node);
    void zeigeKontoKnoten(TKonto *konto);
    void aktionenAktualisieren();
    void waehle(QTreeWidgetItem *node);
    QTreeWidgetItem *knotenVonKonto(const TKonto *konto) const;
    TKontoBaumList *elternOrdner() const;

    void actKontoNeuExecute();
    void actLoeschenExecute();
    void actEigenschaftenExecute();
    void actOrdnerNeuExecute();
    void actVerschiebenExecute();
    void datenExportieren();

    TWelt &FWelt;
    TKontoSeiten &FSeiten;
    TKontoBaumSymbole FSymbole;
    TKonto *FKonto = nullptr;
    int FPrevNodeLevel = 0;
    QTreeWidgetItem *FLasttvKontoSel = nullptr;

    QToolBar *tbrKontos;
    QTreeWidget *tvKontos;
    QGroupBox *gbKontoEigenschaften;
    QLineEdit *edKEName;
    QLineEdit *edKEWaehrung;
    QLineEdit *edKEBank;
    QLineEdit *edKEBLZ;
    QLineEdit *edKEKtNr;

    QAction *actKontoNeu;
    QAction *actLoeschen;
    QAction *actEigenschaften;
    QAction *actOrdnerNeu;
    QAction *actVerschieben;

    QMenu *pmKonto;
    QActionGroup *seitenGruppe;
    QAction *miKontoUebersicht;
    QAction *miKontoDaten;
    QAction *miKontoDiagram;
    QAction *miKontoTrennerKategorien;
};
