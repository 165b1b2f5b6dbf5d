#pragma once

#include "analysis/DiagrammU.h"
#include "ui/widgets/DiagrammKoordinaten.h"

#include <QList>
#include <QPointF>

#include <array>
#include <memory>

// The series of the chart page in drawing order.
enum class TReihe { Saldo, Durchschnitt30, Durchschnitt90, Durchschnitt365, Eingezahlt, Kurs };
inline constexpr int ReihenAnzahl = 6;

// A computed chart as the plotter takes it: the points of every series in chart coordinates
// (milliseconds since the epoch, currency units) and the date axis, made once and drawn often.
struct TDiagrammBild
{
    TDiagramm Diagramm;
    std::array<QList<QPointF>, ReihenAnzahl> Punkte;
    qreal AchseVon = 0; // date axis in milliseconds since the epoch
    qreal AchseBis = 0;

    const QList<QPointF> &punkte(TReihe reihe) const { return Punkte[size_t(reihe)]; }
    // Whether the check boxes (and the kind of node) ask for the series.
    bool zeigt(TReihe reihe) const;
};

std::shared_ptr<const TDiagrammBild> ErzeugeDiagrammBild(TDiagramm ADiagramm);
