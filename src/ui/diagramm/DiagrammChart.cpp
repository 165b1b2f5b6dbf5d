#include "DiagrammChart.h"

#include "PixelAusduennung.h"

#include "core/FormatSettings.h"

#include <QDateTimeAxis>
#include <QGuiApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <cmath>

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
        {"Durchschnitt365", "Jahresdurchschnitt", QColor(166, 128, 0), 1},
        {"Eingezahlt", "Eingezahlt", QColor(0, 0, 128), 1},
        {"Kurs", "Kurs", QColor(255, 0, 255), 1},
    };
    return arten[int(reihe)];
}

// About five ticks at 1, 2 or 5 times a power of ten, counted from 0, whatever the range.
void setzeBereich(QValueAxis *achse, qreal von, qreal bis)
{
    const qreal roh = (bis - von) / 5;
    const qreal stelle = std::pow(10.0, std::floor(std::log10(roh)));
    const qreal anteil = roh / stelle;
    const qreal schritt = (anteil < 1.5 ? 1 : anteil < 3 ? 2 : anteil < 7 ? 5 : 10) * stelle;
    // The axis lays out its ticks at each change: in this order there are never more of them
    // than before or after.
    if (schritt >= achse->tickInterval()) {
        achse->setTickInterval(schritt);
        achse->setRange(von, bis);
    } else {
        achse->setRange(von, bis);
        achse->setTickInterval(schritt);
    }
}

QValueAxis *neueWertAchse(const char *name, QObject *parent)
{
    auto *achse = new QValueAxis(parent);
    achse->setObjectName(QLatin1String(name));
    achse->setTitleText(QLatin1String(name));
    achse->setLabelFormat(QStringLiteral("%.2f"));
    achse->setTickType(QValueAxis::TicksDynamic);
    achse->setTickAnchor(0);
    return achse;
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
    FDatum->setFormat(FormatSettings().ShortDateFormat);
    FWert = neueWertAchse("Wert", this);
    FKurs = neueWertAchse("Kurs", this);
    // Numbers with the separators of the user's language.
    setLocalizeNumbers(true);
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

    setBackgroundBrush(QGuiApplication::palette().button());
    setBackgroundRoundness(0);
    legend()->setAlignment(Qt::AlignBottom);
    legend()->setLabelColor(QColor(128, 128, 128));
    setMargins(QMargins(10, 10, 10, 0));
    connect(this, &QChart::plotAreaChanged, this, [this](const QRectF &flaeche) {
        if (FBild && flaeche.width() >= 1 && int(std::ceil(flaeche.width())) != FPixel)
            reihenFuellen();
    });
}

void TDiagrammChart::Zeige(std::shared_ptr<const TDiagrammBild> ABild)
{
    FBild = std::move(ABild);
    const TDiagrammBild &bild = *FBild;
    const TDiagramm &d = bild.Diagramm;
    const bool achsen = !d.Leer;
    FDatum->setVisible(achsen);
    FWert->setVisible(achsen);
    FKurs->setVisible(d.ZeigeKurs());
    if (achsen) {
        // A free period may be given backwards.
        FDatum->setRange(QDateTime::fromMSecsSinceEpoch(qint64(std::min(bild.AchseVon, bild.AchseBis))),
                         QDateTime::fromMSecsSinceEpoch(qint64(std::max(bild.AchseVon, bild.AchseBis))));
        setzeBereich(FWert, DiagrammWert(d.WertVon), DiagrammWert(d.WertBis));
        setzeBereich(FKurs, 0, DiagrammWert(d.KursBis));
    }
    reihenFuellen();
    for (int i = 0; i < ReihenAnzahl; ++i) {
        const bool sichtbar = bild.zeigt(TReihe(i));
        QLineSeries *reihe = FReihen[size_t(i)];
        reihe->setVisible(sichtbar);
        for (QLegendMarker *marke : legend()->markers(reihe))
            marke->setVisible(sichtbar);
    }
}

void TDiagrammChart::reihenFuellen()
{
    // Not laid out yet: as wide as a large screen; the real width follows when it is shown.
    FPixel = plotArea().width() >= 1 ? int(std::ceil(plotArea().width())) : 2560;
    const TDiagrammBild &bild = *FBild;
    const qreal von = std::min(bild.AchseVon, bild.AchseBis);
    const qreal bis = std::max(bild.AchseVon, bild.AchseBis);
    for (int i = 0; i < ReihenAnzahl; ++i) {
        const TReihe art = TReihe(i);
        FReihen[size_t(i)]->replace(bild.zeigt(art) ? AufPixelAusduennen(bild.punkte(art), von, bis, FPixel)
                                                    : QList<QPointF>());
    }
}
