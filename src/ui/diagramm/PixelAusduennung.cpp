#include "PixelAusduennung.h"

#include <cmath>

QList<QPointF> AufPixelAusduennen(const QList<QPointF> &APunkte, qreal AVon, qreal ABis, int APixel)
{
    if (APixel <= 0 || ABis <= AVon || APunkte.size() <= 2 * qsizetype(APixel))
        return APunkte;
    const qreal proPixel = qreal(APixel) / (ABis - AVon);
    QList<QPointF> result;
    result.reserve(2 * qsizetype(APixel) + 2);

    qsizetype i = 0;
    const qsizetype n = APunkte.size();
    // Left of the plot: the last point only.
    while (i + 1 < n && APunkte[i + 1].x() < AVon)
        ++i;
    if (APunkte[i].x() < AVon)
        result.append(APunkte[i++]);

    while (i < n && APunkte[i].x() <= ABis) {
        const qint64 spalte = std::min<qint64>(qint64(std::floor((APunkte[i].x() - AVon) * proPixel)), APixel - 1);
        qsizetype tiefster = i;
        qsizetype hoechster = i;
        for (++i; i < n && APunkte[i].x() <= ABis; ++i) {
            if (std::min<qint64>(qint64(std::floor((APunkte[i].x() - AVon) * proPixel)), APixel - 1) != spalte)
                break;
            if (APunkte[i].y() < APunkte[tiefster].y())
                tiefster = i;
            if (APunkte[i].y() > APunkte[hoechster].y())
                hoechster = i;
        }
        result.append(APunkte[std::min(tiefster, hoechster)]);
        if (tiefster != hoechster)
            result.append(APunkte[std::max(tiefster, hoechster)]);
    }
    // Right of the plot: the first point only.
    if (i < n)
        result.append(APunkte[i]);
    return result;
}
