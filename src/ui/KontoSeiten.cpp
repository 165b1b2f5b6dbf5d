#include "KontoSeiten.h"

#include "auswertung/AuswertungSeite.h"
#include "buchungen/BuchungsSeite.h"
#include "datafile/WeltU.h"
#include "diagramm/DiagrammSeite.h"
#include "kontobaum/UebersichtSeite.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "ui/basis/Befehl.h"

#include <QAction>
#include <QActionGroup>
#include <QTreeWidget>

namespace {

// Folders and money accounts have categories to evaluate; securities accounts do not.
bool hatAuswertung(const TKontoBaumItem *AKnoten)
{
    if (istOrdner(AKnoten))
        return true;
    const TKonto *konto = kontoVon(AKnoten);
    return konto && konto->Typ() == ktKonto;
}

} // namespace

TKontoSeiten::TKontoSeiten(TWelt &AWelt, QWidget *parent) : QTabWidget(parent), FWelt(AWelt)
{
    setObjectName(QStringLiteral("PageControl"));
    setTabPosition(QTabWidget::South);
    // The tabs are the last stop of Tab in the main window; the arrow keys then switch pages.
    setFocusPolicy(Qt::TabFocus);
    tsKontoUebersicht = new TUebersichtSeite(this);
    tsKontoUebersicht->setObjectName(QStringLiteral("tsKontoUebersicht"));
    tsKontoDaten = new TBuchungsSeite(this);
    tsKontoDaten->setObjectName(QStringLiteral("tsKontoDaten"));
    tsKontoDiagramm = new TDiagrammSeite(this);
    tsKontoDiagramm->setObjectName(QStringLiteral("tsKontoDiagramm"));
    tsKontoAuswertung = new TAuswertungSeite(FWelt, this);
    tsKontoAuswertung->setObjectName(QStringLiteral("tsKontoAuswertung"));
    // Charts of an account count only the bookings its filter lets through.
    connect(tsKontoDaten, &TBuchungsSeite::filterAngewendet, tsKontoDiagramm, &TDiagrammSeite::DatenGeaendert);
    addTab(tsKontoUebersicht, QStringLiteral("Übersicht"));
    addTab(tsKontoDaten, QStringLiteral("Kontodaten"));
    addTab(tsKontoDiagramm, QStringLiteral("Diagramme"));
    addTab(tsKontoAuswertung, QStringLiteral("Auswertung"));
    connect(this, &QTabWidget::currentChanged, this,
            [this](int seite) { runBefehl(this, [this, seite] { seiteGewechselt(seite); }); });

    seitenGruppe = new QActionGroup(this);
    auto seite = [this](const char *name, const QString &text, Seite ziel) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        seitenGruppe->addAction(a);
        connect(a, &QAction::triggered, this, [this, ziel] { zeige(ziel); });
        return a;
    };
    miKontoUebersicht = seite("miKontoUebersicht", QStringLiteral("&Übersicht"), Uebersicht);
    miKontoDaten = seite("miKontoDaten", QStringLiteral("&Kontodaten"), KontoDaten);
    miKontoDiagram = seite("miKontoDiagram", QStringLiteral("&Diagramm"), Diagramm);
    miKontoAuswertung = seite("miKontoAuswertung", QStringLiteral("&Auswertung"), Auswertung);
}

QList<QAction *> TKontoSeiten::seitenAktionen() const
{
    return {miKontoUebersicht, miKontoDaten, miKontoDiagram, miKontoAuswertung};
}

void TKontoSeiten::seitenAktionenFuer(const TKontoBaumItem *AKnoten)
{
    if (!AKnoten)
        return;
    const bool konto = !istOrdner(AKnoten);
    miKontoUebersicht->setVisible(!konto);
    miKontoDaten->setVisible(konto);
    miKontoDiagram->setVisible(true);
    miKontoAuswertung->setVisible(hatAuswertung(AKnoten));
    miKontoUebersicht->setChecked(!konto && aktiv() == Uebersicht);
    miKontoDaten->setChecked(konto && aktiv() == KontoDaten);
    miKontoDiagram->setChecked(aktiv() == Diagramm);
    miKontoAuswertung->setChecked(aktiv() == Auswertung);
}

