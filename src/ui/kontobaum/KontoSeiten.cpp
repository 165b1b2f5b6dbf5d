#include "KontoSeiten.h"

#include "UebersichtSeite.h"
#include "ui/buchungen/BuchungsSeite.h"
#include "ui/diagramm/DiagrammSeite.h"

TKontoSeiten::TKontoSeiten(QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("PageControl"));
    setTabPosition(QTabWidget::South);
    setFocusPolicy(Qt::NoFocus);
    tsKontoUebersicht = new TUebersichtSeite(this);
    tsKontoUebersicht->setObjectName(QStringLiteral("tsKontoUebersicht"));
    tsKontoDaten = new TBuchungsSeite(this);
    tsKontoDaten->setObjectName(QStringLiteral("tsKontoDaten"));
    tsKontoDiagramm = new TDiagrammSeite(this);
    tsKontoDiagramm->setObjectName(QStringLiteral("tsKontoDiagramm"));
    // Charts of an account count only the bookings its filter lets through.
    connect(tsKontoDaten, &TBuchungsSeite::filterAngewendet, tsKontoDiagramm, &TDiagrammSeite::DatenGeaendert);
    addTab(tsKontoUebersicht, QStringLiteral("Übersicht"));
    addTab(tsKontoDaten, QStringLiteral("Kontodaten"));
    addTab(tsKontoDiagramm, QStringLiteral("Diagramme"));
    connect(this, &QTabWidget::currentChanged, this, [this](int seite) {
        if (seite == Diagramm)
            tsKontoDiagramm->DiagrammNeuZeichnen();
    });
}
