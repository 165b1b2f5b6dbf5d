#include "Convert.h"

#include "VuskError.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

std::optional<int> TryStrToInt(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9') digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
        else return std::nullopt;
        value = value * base + digit;
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return int(value);
}

int StrToInt(QStringView text)
{
    if (auto value = TryStrToInt(text))
        return *value;
    throw EConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
}

std::optional<double> TryStrToFloat(QStringView text, QChar decimalSeparator)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    std::string ascii;
    ascii.reserve(trimmed.size());
    bool digitSeen = false;
    for (QChar c : trimmed) {
        const char16_t u = c.unicode();
        if (c == decimalSeparator) ascii += '.';
        else if (u >= u'0' && u <= u'9') { ascii += char(u); digitSeen = true; }
        else if (u == u'-' || u == u'+' || u == u'e' || u == u'E') ascii += char(u);
        else return std::nullopt;
    }
    if (!digitSeen)
        return std::nullopt;
    const char *begin = ascii.data();
    if (*begin == '+')
        ++begin;
    double value = 0;
    const auto [end, ec] = std::from_chars(begin, ascii.data() + ascii.size(), value);
    if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double StrToFloat(QStringView text, QChar decimalSeparator)
{
    if (auto value = TryStrToFloat(text, decimalSeparator))
        return *value;
    throw EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
}
