#pragma once

#include <QTabWidget>

class QAction;
class QActionGroup;
class TAuswertungSeite;
class TBuchungsSeite;
class TDiagrammSeite;
class TKonto;
class TKontoBaumItem;
class TKontoBaumList;
class TUebersichtSeite;
class TWelt;
struct TFilterOptions;

// The page control right of the account tree, with the tabs at the bottom, and the one place that
// runs its pages: it hears which node the tree chose, decides which pages that kind of node shows,
// asks the booking page before it is left, draws the chart when its tab shows and makes every page
// let go of a node the world dropped.
class TKontoSeiten : public QTabWidget
{
    Q_OBJECT

public:
    enum Seite { Uebersicht = 0, KontoDaten = 1, Diagramm = 2, Auswertung = 3 };

    explicit TKontoSeiten(TWelt &AWelt, QWidget *parent = nullptr);

    TUebersichtSeite &uebersicht() const { return *tsKontoUebersicht; }
    TDiagrammSeite &diagramm() const { return *tsKontoDiagramm; }
    TBuchungsSeite &kontoDaten() const { return *tsKontoDaten; }
    TAuswertungSeite &auswertung() const { return *tsKontoAuswertung; }

    Seite aktiv() const { return Seite(currentIndex()); }
    void zeige(Seite seite) { setCurrentIndex(seite); }
    void setSichtbar(Seite seite, bool sichtbar) { setTabVisible(seite, sichtbar); }

    // The choices of a page for the tree's popup; seitenAktionenFuer fits them to a node.
    QList<QAction *> seitenAktionen() const;
    void seitenAktionenFuer(const TKontoBaumItem *AKnoten);

    // The tree chose a node (none: the tree is empty); ATitel names it above the chart.
    void knotenGewaehlt(TKontoBaumItem *AKnoten, const QString &ATitel);
    // The tree was built again: the shown account's list may have changed.
    void baumNeuAufgebaut();
    // The currencies changed: the overview's column names the default currency.
    void waehrungenGeaendert();
    // The data changed: pages let go of nodes the world dropped, kept charts are stale.
    void datenGeaendert();
    // The shown account's bookings through its filter; false when the booking page may not be
    // entered now.
    bool buchungenGefiltertZeigen(const TFilterOptions &AFilter);
    // Every page lets go of its node before the world is cleared, reloaded or nodes are deleted.
    void vergessen();

private:
    void zeigeOrdner(TKontoBaumList *AOrdner, const QString &AName);
    void zeigeKonto(TKonto *AKonto);
    // The chart and the evaluation stay on screen while the user walks the tree.
    bool auswertendeSeite() const { return aktiv() == Diagramm || aktiv() == Auswertung; }
    void seiteGewechselt(int AIndex);
    void verloreneKnotenVergessen();

    TWelt &FWelt;
    TUebersichtSeite *tsKontoUebersicht;
    TBuchungsSeite *tsKontoDaten;
    TDiagrammSeite *tsKontoDiagramm;
    TAuswertungSeite *tsKontoAuswertung;
    // Compared, never followed: it may have been dropped.
    const TKontoBaumItem *FKnoten = nullptr;
    TKontoBaumList *FOrdner = nullptr;
    // 0 after a folder, 1 after an account: from a folder an account opens on its bookings.
    int FPrevNodeLevel = 0;
    int FSeite = Uebersicht;
    bool FSeiteZurueck = false;

    QActionGroup *seitenGruppe;
    QAction *miKontoUebersicht;
    QAction *miKontoDaten;
    QAction *miKontoDiagram;
    QAction *miKontoAuswertung;
};
