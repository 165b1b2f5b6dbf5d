#include "KontoBaumPanel.h"

#include "KontoBaumKnoten.h"
#include "KontoBaumSymbole.h"
#include "KontoSeiten.h"
#include "UebersichtSeite.h"
#include "datafile/WeltU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"
#include "ui/Befehl.h"
#include "ui/buchungen/BuchungsSeite.h"
#include "ui/diagramm/DiagrammSeite.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Items open only once they are in the tree: the ones to open are collected.
QTreeWidgetItem *baueKnoten(const TTreeNode &node, const TKontoBaumSymbole &symbole, const QSet<const void *> &offen,
                            QList<QTreeWidgetItem *> &zuOeffnen)
{
    auto *item = new QTreeWidgetItem({node.Text});
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void *>(node.Data)));
    item->setIcon(0, symbole.nachIndex(node.ImageIndex));
    for (const auto &kind : node.Children)
        item->addChild(baueKnoten(*kind, symbole, offen, zuOeffnen));
    if (node.Expanded || offen.contains(node.Data))
        zuOeffnen.append(item);
    return item;
}

QIcon themaSymbol(const char *name, QStyle::StandardPixmap ersatz, const QWidget *w)
{
    return QIcon::fromTheme(QLatin1String(name), w->style()->standardIcon(ersatz));
}

QLineEdit *anzeigeFeld(const char *objectName, QWidget *parent)
{
    auto *feld = new QLineEdit(parent);
    feld->setObjectName(QLatin1String(objectName));
    feld->setReadOnly(true);
    feld->setFrame(false);
    feld->setFocusPolicy(Qt::NoFocus);
    return feld;
}

} // namespace

TKontoBaumPanel::TKontoBaumPanel(TWelt &AWelt, TKontoSeiten &ASeiten, QWidget *parent)
    : QWidget(parent), FWelt(AWelt), FSeiten(ASeiten)
{
    setObjectName(QStringLiteral("plKontos"));
    erzeugeAktionen();

    tbrKontos = new QToolBar(this);
    tbrKontos->setObjectName(QStringLiteral("tbrKontos"));
    tbrKontos->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbrKontos->setIconSize(QSize(16, 16));
    tbrKontos->setMovable(false);
    const std::pair<QAction *, const char *> knoepfe[] = {{actKontoNeu, "tbKontoNeu"},
                                                          {actLoeschen, "tbKontoLoeschen"},
                                                          {actEigenschaften, "tbKontoEigenschaften"}};
    for (const auto &[aktion, name] : knoepfe) {
        if (aktion != actKontoNeu)
            tbrKontos->addSeparator();
        tbrKontos->addAction(aktion);
        tbrKontos->widgetForAction(aktion)->setObjectName(QLatin1String(name));
    }

    tvKontos = new QTreeWidget(this);
    tvKontos->setObjectName(QStringLiteral("tvKontos"));
    tvKontos->setAccessibleName(QStringLiteral("Kontos"));
    tvKontos->setHeaderHidden(true);
    tvKontos->setIndentation(19);
    tvKontos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvKontos->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvKontos, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { runBefehl(this, [&] { tvKontosChange(node); }); });
    connect(tvKontos, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QTreeWidgetItem *node = tvKontos->itemAt(pos);
        if (node)
            tvKontos->setCurrentItem(node);
        pmKontoPopup(node);
        pmKonto->popup(tvKontos->viewport()->mapToGlobal(pos));
    });
    // The menu key opens the popup for the current node.
    tvKontos->installEventFilter(this);
    erzeugePopup();
    connect(&FSeiten.uebersicht(), &TUebersichtSeite::kontoGewaehlt, this,
            [this](TKonto *konto) { ZeigeKonto(konto); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tbrKontos);
    layout->addWidget(tvKontos, 1);
    layout->addWidget(erzeugeEigenschaften());
    setMinimumWidth(100);
    aktionenAktualisieren();
}

