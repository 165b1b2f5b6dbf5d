#pragma once

#include <QTabWidget>

class TDiagrammSeite;
class TBuchungsSeite;
class TUebersichtSeite;

// The page control right of the account tree: overview, booking page and chart page, with the
// tabs at the bottom. Only the pages that fit the selected node show their tabs. Switching to the
// chart page draws the chart.
class TKontoSeiten : public QTabWidget
{
    Q_OBJECT

public:
    enum Seite { Uebersicht = 0, KontoDaten = 1, Diagramm = 2 };

    explicit TKontoSeiten(QWidget *parent = nullptr);

    TUebersichtSeite &uebersicht() const { return *tsKontoUebersicht; }
    TDiagrammSeite &diagramm() const { return *tsKontoDiagramm; }
    TBuchungsSeite &kontoDaten() const { return *tsKontoDaten; }

    Seite aktiv() const { return Seite(currentIndex()); }
    void zeige(Seite seite) { setCurrentIndex(seite); }
    void setSichtbar(Seite seite, bool sichtbar) { setTabVisible(seite, sichtbar); }

private:
    TUebersichtSeite *tsKontoUebersicht;
    TBuchungsSeite *tsKontoDaten;
    TDiagrammSeite *tsKontoDiagramm;
};
