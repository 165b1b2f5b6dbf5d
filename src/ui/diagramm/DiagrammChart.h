#pragma once

#include "DiagrammBild.h"

#include <QChart>

#include <array>
#include <memory>

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

// The plotter of the chart page: a date axis "Datum", a value axis "Wert" on the left, a price
// axis "Kurs" on the right, six line series and the legend. Drawing a chart hands each series
// its whole point list at once, thinned to the plot's pixel columns (again when the plot's width
// changes). Laying out long lines is the expensive part of showing a chart, so each cached chart
// keeps a plotter of its own.
class TDiagrammChart : public QChart
{
    Q_OBJECT

public:
    TDiagrammChart();

    void Zeige(std::shared_ptr<const TDiagrammBild> ABild);

    QLineSeries *reihe(TReihe AReihe) const { return FReihen[size_t(AReihe)]; }
    QDateTimeAxis *datumsAchse() const { return FDatum; }
    QValueAxis *wertAchse() const { return FWert; }
    QValueAxis *kursAchse() const { return FKurs; }

    // Name, colour and pen width of a series, as its check box shows them.
    static QString Name(TReihe AReihe);
    static QColor Farbe(TReihe AReihe);

private:
    void reihenFuellen();

    std::shared_ptr<const TDiagrammBild> FBild;
    int FPixel = 0; // the plot's width the series were thinned for
    std::array<QLineSeries *, ReihenAnzahl> FReihen{};
    QDateTimeAxis *FDatum;
    QValueAxis *FWert;
    QValueAxis *FKurs;
};