void TKontoBaumPanel::erzeugeAktionen()
{
    auto aktion = [this](const char *name, const QString &text, const QString &hinweis, const QIcon &symbol,
                         void (TKontoBaumPanel::*befehl)()) {
        auto *a = new QAction(symbol, text, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hinweis.isEmpty() ? text : hinweis);
        a->setStatusTip(hinweis);
        connectBefehl(a, this, [this, befehl] { (this->*befehl)(); });
        return a;
    };
    actKontoNeu = aktion("actKontoNeu", QStringLiteral("Neues Konto"), QStringLiteral("Neues Konto einrichten"),
                         themaSymbol("document-new", QStyle::SP_FileIcon, this), &TKontoBaumPanel::actKontoNeuExecute);
    // The toolbar calls it just "Neu"; the popup keeps the action's caption.
    actKontoNeu->setIconText(QStringLiteral("Neu"));
    actLoeschen = aktion("actLoeschen", QStringLiteral("Löschen"), QStringLiteral("Konto oder Ordner löschen"),
                         themaSymbol("edit-delete", QStyle::SP_TrashIcon, this), &TKontoBaumPanel::actLoeschenExecute);
    actEigenschaften = aktion("actEigenschaften", QStringLiteral("Eigenschaften"),
                              QStringLiteral("Eigenschaften ansehen/ändern"),
                              themaSymbol("document-properties", QStyle::SP_FileDialogDetailedView, this),
                              &TKontoBaumPanel::actEigenschaftenExecute);
    actOrdnerNeu = aktion("actOrdnerNeu", QStringLiteral("Neuen Ordner"), QStringLiteral("Neuer Ordner erstellen"),
                          themaSymbol("folder-new", QStyle::SP_FileDialogNewFolder, this),
                          &TKontoBaumPanel::actOrdnerNeuExecute);
    actVerschieben = aktion("actVerschieben", QStringLiteral("Verschieben"), QString(), QIcon(),
                            &TKontoBaumPanel::actVerschiebenExecute);
}

void TKontoBaumPanel::erzeugePopup()
{
    pmKonto = new QMenu(this);
    pmKonto->setObjectName(QStringLiteral("pmKonto"));
    pmKonto->addAction(actKontoNeu);
    pmKonto->addAction(actOrdnerNeu);
    pmKonto->addAction(actVerschieben);
    pmKonto->addAction(actLoeschen);
    pmKonto->addSeparator();
    seitenGruppe = new QActionGroup(this);
    auto seite = [this](const char *name, const QString &text, TKontoSeiten::Seite ziel) {
        QAction *a = pmKonto->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        seitenGruppe->addAction(a);
        connect(a, &QAction::triggered, this, [this, ziel] { FSeiten.zeige(ziel); });
        return a;
    };
    miKontoUebersicht = seite("miKontoUebersicht", QStringLiteral("&Übersicht"), TKontoSeiten::Uebersicht);
    miKontoDaten = seite("miKontoDaten", QStringLiteral("&Kontodaten"), TKontoSeiten::KontoDaten);
    miKontoDiagram = seite("miKontoDiagram", QStringLiteral("&Diagramm"), TKontoSeiten::Diagramm);
    miKontoTrennerKategorien = pmKonto->addSeparator();
    miKontoTrennerKategorien->setObjectName(QStringLiteral("miKontoTrennerKategorien"));
    pmKonto->addAction(actEigenschaften);
    pmKonto->addSeparator();
    QAction *drucken = pmKonto->addAction(QStringLiteral("Buchungen &drucken..."));
    drucken->setObjectName(QStringLiteral("miDatenDrucken"));
    // Printing arrives with the reports.
    drucken->setEnabled(false);
    QAction *exportieren = pmKonto->addAction(QStringLiteral("Buchungen e&xportieren..."));
    exportieren->setObjectName(QStringLiteral("miDatenExportieren"));
    connectBefehl(exportieren, this, [this] { datenExportieren(); });
}

QWidget *TKontoBaumPanel::erzeugeEigenschaften()
{
    gbKontoEigenschaften = new QGroupBox(QStringLiteral(" Konto Eigenschaften "), this);
    gbKontoEigenschaften->setObjectName(QStringLiteral("gbKontoEigenschaften"));
    gbKontoEigenschaften->setFixedHeight(136);
    auto *form = new QFormLayout(gbKontoEigenschaften);
    form->setVerticalSpacing(1);
    edKEName = anzeigeFeld("edKEName", gbKontoEigenschaften);
    edKEWaehrung = anzeigeFeld("edKEWaehrung", gbKontoEigenschaften);
    edKEBank = anzeigeFeld("edKEBank", gbKontoEigenschaften);
    edKEBLZ = anzeigeFeld("edKEBLZ", gbKontoEigenschaften);
    edKEKtNr = anzeigeFeld("edKEKtNr", gbKontoEigenschaften);
    form->addRow(QStringLiteral("Name:"), edKEName);
    form->addRow(QStringLiteral("Währung:"), edKEWaehrung);
    form->addRow(QStringLiteral("Bank:"), edKEBank);
    form->addRow(QStringLiteral("BLZ:"), edKEBLZ);
    form->addRow(QStringLiteral("KtNt.:"), edKEKtNr);
    gbKontoEigenschaften->hide();
    return gbKontoEigenschaften;
}

