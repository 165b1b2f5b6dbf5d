#include "DiagrammChart.h"

#include <QDateTimeAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

namespace {

struct Art
{
    const char *objektName;
    const char *name;
    QColor farbe;
    int breite;
};

const Art &artVon(TReihe reihe)
{
    static const Art arten[ReihenAnzahl] = {
        {"Saldo", "Alle Buchungen", QColor(255, 0, 0), 2},
        {"Durchschnitt30", "30 Tage Durchschnitt", QColor(0, 128, 0), 1},
        {"Durchschnitt90", "3 Monate Durchschnitt", QColor(0, 0, 255), 1},
        {"Durchschnitt365", "Jahresdurchschnitt", QColor(255, 255, 0), 1},
        {"Eingezahlt", "Eingezahlt", QColor(0, 0, 128), 1},
        {"Kurs", "Kurs", QColor(255, 0, 255), 1},
    };
    return arten[int(reihe)];
}

qreal einheiten(Currency betrag)
{
    return qreal(betrag.raw()) / 10000.0;
}

} // namespace

QString TDiagrammChart::Name(TReihe AReihe)
{
    return QString::fromUtf8(artVon(AReihe).name);
}

QColor TDiagrammChart::Farbe(TReihe AReihe)
{
    return artVon(AReihe).farbe;
}

TDiagrammChart::TDiagrammChart()
{
    setObjectName(QStringLiteral("Diagramm"));
    FDatum = new QDateTimeAxis(this);
    FDatum->setObjectName(QStringLiteral("Datum"));
    FDatum->setTitleText(QStringLiteral("Datum"));
    FDatum->setFormat(QStringLiteral("dd.MM.yyyy"));
    FWert = new QValueAxis(this);
    FWert->setObjectName(QStringLiteral("Wert"));
    FWert->setTitleText(QStringLiteral("Wert"));
    FWert->setLabelFormat(QStringLiteral("%.2f"));
    FKurs = new QValueAxis(this);
    FKurs->setObjectName(QStringLiteral("Kurs"));
    FKurs->setTitleText(QStringLiteral("Kurs"));
    FKurs->setLabelFormat(QStringLiteral("%.2f"));
    addAxis(FDatum, Qt::AlignBottom);
    addAxis(FWert, Qt::AlignLeft);
    addAxis(FKurs, Qt::AlignRight);

    for (int i = 0; i < ReihenAnzahl; ++i) {
        const TReihe art = TReihe(i);
        auto *reihe = new QLineSeries(this);
        reihe->setObjectName(QLatin1String(artVon(art).objektName));
        reihe->setName(Name(art));
        QPen stift(artVon(art).farbe);
        stift.setWidth(artVon(art).breite);
        reihe->setPen(stift);
        addSeries(reihe);
        reihe->attachAxis(FDatum);
        reihe->attachAxis(art == TReihe::Kurs ? FKurs : FWert);
        FReihen[size_t(i)] = reihe;
    }

    legend()->setAlignment(Qt::AlignBottom);
    legend()->setLabelColor(QColor(128, 128, 128));
    setMargins(QMargins(10, 10, 10, 0));
}

void TDiagrammChart::Zeige(const TDiagrammBild &ABild)
{
    const TDiagramm &d = ABild.Diagramm;
    const bool achsen = !d.Leer;
    FDatum->setVisible(achsen);
    FWert->setVisible(achsen);
    FKurs->setVisible(d.ZeigeKurs());
    if (achsen) {
        // A free period may be given backwards.
        FDatum->setRange(QDateTime::fromMSecsSinceEpoch(qint64(std::min(ABild.AchseVon, ABild.AchseBis))),
                         QDateTime::fromMSecsSinceEpoch(qint64(std::max(ABild.AchseVon, ABild.AchseBis))));
        FWert->setRange(einheiten(d.WertVon), einheiten(d.WertBis));
        FKurs->setRange(0, einheiten(d.KursBis));
    }
    for (int i = 0; i < ReihenAnzahl; ++i) {
        const TReihe art = TReihe(i);
        QLineSeries *reihe = FReihen[size_t(i)];
        const bool sichtbar = ABild.zeigt(art);
        reihe->replace(sichtbar ? ABild.punkte(art) : QList<QPointF>());
        reihe->setVisible(sichtbar);
        for (QLegendMarker *marke : legend()->markers(reihe))
            marke->setVisible(sichtbar);
    }
}
