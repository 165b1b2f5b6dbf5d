#pragma once

#include <QList>
#include <QPointF>

// A line reduced to what a plot APixel pixels wide from AVon to ABis can show: per pixel column
// its lowest and its highest point, in the order they come; of the points left of the range only
// the last, of those right of it only the first, so that the lines into and out of the plot stay.
// A line of no more than two points per pixel column, or a plot without width, stays as it is.
// The points follow each other from left to right.
QList<QPointF> AufPixelAusduennen(const QList<QPointF> &APunkte, qreal AVon, qreal ABis, int APixel);