bool TKontoBaumPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvKontos && event->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
        QTreeWidgetItem *node = tvKontos->currentItem();
        pmKontoPopup(node);
        const QPoint ort = node ? tvKontos->visualItemRect(node).center() : QPoint();
        pmKonto->popup(tvKontos->viewport()->mapToGlobal(ort));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

TKontoBaumItem *TKontoBaumPanel::LetzteAuswahl() const
{
    return itemAn(FLasttvKontoSel);
}

void TKontoBaumPanel::KontoBaumChanged()
{
    // Pointers of the old tree are compared, never followed: they may be gone.
    const void *vorher = itemAn(FLasttvKontoSel);
    if (FKonto && FWelt.Kontos().IndexOf(FKonto) < 0)
        FKonto = nullptr;
    QSet<const void *> offen;
    for (QTreeWidgetItemIterator it(tvKontos); *it; ++it) {
        if ((*it)->isExpanded())
            offen.insert(itemAn(*it));
    }

    TTreeView daten;
    FWelt.KontoBaum().WriteToTreeView(daten, true);
    tvKontos->setUpdatesEnabled(false);
    {
        const QSignalBlocker blocker(tvKontos);
        FLasttvKontoSel = nullptr;
        tvKontos->clear();
        QList<QTreeWidgetItem *> oben;
        QList<QTreeWidgetItem *> zuOeffnen;
        for (const auto &node : daten.TopLevel())
            oben.append(baueKnoten(*node, FSymbole, offen, zuOeffnen));
        tvKontos->addTopLevelItems(oben);
        // Folders the user had opened stay open.
        for (QTreeWidgetItem *item : zuOeffnen)
            item->setExpanded(true);
    }
    QTreeWidgetItem *ziel = FKonto ? knotenVonKonto(FKonto) : nullptr;
    if (!ziel && !FKonto && vorher) {
        for (QTreeWidgetItemIterator it(tvKontos); *it && !ziel; ++it) {
            if (itemAn(*it) == vorher && istOrdner(itemAn(*it)))
                ziel = *it;
        }
    }
    if (!ziel)
        ziel = tvKontos->topLevelItem(0);
    waehle(ziel);
    tvKontos->setUpdatesEnabled(true);
    FSeiten.kontoDaten().BuchungenAktualisieren();
}

void TKontoBaumPanel::WaehrungenChanged()
{
    FSeiten.uebersicht().WaehrungenChanged(FWelt.Waehrungen());
}

void TKontoBaumPanel::UebersichtAktualisieren()
{
    const TKontoBaumItem *item = LetzteAuswahl();
    if (istOrdner(item))
        FSeiten.uebersicht().UebersichtAktualisieren(*static_cast<const TKontoBaumList *>(item));
}

void TKontoBaumPanel::Vergessen()
{
    FKonto = nullptr;
    const QSignalBlocker blocker(tvKontos);
    FLasttvKontoSel = nullptr;
    tvKontos->clear();
    FSeiten.uebersicht().liste()->clear();
    FSeiten.diagramm().Vergessen();
    FSeiten.kontoDaten().Vergessen();
    gbKontoEigenschaften->hide();
    aktionenAktualisieren();
}

bool TKontoBaumPanel::ZeigeKonto(const TKonto *AKonto)
{
    QTreeWidgetItem *node = knotenVonKonto(AKonto);
    if (node)
        waehle(node);
    return node;
}

void TKontoBaumPanel::waehle(QTreeWidgetItem *node)
{
    {
        const QSignalBlocker blocker(tvKontos);
        tvKontos->setCurrentItem(node);
    }
    tvKontosChange(node);
}

QTreeWidgetItem *TKontoBaumPanel::knotenVonKonto(const TKonto *konto) const
{
    if (!konto)
        return nullptr;
    for (QTreeWidgetItemIterator it(tvKontos); *it; ++it) {
        if (kontoVon(itemAn(*it)) == konto)
            return *it;
    }
    return nullptr;
}

void TKontoBaumPanel::tvKontosChange(QTreeWidgetItem *node)
{
    FLasttvKontoSel = node;
    TKontoBaumItem *item = itemAn(node);
    if (istOrdner(item))
        zeigeOrdner(node);
    else if (TKonto *konto = kontoVon(item))
        zeigeKontoKnoten(konto);
    aktionenAktualisieren();
    FSeiten.diagramm().SetKnoten(item, diagrammTitel(node));
    if (FSeiten.aktiv() == TKontoSeiten::Diagramm)
        FSeiten.diagramm().DiagrammNeuZeichnen();
}

