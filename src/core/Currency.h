#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

struct TFormatSettings;

// Fixed-point amount: the value times 10000 in a signed 64-bit integer.
// Arithmetic is exact; a result outside the range raises EOverflowError.
class Currency
{
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    static Currency fromInt(int64_t units);
    // Nearest representable value, halves to even.
    static Currency fromDouble(long double value);
    // value × 10000 computed in double precision, then the nearest integer, halves to even:
    // the reading of securities amounts in the data document.
    static Currency fromDoubleProduct(double value);
    // Exact decimal text: optional sign, digits, optional decimal separator with up to four
    // decimals (more decimals only when they are zeros). No thousands separators, no blanks.
    static std::optional<Currency> parse(QStringView text, QChar decimalSeparator);

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }

    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator-() const;
    Currency &operator+=(Currency other) { return *this = *this + other; }
    Currency &operator-=(Currency other) { return *this = *this - other; }
    Currency abs() const { return m_raw < 0 ? -*this : *this; }

    // Exact product of two amounts rounded to the resolution, halves to even.
    Currency mulRound(Currency other) const;
    // The mean of raw values: rawSum ÷ count rounded to the resolution, halves to even; count > 0.
    static Currency meanOf(__int128 rawSum, int64_t count);
    // value × factor and value ÷ factor rounded to the resolution, halves to even.
    Currency mulRound(double factor) const;
    Currency divRound(double factor) const;

    constexpr auto operator<=>(const Currency &) const = default;

    // Plain decimal text: minus sign, no grouping, at most four decimals, no trailing zeros.
    QString toPlainString(QChar decimalSeparator) const;
    // Exactly `decimals` decimals (half away from zero), optional grouping.
    QString toFixed(int decimals, QChar decimalSeparator, QChar thousandSeparator = QChar()) const;

private:
    int64_t m_raw = 0;
};

// Pattern formatting of the kind "###,###,###,##0.00": a ',' asks for thousands grouping,
// the zeros after '.' give the number of decimals.
QString FormatCurr(QStringView pattern, Currency value, const TFormatSettings &fs);

inline constexpr const char *BetragMuster = "###,###,###,##0.00";
inline constexpr const char *AnteileMuster = "###,###,###,##0.000";
