/*
 * Shows the yearly evaluation of one tree node, an account or a folder, as a list with a chart
 * below it, together with a year choice, a previous-year comparison and a print button. The
 * computed state for a node (FStand) is taken from FCache or built on demand in AuswertungZeigen;
 * SetKnoten and DatenGeaendert drop it so that the next display rebuilds it. Double-clicking a
 * cell either asks for a filtered booking list through kontoBuchungenZeigen or opens a separate
 * window with that cell's bookings.
 */
#include "AuswertungSeite.h"

#include "AuswertungsDiagramm.h"
#include "AuswertungsListe.h"
#include "ZellenBuchungen.h"
#include "datafile/WeltU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"
#include "ui/basis/Befehl.h"
#include "ui/basis/WarteCursor.h"
#include "ui/widgets/Anzeige.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

TAuswertungSeite::TAuswertungSeite(TWelt &AWelt, QWidget *parent) : QWidget(parent), FWelt(AWelt)
{
    lbAuswertung = seitenTitel(QStringLiteral("lbAuswertung"), this);

    auto *lJahr = new QLabel(QStringLiteral("&Jahr"), this);
    cbJahr = new QComboBox(this);
    cbJahr->setObjectName(QStringLiteral("cbJahr"));
    cbJahr->setMinimumWidth(80);
    lJahr->setBuddy(cbJahr);
    cbVorjahr = new QCheckBox(QStringLiteral("&Vergleich mit Vorjahr"), this);
    cbVorjahr->setObjectName(QStringLiteral("cbVorjahr"));
    btAuswertungDrucken = new QPushButton(QStringLiteral("&Drucken..."), this);
    btAuswertungDrucken->setObjectName(QStringLiteral("btAuswertungDrucken"));
    // activated fires only on the user's choice; the year is taken from the item's data, not from
    // its text.
    connect(cbJahr, &QComboBox::activated, this, [this] {
        runBefehl(this, [this] {
            FJahr = cbJahr->currentData().toInt();
            AuswertungZeigen();
        });
    });
    connect(cbVorjahr, &QCheckBox::toggled, this, [this] { runBefehl(this, [this] { AuswertungZeigen(); }); });
    connect(btAuswertungDrucken, &QPushButton::clicked, this, [this] {
        // Nothing is printed without a node or a year; a folder is passed as the list, an account
        // only through kontoVon.
        if (FKnoten && FJahr > 0)
            Q_EMIT druckenGewuenscht(kontoVon(FKnoten),
                                     istOrdner(FKnoten) ? static_cast<TKontoBaumList *>(FKnoten) : nullptr, FJahr);
    });

    lvAuswertung = new TAuswertungsListe(this);
    connect(lvAuswertung, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item, int spalte) {
        runBefehl(this, [this, item, spalte] { zelleGewaehlt(item, spalte); });
    });
    FDiagramm = new TAuswertungsDiagramm(this);

    auto *kopf = new QHBoxLayout;
    kopf->addWidget(lJahr);
    kopf->addWidget(cbJahr);
    kopf->addSpacing(12);
    kopf->addWidget(cbVorjahr);
    kopf->addStretch();
    kopf->addWidget(btAuswertungDrucken);
    auto *teilung = new QSplitter(Qt::Vertical, this);
    teilung->setObjectName(QStringLiteral("AuswertungTeilung"));
    teilung->setChildrenCollapsible(false);
    teilung->addWidget(lvAuswertung);
    teilung->addWidget(FDiagramm);
    teilung->setStretchFactor(0, 3);
    teilung->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbAuswertung);
    layout->addLayout(kopf);
    layout->addWidget(teilung, 1);
}

TAuswertungSeite::~TAuswertungSeite() = default;

void TAuswertungSeite::SetKnoten(TKontoBaumItem *AKnoten, const QString &ATitel)
{
    FKnoten = AKnoten;
    FStand.reset();
    lbAuswertung->setText(ATitel);
}