QString TKontoBaumPanel::diagrammTitel(const QTreeWidgetItem *node) const
{
    const TKontoBaumItem *item = itemAn(node);
    if (istOrdner(item))
        return QStringLiteral("Übersicht - %1").arg(node->text(0));
    const TKonto *konto = kontoVon(item);
    if (!konto)
        return QString();
    return QStringLiteral("%1 - %2").arg(konto->Name(), konto->Waehrung() ? konto->Waehrung()->Name() : QString());
}

void TKontoBaumPanel::zeigeOrdner(QTreeWidgetItem *node)
{
    FKonto = nullptr;
    FSeiten.kontoDaten().ZeigeKonto(nullptr);
    FSeiten.setSichtbar(TKontoSeiten::Uebersicht, true);
    if (FPrevNodeLevel == 1 && FSeiten.aktiv() != TKontoSeiten::Diagramm)
        FSeiten.zeige(TKontoSeiten::Uebersicht);
    FSeiten.uebersicht().SetTitel(QStringLiteral("Übersicht - %1").arg(node->text(0)));
    FSeiten.setSichtbar(TKontoSeiten::KontoDaten, false);
    FSeiten.setSichtbar(TKontoSeiten::Diagramm, true);
    gbKontoEigenschaften->hide();
    FPrevNodeLevel = 0;
    UebersichtAktualisieren();
}

void TKontoBaumPanel::zeigeKontoKnoten(TKonto *konto)
{
    const bool vonOrdner = FPrevNodeLevel == 0;
    if (konto != FKonto) {
        FSeiten.setSichtbar(TKontoSeiten::KontoDaten, true);
        FSeiten.setSichtbar(TKontoSeiten::Diagramm, true);
        FSeiten.setSichtbar(TKontoSeiten::Uebersicht, false);
        FKonto = konto;
        FSeiten.kontoDaten().ZeigeKonto(konto);
        gbKontoEigenschaften->show();
        FPrevNodeLevel = 1;
    }
    if (vonOrdner && FSeiten.aktiv() != TKontoSeiten::Diagramm)
        FSeiten.zeige(TKontoSeiten::KontoDaten);
    // Also for the same account: its name or bank may just have been changed.
    edKEName->setText(konto->Name());
    edKEWaehrung->setText(konto->Waehrung() ? konto->Waehrung()->Kuerzel() : QString());
    edKEBank->setText(konto->Bank());
    edKEBLZ->setText(konto->BLZ());
    edKEKtNr->setText(konto->KtNr());
    // Long bank names show their beginning.
    for (QLineEdit *feld : {edKEName, edKEWaehrung, edKEBank, edKEBLZ, edKEKtNr})
        feld->setCursorPosition(0);
}

void TKontoBaumPanel::aktionenAktualisieren()
{
    const TKontoBaumItem *item = LetzteAuswahl();
    const bool bearbeitbar = item && item != &FWelt.KontoBaum().Root();
    actLoeschen->setEnabled(bearbeitbar);
    actEigenschaften->setEnabled(bearbeitbar);
    actVerschieben->setEnabled(bearbeitbar);
}

void TKontoBaumPanel::pmKontoPopup(QTreeWidgetItem *node)
{
    FLasttvKontoSel = node;
    aktionenAktualisieren();
    const TKontoBaumItem *item = itemAn(node);
    if (!item)
        return;
    const bool konto = !istOrdner(item);
    const bool wurzel = item == &FWelt.KontoBaum().Root();
    miKontoTrennerKategorien->setVisible(!wurzel);
    miKontoUebersicht->setVisible(!konto);
    miKontoDaten->setVisible(konto);
    miKontoDiagram->setVisible(true);
    const TKontoSeiten::Seite aktiv = FSeiten.aktiv();
    miKontoUebersicht->setChecked(!konto && aktiv == TKontoSeiten::Uebersicht);
    miKontoDaten->setChecked(konto && aktiv == TKontoSeiten::KontoDaten);
    miKontoDiagram->setChecked(aktiv == TKontoSeiten::Diagramm);
}

TKontoBaumList *TKontoBaumPanel::elternOrdner() const
{
    TKontoBaumItem *item = LetzteAuswahl();
    if (istOrdner(item))
        return static_cast<TKontoBaumList *>(item);
    if (item && item->Parent())
        return item->Parent();
    return &FWelt.KontoBaum().Root();
}
