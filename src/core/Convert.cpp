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
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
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
    throw EConvertError::invalidInteger(text);
}

namespace {

template<class T>
std::optional<T> parseFloat(QStringView text, QChar decimalSeparator)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    std::string ascii;
    ascii.reserve(size_t(trimmed.size()));
    bool digitSeen = false;
    for (QChar c : trimmed) {
        const char16_t u = c.unicode();
        if (c == decimalSeparator)
            ascii += '.';
        else if (u >= u'0' && u <= u'9') {
            ascii += char(u);
            digitSeen = true;
        } else if (u == u'-' || u == u'+' || u == u'e' || u == u'E')
            ascii += char(u);
        else
            return std::nullopt;
    }
    if (!digitSeen)
        return std::nullopt;
    const char *begin = ascii.data();
    if (*begin == '+')
        ++begin;
    T value = 0;
    const auto [end, ec] = std::from_chars(begin, ascii.data() + ascii.size(), value);
    if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> TryStrToFloat(QStringView text, QChar decimalSeparator)
{
    return parseFloat<double>(text, decimalSeparator);
}

double StrToFloat(QStringView text, QChar decimalSeparator)
{
    if (auto value = TryStrToFloat(text, decimalSeparator))
        return *value;
    throw EConvertError::invalidFloat(text);
}

std::optional<Currency> TryStrToCurr(QStringView text, QChar decimalSeparator)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    // The digits as one integer with a decimal exponent; at most 38 significant digits.
    __int128 mantissa = 0;
    int exponent = 0;
    int digits = 0;
    bool seenDigit = false;
    bool inFraction = false;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            seenDigit = true;
            if (mantissa == 0 && c == u'0') {
                if (inFraction)
                    --exponent;
                continue;
            }
            if (digits < 37) {
                mantissa = mantissa * 10 + (c - u'0');
                ++digits;
                if (inFraction)
                    --exponent;
            } else if (!inFraction) {
                ++exponent;
            }
        } else if (t[i] == decimalSeparator && !inFraction) {
            inFraction = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    if (i < t.size()) {
        if (t[i] != u'e' && t[i] != u'E')
            return std::nullopt;
        const std::optional<int> e = TryStrToInt(t.mid(i + 1));
        if (!e || t.mid(i + 1).startsWith(u' ') || *e > 40 || *e < -80)
            return std::nullopt;
        exponent += *e;
    }
    // Scale to ten-thousandths.
    int shift = exponent + 4;
    const __int128 limit = __int128(1) << 100;
    while (shift > 0) {
        if (mantissa > limit)
            return std::nullopt;
        mantissa *= 10;
        --shift;
    }
    if (shift < 0) {
        __int128 divisor = 1;
        for (; shift < 0 && divisor < limit; ++shift)
            divisor *= 10;
        if (shift < 0)
            mantissa = 0;
        else {
            __int128 q = mantissa / divisor;
            const __int128 r = mantissa % divisor;
            if (2 * r > divisor || (2 * r == divisor && q % 2 != 0))
                ++q;
            mantissa = q;
        }
    }
    if (mantissa > std::numeric_limits<int64_t>::max())
        return std::nullopt;
    return Currency::fromRaw(negative ? -int64_t(mantissa) : int64_t(mantissa));
}

Currency StrToCurr(QStringView text, QChar decimalSeparator)
{
    if (auto value = TryStrToCurr(text, decimalSeparator))
        return *value;
    throw EConvertError::invalidFloat(text);
}
