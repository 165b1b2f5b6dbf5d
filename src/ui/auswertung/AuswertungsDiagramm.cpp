#include "AuswertungsDiagramm.h"

#include "analysis/AuswertungU.h"
#include "analysis/VermoegenU.h"
#include "ui/widgets/DiagrammKoordinaten.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

QChart *neuesDiagramm(const char *name, const QString &titel, QObject *parent)
{
    auto *chart = new QChart;
    chart->setParent(parent);
    chart->setObjectName(QLatin1String(name));
    chart->setTitle(titel);
    chart->setLocalizeNumbers(true);
    chart->setBackgroundBrush(QGuiApplication::palette().button());
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setLabelColor(QColor(128, 128, 128));
    chart->setMargins(QMargins(6, 6, 6, 0));
    return chart;
}

QValueAxis *wertAchse(QChart *chart)
{
    auto *achse = new QValueAxis(chart);
    achse->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(achse, Qt::AlignLeft);
    return achse;
}

QChartView *ansicht(QChart *chart, const char *name, QWidget *parent)
{
    auto *view = new QChartView(chart, parent);
    view->setObjectName(QLatin1String(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(180);
    return view;
}

// A range that holds 0 and every value, a little wider so that no bar touches the frame.
void setzeBereich(QValueAxis *achse, double von, double bis)
{
    von = std::min(von, 0.0);
    bis = std::max(bis, 0.0);
    if (von == bis)
        bis = von + 1;
    const double rand = (bis - von) * 0.05;
    achse->setRange(von < 0 ? von - rand : 0, bis > 0 ? bis + rand : 0);
    achse->applyNiceNumbers();
}

} // namespace

TAuswertungsDiagramm::TAuswertungsDiagramm(QWidget *parent) : QWidget(parent)
{
    FMonate = neuesDiagramm("AuswertungMonate", QString(), this);
    FEinnahmen = new QBarSet(QStringLiteral("Einnahmen"), FMonate);
    FEinnahmen->setColor(QColor(0, 128, 0));
    FAusgaben = new QBarSet(QStringLiteral("Ausgaben"), FMonate);
    FAusgaben->setColor(QColor(192, 0, 0));
    auto *balken = new QBarSeries(FMonate);
    balken->append(FEinnahmen);
    balken->append(FAusgaben);
    FMonate->addSeries(balken);
    auto *monatsAchse = new QBarCategoryAxis(FMonate);
    for (int monat = 1; monat <= 12; ++monat)
        monatsAchse->append(MonatsKurzname(monat));
    // Twelve names side by side in a half-wide chart.
    QFont klein = monatsAchse->labelsFont();
    klein.setPointSizeF(klein.pointSizeF() * 0.85);
    monatsAchse->setLabelsFont(klein);
    FMonate->addAxis(monatsAchse, Qt::AlignBottom);
    balken->attachAxis(monatsAchse);
    balken->attachAxis(wertAchse(FMonate));

    FVermoegen = neuesDiagramm("AuswertungVermoegen", QStringLiteral("Vermögen"), this);
    FWerte = new QLineSeries(FVermoegen);
    FWerte->setName(QStringLiteral("Vermögen am Monatsende"));
    FWerte->setPen(QPen(QColor(0, 0, 160), 2));
    FVermoegen->addSeries(FWerte);
    auto *datum = new QDateTimeAxis(FVermoegen);
    datum->setFormat(QStringLiteral("MM.yyyy"));
    FVermoegen->addAxis(datum, Qt::AlignBottom);
    FWerte->attachAxis(datum);
    FWerte->attachAxis(wertAchse(FVermoegen));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ansicht(FMonate, "pbAuswertungMonate", this), 1);
    layout->addWidget(ansicht(FVermoegen, "pbAuswertungVermoegen", this), 1);
}

void TAuswertungsDiagramm::zeige(const TAuswertungsTabelle &ATabelle, const TVermoegen &AVermoegen)
{
    FMonate->setTitle(QStringLiteral("Einnahmen und Ausgaben %1").arg(ATabelle.Jahr));
    QList<qreal> einnahmen;
    QList<qreal> ausgaben;
    double minimum = 0;
    double maximum = 0;
    for (size_t i = 0; i < 12; ++i) {
        einnahmen << DiagrammWert(ATabelle.SummeEinnahmen.Monate[i]);
        ausgaben << DiagrammWert(ATabelle.SummeAusgaben.Monate[i]);
        minimum = std::min({minimum, einnahmen.back(), ausgaben.back()});
        maximum = std::max({maximum, einnahmen.back(), ausgaben.back()});
    }
    FEinnahmen->remove(0, FEinnahmen->count());
    FEinnahmen->append(einnahmen);
    FAusgaben->remove(0, FAusgaben->count());
    FAusgaben->append(ausgaben);
    setzeBereich(qobject_cast<QValueAxis *>(FMonate->axes(Qt::Vertical).constFirst()), minimum, maximum);

    QList<QPointF> punkte;
    punkte.reserve(qsizetype(AVermoegen.Punkte.size()));
    minimum = 0;
    maximum = 0;
    for (const TVermoegensPunkt &p : AVermoegen.Punkte) {
        punkte << QPointF(DiagrammZeitpunkt(p.Datum), DiagrammWert(p.Wert));
        minimum = std::min(minimum, punkte.back().y());
        maximum = std::max(maximum, punkte.back().y());
    }
    FWerte->replace(punkte);
    FVermoegen->setTitle(AVermoegen.Waehrung.isEmpty() ? QStringLiteral("Vermögen")
                                                       : QStringLiteral("Vermögen in %1").arg(AVermoegen.Waehrung));
    auto *datum = qobject_cast<QDateTimeAxis *>(FVermoegen->axes(Qt::Horizontal).constFirst());
    if (!punkte.isEmpty())
        datum->setRange(QDateTime::fromMSecsSinceEpoch(qint64(punkte.constFirst().x())),
                        QDateTime::fromMSecsSinceEpoch(qint64(punkte.constLast().x())));
    setzeBereich(qobject_cast<QValueAxis *>(FVermoegen->axes(Qt::Vertical).constFirst()), minimum, maximum);
}

void TAuswertungsDiagramm::leeren()
{
    FMonate->setTitle(QString());
    FEinnahmen->remove(0, FEinnahmen->count());
    FAusgaben->remove(0, FAusgaben->count());
    FWerte->clear();
}
