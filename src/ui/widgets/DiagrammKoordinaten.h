#pragma once

#include "core/Currency.h"
#include "core/DateTime.h"

#include <QtGlobal>

// A day of the model as a point in time of a date axis: a whole day is local noon, so that
// neither the time zone nor summer time moves it to a neighbouring day's label; a time of day
// moves it at most half a day further.
qreal DiagrammZeitpunkt(TDateTime ATag);

// An amount in currency units, as the value axes show it.
inline qreal DiagrammWert(Currency ABetrag)
{
    return qreal(ABetrag.raw()) / 10000.0;
}
