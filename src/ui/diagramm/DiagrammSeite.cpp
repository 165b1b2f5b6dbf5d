#include "DiagrammSeite.h"

#include "DiagrammChart.h"
#include "analysis/ZeitraumU.h"
#include "model/GraphEinstellungenU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "ui/basis/WarteCursor.h"
#include "ui/widgets/Anzeige.h"
#include "ui/widgets/DatumsFeld.h"
#include "ui/widgets/DialogHelfer.h"

#include <QCalendarWidget>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Up to this many points in all, the lines are drawn smoothed.
constexpr qsizetype GlattePunkte = 5000;

// The earliest date of the edits stands for "no date" and shows empty.
const QDate KeinDatum(1899, 12, 30);

QDateEdit *zeitraumDatum(const char *name, QWidget *parent)
{
    QDateEdit *edit = datumsFeld(QLatin1String(name), QStringLiteral("Datum wählen"), parent);
    edit->setMinimumDate(KeinDatum);
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setDate(KeinDatum);
    edit->hide();
    return edit;
}

TDateTime datumVon(const QDateEdit *edit)
{
    return edit->date() == KeinDatum ? 0 : DateFromQDate(edit->date());
}

QLabel *beschriftung(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The chart of no node: the cleared graph and the legend.
TDiagrammAnsicht leereAnsicht()
{
    TDiagrammAnsicht ansicht{ErzeugeDiagrammBild(TDiagramm()), std::make_shared<TDiagrammChart>()};
    ansicht.Chart->Zeige(ansicht.Bild);
    return ansicht;
}

} // namespace

TDiagrammSeite::TDiagrammSeite(QWidget *parent) : QWidget(parent), FAnsicht(leereAnsicht())
{
    auto *kopf = new QWidget(this);
    kopf->setObjectName(QStringLiteral("pDiagrammKopf"));
    lbKontoname2 = seitenTitel(QStringLiteral("lbKontoname2"), kopf);
    auto *kopfLayout = new QHBoxLayout(kopf);
    kopfLayout->setContentsMargins(8, 4, 8, 4);
    kopfLayout->addWidget(lbKontoname2);

    pbGraph = new QChartView(FAnsicht.Chart.get(), this);
    pbGraph->setObjectName(QStringLiteral("pbGraph"));
    pbGraph->setRenderHint(QPainter::Antialiasing);
    pbGraph->setFrameShape(QFrame::NoFrame);

    auto *unten = new QWidget(this);
    unten->setObjectName(QStringLiteral("pDiagrammUnten"));
    unten->setFixedHeight(126);
    auto *untenLayout = new QHBoxLayout(unten);
    untenLayout->setContentsMargins(4, 0, 4, 4);
    untenLayout->addWidget(erzeugeZeitraum());
    untenLayout->addWidget(erzeugeGraphen());
    untenLayout->addWidget(erzeugeDepotWerte());
    untenLayout->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(kopf);
    layout->addWidget(pbGraph, 1);
    layout->addWidget(unten);

    sichtbarkeitAktualisieren();
}

TDiagrammSeite::~TDiagrammSeite()
{
    // The charts belong to the cache, not to the view's scene.
    pbGraph->scene()->removeItem(FAnsicht.Chart.get());
    delete pbGraph;
}

