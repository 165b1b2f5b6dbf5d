#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Number conversions with the runtime's German error texts (EConvertError).
int StrToInt(QStringView text);
std::optional<int> TryStrToInt(QStringView text);

// Decimal text with the given separator and optional exponent; blanks around are allowed.
double StrToFloat(QStringView text, QChar decimalSeparator);
std::optional<double> TryStrToFloat(QStringView text, QChar decimalSeparator);
