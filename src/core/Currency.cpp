#include "Currency.h"

#include "FormatSettings.h"
#include "VuskError.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace {

int64_t checkedRound(long double value)
{
    // The default rounding mode rounds halves to even. Check the range after rounding:
    // 2^63 - 0.5 rounds up to 2^63.
    const long double rounded = rintl(value);
    if (!(rounded >= -9223372036854775808.0L && rounded < 9223372036854775808.0L))
        throw EOverflowError();
    return static_cast<int64_t>(rounded);
}

// Rounds num/den to the nearest integer, halves to even; den > 0.
int64_t divHalfEven(__int128 num, __int128 den)
{
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) {
        r = -r;
    }
    const __int128 twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0)))
        q += num < 0 ? -1 : 1;
    if (q > std::numeric_limits<int64_t>::max() || q < std::numeric_limits<int64_t>::min())
        throw EOverflowError();
    return static_cast<int64_t>(q);
}

} // namespace

Currency Currency::fromInt(int64_t units)
{
    int64_t raw;
    if (__builtin_mul_overflow(units, Scale, &raw))
        throw EOverflowError();
    return fromRaw(raw);
}

Currency Currency::fromDouble(long double value)
{
    return fromRaw(checkedRound(value * Scale));
}

Currency Currency::fromDoubleProduct(double value)
{
    const double scaled = value * double(Scale);
    return fromRaw(checkedRound(scaled));
}

std::optional<Currency> Currency::parse(QStringView text, QChar decimalSeparator)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    __int128 whole = 0;
    int wholeDigits = 0;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        whole = whole * 10 + (text[i].unicode() - u'0');
        if (whole > std::numeric_limits<int64_t>::max())
            return std::nullopt;
        ++wholeDigits;
        ++i;
    }
    int64_t fraction = 0;
    int fractionDigits = 0;
    if (i < text.size() && text[i] == decimalSeparator) {
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
            const int digit = text[i].unicode() - u'0';
            if (fractionDigits < 4)
                fraction = fraction * 10 + digit;
            else if (digit != 0)
                return std::nullopt;
            ++fractionDigits;
            ++i;
        }
    }
    if (i != text.size() || (wholeDigits == 0 && fractionDigits == 0))
        return std::nullopt;
    for (int d = std::min(fractionDigits, 4); d < 4; ++d)
        fraction *= 10;
    const __int128 raw = whole * Scale + fraction;
    const __int128 signedRaw = negative ? -raw : raw;
    if (signedRaw > std::numeric_limits<int64_t>::max() || signedRaw < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return fromRaw(static_cast<int64_t>(signedRaw));
}

Currency Currency::operator+(Currency other) const
{
    int64_t r;
    if (__builtin_add_overflow(m_raw, other.m_raw, &r))
        throw EOverflowError();
    return fromRaw(r);
}

Currency Currency::operator-(Currency other) const
{
    int64_t r;
    if (__builtin_sub_overflow(m_raw, other.m_raw, &r))
        throw EOverflowError();
    return fromRaw(r);
}

Currency Currency::operator-() const
{
    if (m_raw == std::numeric_limits<int64_t>::min())
        throw EOverflowError();
    return fromRaw(-m_raw);
}

Currency Currency::meanOf(__int128 rawSum, int64_t count)
{
    return fromRaw(divHalfEven(rawSum, count));
}

Currency Currency::mulRound(Currency other) const
{
    return fromRaw(divHalfEven(static_cast<__int128>(m_raw) * other.m_raw, Scale));
}

Currency Currency::mulRound(double factor) const
{
    return fromRaw(checkedRound(static_cast<long double>(m_raw) * factor));
}

Currency Currency::divRound(double factor) const
{
    if (factor == 0.0 || std::isnan(factor))
        throw EOverflowError();
    return fromRaw(checkedRound(static_cast<long double>(m_raw) / factor));
}

QString Currency::toPlainString(QChar decimalSeparator) const
{
    const bool negative = m_raw < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(m_raw) : static_cast<uint64_t>(m_raw);
    QString result = negative ? QStringLiteral("-") : QString();
    result += QString::number(magnitude / Scale);
    uint64_t fraction = magnitude % Scale;
    if (fraction != 0) {
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        result += decimalSeparator;
        result += digits;
    }
    return result;
}

QString Currency::toFixed(int decimals, QChar decimalSeparator, QChar thousandSeparator) const
{
    const bool negative = m_raw < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(m_raw) : static_cast<uint64_t>(m_raw);
    // Scale to the requested decimals, rounding half away from zero.
    unsigned __int128 scaled = magnitude;
    if (decimals < 4) {
        uint64_t div = 1;
        for (int d = decimals; d < 4; ++d)
            div *= 10;
        scaled = (magnitude + div / 2) / div;
    } else {
        for (int d = 4; d < decimals; ++d)
            scaled *= 10;
    }

    // Digits are written from the right into a buffer that holds any amount.
    char16_t buffer[96];
    char16_t *p = buffer + std::size(buffer);
    for (int d = 0; d < decimals; ++d) {
        *--p = char16_t(u'0' + int(scaled % 10));
        scaled /= 10;
    }
    if (decimals > 0)
        *--p = decimalSeparator.unicode();
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0 && !thousandSeparator.isNull())
            *--p = thousandSeparator.unicode();
        *--p = char16_t(u'0' + int(scaled % 10));
        scaled /= 10;
        ++digits;
    } while (scaled != 0);
    const bool allZero = std::all_of(p, buffer + std::size(buffer), [&](char16_t c) {
        return c == u'0' || c == decimalSeparator.unicode() || c == thousandSeparator.unicode();
    });
    if (negative && !allZero)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar *>(p), qsizetype(buffer + std::size(buffer) - p));
}

QString FormatCurr(QStringView pattern, Currency value, const TFormatSettings &fs)
{
    const qsizetype point = pattern.indexOf(u'.');
    int decimals = 0;
    if (point >= 0) {
        for (qsizetype i = point + 1; i < pattern.size() && pattern[i] == u'0'; ++i)
            ++decimals;
    }
    const bool grouping = pattern.left(point < 0 ? pattern.size() : point).contains(u',');
    return value.toFixed(decimals, fs.DecimalSeparator, grouping ? fs.ThousandSeparator : QChar());
}
