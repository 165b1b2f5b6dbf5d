#pragma once

#include <QString>
#include <QStringView>

#include "Currency.h"

#include <optional>

// Number conversions with the runtime's German error texts (EConvertError).
int StrToInt(QStringView text);
std::optional<int> TryStrToInt(QStringView text);

// Decimal text with the given separator and optional exponent; blanks around are allowed.
double StrToFloat(QStringView text, QChar decimalSeparator);
std::optional<double> TryStrToFloat(QStringView text, QChar decimalSeparator);

// An amount from decimal text (blanks around, sign, decimal separator, exponent allowed),
// rounded to four decimals with halves to even; exact for up to four decimals.
Currency StrToCurr(QStringView text, QChar decimalSeparator);
std::optional<Currency> TryStrToCurr(QStringView text, QChar decimalSeparator);