QWidget *TDiagrammSeite::erzeugeZeitraum()
{
    auto *gbZeitraum = new QGroupBox(QStringLiteral(" Angezeigter Zeitraum "), this);
    gbZeitraum->setObjectName(QStringLiteral("gbZeitraum"));
    cbxZeitraum = new QComboBox(gbZeitraum);
    cbxZeitraum->setObjectName(QStringLiteral("cbxZeitraum"));
    cbxZeitraum->setAccessibleName(QStringLiteral("Angezeigter Zeitraum"));
    cbxZeitraum->addItems(ZeitraumTexte());
    connect(cbxZeitraum, &QComboBox::currentIndexChanged, this, &TDiagrammSeite::cbxZeitraumChange);

    lVon = beschriftung("lVon", QStringLiteral("Von"), gbZeitraum);
    deVon = zeitraumDatum("deVon", gbZeitraum);
    lBis = beschriftung("lBis", QStringLiteral("bis"), gbZeitraum);
    deBis = zeitraumDatum("deBis", gbZeitraum);
    lVon->setBuddy(deVon);
    lBis->setBuddy(deBis);
    lVon->hide();
    lBis->hide();
    for (QDateEdit *edit : {deVon, deBis})
        connect(edit->calendarWidget(), &QCalendarWidget::clicked, this,
                [this, edit](QDate datum) { datumGewaehlt(edit, datum); });

    cbNurKonto = new QCheckBox(gbZeitraum);
    cbNurKonto->setObjectName(QStringLiteral("cbNurKonto"));
    const QString nurKonto = labelText(QStringLiteral("Nur Buchungen des \r\nKontos berücksichtigen"));
    cbNurKonto->setAccessibleName(QString(nurKonto).replace(u'\n', QString()));
    connect(cbNurKonto, &QCheckBox::clicked, this, &TDiagrammSeite::cbNurKontoClick);
    lNurKonto = beschriftung("lNurKonto", nurKonto, gbZeitraum);
    lNurKonto->installEventFilter(this);

    btChartAnzeigen = new QPushButton(QStringLiteral("Aktualisieren"), gbZeitraum);
    btChartAnzeigen->setObjectName(QStringLiteral("btChartAnzeigen"));
    connect(btChartAnzeigen, &QPushButton::clicked, this, &TDiagrammSeite::DiagrammNeuZeichnen);

    auto *raster = new QGridLayout(gbZeitraum);
    raster->setContentsMargins(6, 2, 6, 4);
    raster->setVerticalSpacing(2);
    raster->addWidget(cbxZeitraum, 0, 0, 1, 4);
    raster->addWidget(lVon, 1, 0);
    raster->addWidget(deVon, 1, 1);
    raster->addWidget(lBis, 1, 2);
    raster->addWidget(deBis, 1, 3);
    auto *nurKontoZeile = new QHBoxLayout;
    nurKontoZeile->addWidget(cbNurKonto);
    nurKontoZeile->addWidget(lNurKonto, 1);
    raster->addLayout(nurKontoZeile, 2, 0, 1, 3);
    raster->addWidget(btChartAnzeigen, 2, 3, Qt::AlignBottom);
    raster->setRowStretch(3, 1);
    return gbZeitraum;
}

QCheckBox *TDiagrammSeite::reihenBox(const char *name, const QString &text, int tag, const QColor &farbe,
                                     QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setProperty("tag", tag);
    QPalette farben = box->palette();
    farben.setColor(QPalette::WindowText, farbe);
    box->setPalette(farben);
    connect(box, &QCheckBox::clicked, this, [this, box] { cbAlleBuchungenClick(box); });
    return box;
}

QWidget *TDiagrammSeite::erzeugeGraphen()
{
    auto *gpGraphen = new QGroupBox(QStringLiteral(" Angezeigte Graphen "), this);
    gpGraphen->setObjectName(QStringLiteral("gpGraphen"));
    cbAlleBuchungen = reihenBox("cbAlleBuchungen", QStringLiteral("Alle Buchungen"), 1,
                                TDiagrammChart::Farbe(TReihe::Saldo), gpGraphen);
    cb30TageDurchschnitt = reihenBox("cb30TageDurchschnitt", QStringLiteral("30 Tage Durchschnitt"), 2,
                                     TDiagrammChart::Farbe(TReihe::Durchschnitt30), gpGraphen);
    cb3MonateDurchschnitt = reihenBox("cb3MonateDurchschnitt", QStringLiteral("3 Monate Durchschnitt"), 3,
                                      TDiagrammChart::Farbe(TReihe::Durchschnitt90), gpGraphen);
    cbJahresdurchschnitt = reihenBox("cbJahresdurchschnitt", QStringLiteral("Jahresdurchschnitt"), 4,
                                     TDiagrammChart::Farbe(TReihe::Durchschnitt365), gpGraphen);
    auto *spalte = new QVBoxLayout(gpGraphen);
    spalte->setContentsMargins(6, 2, 6, 4);
    spalte->setSpacing(2);
    for (QCheckBox *box : {cbAlleBuchungen, cb30TageDurchschnitt, cb3MonateDurchschnitt, cbJahresdurchschnitt})
        spalte->addWidget(box);
    spalte->addStretch(1);
    return gpGraphen;
}