void TKontoSeiten::knotenGewaehlt(TKontoBaumItem *AKnoten, const QString &ATitel)
{
    // The same node chosen again after the tree was rebuilt is no change of node.
    if (AKnoten != FKnoten && !tsKontoDaten->verlassen())
        return;
    FKnoten = AKnoten;
    if (istOrdner(AKnoten))
        zeigeOrdner(static_cast<TKontoBaumList *>(AKnoten), ATitel);
    else if (TKonto *konto = kontoVon(AKnoten))
        zeigeKonto(konto);
    tsKontoDiagramm->SetKnoten(AKnoten, ATitel);
    const bool auswertbar = hatAuswertung(AKnoten);
    if (!auswertbar && aktiv() == Auswertung)
        zeige(KontoDaten);
    setSichtbar(Auswertung, auswertbar);
    tsKontoAuswertung->SetKnoten(auswertbar ? AKnoten : nullptr, ATitel);
    if (aktiv() == Diagramm)
        tsKontoDiagramm->DiagrammNeuZeichnen();
    else if (aktiv() == Auswertung)
        tsKontoAuswertung->AuswertungZeigen();
}

void TKontoSeiten::zeigeOrdner(TKontoBaumList *AOrdner, const QString &ATitel)
{
    FOrdner = AOrdner;
    tsKontoDaten->ZeigeKonto(nullptr);
    setSichtbar(Uebersicht, true);
    if (FPrevNodeLevel == 1 && !auswertendeSeite())
        zeige(Uebersicht);
    tsKontoUebersicht->SetTitel(ATitel);
    setSichtbar(KontoDaten, false);
    setSichtbar(Diagramm, true);
    FPrevNodeLevel = 0;
    tsKontoUebersicht->UebersichtAktualisieren(*AOrdner);
}

void TKontoSeiten::zeigeKonto(TKonto *AKonto)
{
    FOrdner = nullptr;
    const bool vonOrdner = FPrevNodeLevel == 0;
    if (AKonto != tsKontoDaten->Konto()) {
        setSichtbar(KontoDaten, true);
        setSichtbar(Diagramm, true);
        setSichtbar(Uebersicht, false);
        tsKontoDaten->ZeigeKonto(AKonto);
        FPrevNodeLevel = 1;
    }
    if (vonOrdner && !auswertendeSeite())
        zeige(KontoDaten);
}

void TKontoSeiten::baumNeuAufgebaut()
{
    tsKontoDaten->BuchungenAktualisieren();
}

void TKontoSeiten::waehrungenGeaendert()
{
    tsKontoUebersicht->WaehrungenChanged(FWelt.Waehrungen());
}

void TKontoSeiten::datenGeaendert()
{
    verloreneKnotenVergessen();
    tsKontoDiagramm->DatenGeaendert();
    tsKontoAuswertung->DatenGeaendert();
}

bool TKontoSeiten::buchungenGefiltertZeigen(const TFilterOptions &AFilter)
{
    zeige(KontoDaten);
    if (aktiv() != KontoDaten)
        return false;
    tsKontoDaten->FilterZeigen(AFilter);
    return true;
}

void TKontoSeiten::vergessen()
{
    FKnoten = nullptr;
    FOrdner = nullptr;
    tsKontoUebersicht->liste()->clear();
    tsKontoDiagramm->Vergessen();
    tsKontoAuswertung->Vergessen();
    tsKontoDaten->Vergessen();
}

// Deleting a currency, an account or a folder frees nodes that the pages may still hold.
void TKontoSeiten::verloreneKnotenVergessen()
{
    TKontoBaumList &wurzel = FWelt.KontoBaum().Root();
    const auto verloren = [&](const TKontoBaumItem *knoten) {
        return knoten && knoten != &wurzel && !wurzel.FindHolder(knoten);
    };
    if (verloren(FKnoten))
        FKnoten = nullptr;
    if (verloren(FOrdner))
        FOrdner = nullptr;
    const TKonto *konto = tsKontoDiagramm->Konto();
    if (verloren(tsKontoDiagramm->Knoten()) || (konto && FWelt.Kontos().IndexOf(konto) < 0))
        tsKontoDiagramm->Vergessen();
    if (verloren(tsKontoAuswertung->Knoten()))
        tsKontoAuswertung->Vergessen();
}

void TKontoSeiten::seiteGewechselt(int AIndex)
{
    const int vorher = FSeite;
    FSeite = AIndex;
    if (FSeiteZurueck || AIndex == vorher)
        return;
    if (vorher == KontoDaten && !tsKontoDaten->verlassen()) {
        FSeiteZurueck = true;
        setCurrentIndex(vorher);
        FSeiteZurueck = false;
        FSeite = vorher;
        return;
    }
    if (AIndex == Diagramm)
        tsKontoDiagramm->DiagrammNeuZeichnen();
    else if (AIndex == Auswertung)
        tsKontoAuswertung->AuswertungZeigen();
}
