#include "DiagrammKoordinaten.h"

#include <QDateTime>

#include <cmath>

qreal DiagrammZeitpunkt(TDateTime ATag)
{
    constexpr qint64 halberTagMs = 12 * 60 * 60 * 1000;
    const double tag = std::floor(ATag);
    const QDateTime mittag(QDateFromDateTime(tag), QTime(12, 0), Qt::LocalTime);
    return qreal(mittag.toMSecsSinceEpoch()) + (ATag - tag) * qreal(halberTagMs);
}