QWidget *TDiagrammSeite::erzeugeDepotWerte()
{
    gbDepotWerte = new QGroupBox(QStringLiteral(" Zusatzinformationen "), this);
    gbDepotWerte->setObjectName(QStringLiteral("gbDepotWerte"));
    cbKurs = reihenBox("cbKurs", QStringLiteral("Kurs"), 5, TDiagrammChart::Farbe(TReihe::Kurs), gbDepotWerte);
    cbEingezahlt = reihenBox("cbEingezahlt", QStringLiteral("Eingezahlt"), 6, TDiagrammChart::Farbe(TReihe::Eingezahlt),
                             gbDepotWerte);
    auto *spalte = new QVBoxLayout(gbDepotWerte);
    spalte->setContentsMargins(6, 2, 6, 4);
    spalte->setSpacing(2);
    spalte->addWidget(cbKurs);
    spalte->addWidget(cbEingezahlt);
    spalte->addStretch(1);
    return gbDepotWerte;
}

bool TDiagrammSeite::eventFilter(QObject *watched, QEvent *event)
{
    // The label belongs to the box without caption: a click on it toggles the box.
    if (watched == lNurKonto && event->type() == QEvent::MouseButtonRelease) {
        cbNurKonto->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TDiagrammSeite::SetKnoten(TKontoBaumItem *AKnoten, const QString &ATitel)
{
    FKnoten = AKnoten;
    FKonto = kontoVon(AKnoten);
    if (istOrdner(AKnoten))
        FEinstellungen = &static_cast<TKontoBaumList *>(AKnoten)->Einstellungen();
    else
        FEinstellungen = FKonto ? &FKonto->Einstellungen() : nullptr;
    if (!FEinstellungen)
        FKnoten = nullptr;
    lbKontoname2->setText(ATitel);
    EinstellungenLaden();
}

void TDiagrammSeite::EinstellungenLaden()
{
    FLaden = true;
    if (FEinstellungen) {
        const TGraphEinstellungen &e = *FEinstellungen;
        const int zeitraum = e.AngezeigterZeitraum();
        cbxZeitraum->setCurrentIndex(zeitraum >= 0 && zeitraum < cbxZeitraum->count() ? zeitraum : 0);
        if (e.DatumVon() > 0)
            deVon->setDate(QDateFromDateTime(e.DatumVon()));
        if (e.DatumBis() > 0)
            deBis->setDate(QDateFromDateTime(e.DatumBis()));
        cbNurKonto->setChecked(e.NurEigeneBuchungen());
        cbAlleBuchungen->setChecked(e.AlleBuchungen());
        cb30TageDurchschnitt->setChecked(e.DreissigTageDurchschnitt());
        cb3MonateDurchschnitt->setChecked(e.DreiMonateDurchschnitt());
        cbJahresdurchschnitt->setChecked(e.JahresDurchschnitt());
        cbKurs->setChecked(e.Kurs());
        cbEingezahlt->setChecked(e.Eingezahlt());
    }
    sichtbarkeitAktualisieren();
    FLaden = false;
}

void TDiagrammSeite::sichtbarkeitAktualisieren()
{
    const int zeitraum = cbxZeitraum->currentIndex();
    const bool frei = zeitraum == FreierZeitraum;
    for (QWidget *w : std::initializer_list<QWidget *>{lVon, deVon, lBis, deBis})
        w->setVisible(frei);
    const bool nurKonto = FKonto && zeitraum == AlleBuchungenZeitraum;
    cbNurKonto->setVisible(nurKonto);
    lNurKonto->setVisible(nurKonto);
    gbDepotWerte->setVisible(FKonto && FKonto->Typ() == ktDepot);
}

TDiagrammEingaben TDiagrammSeite::eingaben() const
{
    TDiagrammEingaben e;
    e.Zeitraum = cbxZeitraum->currentIndex();
    // The dates only count for the free period; other periods share their charts.
    if (e.Zeitraum == FreierZeitraum) {
        e.DatumVon = datumVon(deVon);
        e.DatumBis = datumVon(deBis);
    }
    e.NurEigeneBuchungen = cbNurKonto->isChecked();
    e.AlleBuchungen = cbAlleBuchungen->isChecked();
    e.DreissigTageDurchschnitt = cb30TageDurchschnitt->isChecked();
    e.DreiMonateDurchschnitt = cb3MonateDurchschnitt->isChecked();
    e.JahresDurchschnitt = cbJahresdurchschnitt->isChecked();
    e.Kurs = cbKurs->isChecked();
    e.Eingezahlt = cbEingezahlt->isChecked();
    e.Heute = Today();
    return e;
}

void TDiagrammSeite::DiagrammNeuZeichnen()
{
    const TDiagrammSchluessel schluessel{FKnoten, eingaben(), FKonto && FKonto->FilterActive(),
                                         FKonto ? FKonto->Count() : 0};
    zeige(FCache.hole(schluessel, [&] {
        const WarteCursor warten;
        return BerechneDiagramm(FKnoten, schluessel.Eingaben);
    }));
    FBildKnoten = FKnoten;
}

void TDiagrammSeite::zeige(const TDiagrammAnsicht &AAnsicht)
{
    if (AAnsicht.Chart == FAnsicht.Chart)
        return;
    // Thousands of points fill their pixels anyway; smoothing them would cost more than all the
    // rest of showing the chart.
    qsizetype punkte = 0;
    for (int i = 0; i < ReihenAnzahl; ++i) {
        if (AAnsicht.Bild->zeigt(TReihe(i)))
            punkte += AAnsicht.Bild->punkte(TReihe(i)).size();
    }
    pbGraph->setRenderHint(QPainter::Antialiasing, punkte <= GlattePunkte);
    pbGraph->setChart(AAnsicht.Chart.get());
    // The view lets go of the chart shown before without deleting it.
    FAnsicht = AAnsicht;
}

void TDiagrammSeite::DatenGeaendert()
{
    FCache.leeren();
    if (isVisibleTo(window()))
        DiagrammNeuZeichnen();
}

void TDiagrammSeite::Vergessen()
{
    SetKnoten(nullptr, QString());
    FCache.leeren();
    zeige(leereAnsicht());
    FBildKnoten = nullptr;
}

void TDiagrammSeite::cbxZeitraumChange(int index)
{
    sichtbarkeitAktualisieren();
    if (FLaden || !FEinstellungen)
        return;
    FEinstellungen->SetAngezeigterZeitraum(index);
    if (index == FreierZeitraum) {
        // Empty edits start from the days of the node's chart, which the user then narrows.
        if (FBildKnoten == FKnoten && deVon->date() == KeinDatum)
            deVon->setDate(QDateFromDateTime(bild()->Diagramm.ErsterTag));
        if (FBildKnoten == FKnoten && deBis->date() == KeinDatum)
            deBis->setDate(QDateFromDateTime(bild()->Diagramm.LetzterTag));
        FEinstellungen->SetDatumVon(datumVon(deVon));
        FEinstellungen->SetDatumBis(datumVon(deBis));
    }
    DiagrammNeuZeichnen();
}

void TDiagrammSeite::datumGewaehlt(QDateEdit *edit, QDate datum)
{
    if (!FEinstellungen)
        return;
    if (edit == deVon)
        FEinstellungen->SetDatumVon(DateFromQDate(datum));
    else
        FEinstellungen->SetDatumBis(DateFromQDate(datum));
}

void TDiagrammSeite::cbAlleBuchungenClick(QCheckBox *box)
{
    if (!FEinstellungen)
        return;
    DiagrammNeuZeichnen();
    const bool an = box->isChecked();
    switch (box->property("tag").toInt()) {
    case 1: FEinstellungen->SetAlleBuchungen(an); break;
    case 2: FEinstellungen->SetDreissigTageDurchschnitt(an); break;
    case 3: FEinstellungen->SetDreiMonateDurchschnitt(an); break;
    case 4: FEinstellungen->SetJahresDurchschnitt(an); break;
    case 5: FEinstellungen->SetKurs(an); break;
    case 6: FEinstellungen->SetEingezahlt(an); break;
    default: break;
    }
}

void TDiagrammSeite::cbNurKontoClick()
{
    DiagrammNeuZeichnen();
    if (FKonto)
        FEinstellungen->SetNurEigeneBuchungen(cbNurKonto->isChecked());
}
