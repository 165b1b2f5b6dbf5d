#pragma once

#include "core/DateTime.h"

#include <QString>
#include <QStringList>

// Completes the text of a masked date field (laid out like the short date pattern, blanks where
// nothing was typed) from a reference date (0: today). 0 when the result is no valid date;
// EConvertError when a typed position is no digit.
TDateTime DatumAusText(const QString &AText, TDateTime AReferenz);

// Splits at every separator; a trailing separator adds no empty last piece.
void TextZerlegen(const QString &AText, QChar ATrenner, QStringList &ATeile);
