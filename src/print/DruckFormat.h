#pragma once

#include "VuskPrintU.h"
#include "core/Currency.h"
#include "core/DateTime.h"

// Numbers and dates as the reports print them, with the user's conventions.
QString BetragText(Currency AWert);
QString AnteileText(Currency AWert);
QString DatumText(TDateTime ADatum);

// A bold column heading of the head band, AOben units below its top.
TPrintLabel Ueberschrift(const QString &AName, int ALeft, int AOben, int AWidth, TPrintAlignment AAlignment,
                         const QString &AText);