void TAuswertungSeite::AuswertungZeigen()
{
    if (!FKnoten) {
        FStand.reset();
        cbJahr->clear();
        lvAuswertung->clear();
        FDiagramm->leeren();
        return;
    }
    // Built only when no state is held; the cache builds it for a folder with OrdnerKnoten, for an
    // account with KontoKnoten, both in the standard currency.
    if (!FStand) {
        const WarteCursor warten;
        const TWaehrung *standard = FWelt.Waehrungen().Standard();
        FStand = FCache.hole(FKnoten, [this, standard] {
            if (istOrdner(FKnoten))
                return OrdnerKnoten(*static_cast<const TKontoBaumList *>(FKnoten), standard);
            return KontoKnoten(*kontoVon(FKnoten), standard);
        });
    }
    // Runs before the table is built because it may replace FJahr.
    jahreFuellen();
    const TAuswertungsTabelle tabelle = FStand->auswertung().Tabelle(FJahr, cbVorjahr->isChecked());
    lvAuswertung->zeige(tabelle);
    FDiagramm->zeige(tabelle, FStand->vermoegen());
    // Printing is possible only when the node has at least one year with bookings.
    btAuswertungDrucken->setEnabled(!FStand->auswertung().Jahre().empty());
}

// The years with bookings, the latest first; the year chosen stays while the node has it.
void TAuswertungSeite::jahreFuellen()
{
    const std::vector<int> &jahre = FStand->auswertung().Jahre();
    // Jahre runs from the earliest year to the latest, so a year the node lacks, such as the
    // initial 0, becomes the latest one; with no years FJahr stays.
    if (!jahre.empty() && std::find(jahre.begin(), jahre.end(), FJahr) == jahre.end())
        FJahr = jahre.back();
    // No change signals are emitted while the box is refilled.
    const QSignalBlocker still(cbJahr);
    cbJahr->clear();
    for (auto it = jahre.rbegin(); it != jahre.rend(); ++it)
        cbJahr->addItem(QString::number(*it), *it);
    // findData gives -1 when the node has no years, which leaves nothing selected.
    cbJahr->setCurrentIndex(cbJahr->findData(FJahr));
}

void TAuswertungSeite::DatenGeaendert()
{
    FCache.leeren();
    FStand.reset();
    // The whole cache is cleared; a hidden page is not redrawn here.
    if (isVisible())
        AuswertungZeigen();
}

void TAuswertungSeite::Vergessen()
{
    // Cleared first so that AuswertungZeigen takes its empty branch and clears list, chart and
    // years.
    FKnoten = nullptr;
    FCache.leeren();
    AuswertungZeigen();
}

void TAuswertungSeite::zelleGewaehlt(QTreeWidgetItem *AItem, int ASpalte)
{
    const std::optional<TAuswertungsZelle> zelle = lvAuswertung->zelle(AItem, ASpalte);
    // A cell the list does not map, or no computed state, does nothing.
    if (!zelle || !FStand)
        return;
    const TAuswertung &auswertung = FStand->auswertung();
    const std::vector<const TBuchung *> buchungen = auswertung.Buchungen(zelle->Jahr, zelle->Zeile, zelle->Monat);
    if (const TKonto *konto = kontoVon(FKnoten)) {
        // For an account, a cell that can be expressed as a filter goes to the booking page; for a
        // folder, or without a filter, a separate window shows the bookings.
        if (const std::optional<TFilterOptions> filter = FilterFuerZelle(*konto, *zelle, buchungen)) {
            Q_EMIT kontoBuchungenZeigen(*filter);
            return;
        }
    }
    auto *form = new TZellenBuchungenForm(zellenTitel(*zelle, AItem), auswertung.Knoten(), buchungen, this);
    // Qt::Window makes the form a top-level window while it stays a child of this page.
    form->setWindowFlag(Qt::Window);
    form->show();
}

QString TAuswertungSeite::zellenTitel(const TAuswertungsZelle &AZelle, const QTreeWidgetItem *AItem) const
{
    QString zeile = AItem->text(TAuswertungsListe::SpalteName);
    // A subcategory row is prefixed with its parent row's name, giving "parent / row".
    if (AZelle.Zeile.Art == TZeilenArt::Unterkategorie && AItem->parent())
        zeile = AItem->parent()->text(TAuswertungsListe::SpalteName) + QStringLiteral(" / ") + zeile;
    // Month 0 stands for the whole year, so the title is "node: row, year" or "node: row, month
    // year".
    const QString zeit = AZelle.Monat == 0 ? QString::number(AZelle.Jahr)
                                           : MonatsKurzname(AZelle.Monat) + u' ' + QString::number(AZelle.Jahr);
    return QStringLiteral("%1: %2, %3").arg(FStand->auswertung().Knoten().Name, zeile, zeit);
}
