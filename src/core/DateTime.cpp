#include "DateTime.h"

#include "FormatSettings.h"
#include "VuskError.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace {

constexpr qint64 JulianDayOfZero = 2415019; // 30.12.1899
constexpr double MSecsPerDay = 86400000.0;

enum class DateOrder { DMY, MDY, YMD };

DateOrder dateOrder(const QString &format)
{
    for (QChar c : format) {
        switch (c.toLower().unicode()) {
        case u'd': return DateOrder::DMY;
        case u'm': return DateOrder::MDY;
        case u'y': return DateOrder::YMD;
        default: break;
        }
    }
    return DateOrder::DMY;
}

qsizetype runLength(QStringView text, qsizetype pos)
{
    const QChar c = text[pos].toLower();
    qsizetype n = 1;
    while (pos + n < text.size() && text[pos + n].toLower() == c)
        ++n;
    return n;
}

} // namespace

bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

bool TryEncodeDate(int year, int month, int day, TDateTime &result)
{
    if (!IsValidDate(year, month, day))
        return false;
    result = static_cast<double>(QDate(year, month, day).toJulianDay() - JulianDayOfZero);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime result;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError(QStringLiteral("Ungültiges Argument zum Codieren des Datums"));
    return result;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / MSecsPerDay;
}

QDate QDateFromDateTime(TDateTime value)
{
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
        return QDate();
    return QDate::fromJulianDay(static_cast<qint64>(std::trunc(value)) + JulianDayOfZero);
}

void DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    const QDate date = QDateFromDateTime(value);
    if (!date.isValid()) {
        year = month = day = 0;
        return;
    }
    year = date.year();
    month = date.month();
    day = date.day();
}

void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec)
{
    double fraction = std::fabs(value - std::trunc(value));
    if (!std::isfinite(fraction))
        fraction = 0;
    qint64 ms = std::llround(fraction * MSecsPerDay);
    if (ms >= qint64(MSecsPerDay))
        ms = qint64(MSecsPerDay) - 1;
    hour = int(ms / 3600000);
    minute = int(ms / 60000 % 60);
    second = int(ms / 1000 % 60);
    msec = int(ms % 1000);
}

double DateOf(TDateTime value)
{
    return std::trunc(value);
}

TDateTime DateFromQDate(QDate date)
{
    return static_cast<double>(date.toJulianDay() - JulianDayOfZero);
}

TDateTime Today()
{
    return DateFromQDate(QDate::currentDate());
}

TDateFormat::TDateFormat(QStringView format, const TFormatSettings &fs)
{
    bool lastWasHour = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        const char16_t lower = c.toLower().unicode();
        if (c == u'"' || c == u'\'') {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            m_tokens.push_back({Literal, 0, format.mid(i + 1, stop - i - 1).toString()});
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        const int n = (lower >= u'a' && lower <= u'z') ? int(runLength(format, i)) : 1;
        switch (lower) {
        case u'd':
            m_tokens.push_back({n <= 2 ? Day : DayName, n, {}});
            lastWasHour = false;
            break;
        case u'm':
        case u'n':
            if (lower == u'n' || (lastWasHour && n <= 2))
                m_tokens.push_back({Minute, n, {}});
            else
                m_tokens.push_back({n <= 2 ? Month : MonthName, n, {}});
            lastWasHour = false;
            break;
        case u'y':
            m_tokens.push_back({Year, n, {}});
            lastWasHour = false;
            break;
        case u'h':
            m_tokens.push_back({Hour, n, {}});
            lastWasHour = true;
            break;
        case u's':
            m_tokens.push_back({Second, n, {}});
            break;
        case u'z':
            m_tokens.push_back({MSec, n, {}});
            break;
        case u'/':
            m_tokens.push_back({Literal, 0, QString(fs.DateSeparator)});
            break;
        case u':':
            m_tokens.push_back({Literal, 0, QString(fs.TimeSeparator)});
            break;
        default:
            m_tokens.push_back({Literal, 0, format.mid(i, n).toString()});
            break;
        }
        i += n;
    }
}

QString TDateFormat::format(TDateTime value) const
{
    int year, month, day, hour, minute, second, msec;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
    QString out;
    out.reserve(24);
    // Digits of a number, at least `width` of them.
    const auto number = [&out](int v, int width) {
        char16_t digits[12];
        int n = 0;
        unsigned u = unsigned(v < 0 ? -v : v);
        do {
            digits[n++] = char16_t(u'0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (v < 0)
            out += u'-';
        for (int i = n; i < width; ++i)
            out += u'0';
        while (n > 0)
            out += QChar(digits[--n]);
    };
    for (const Token &t : m_tokens) {
        switch (t.kind) {
        case Literal: out += t.text; break;
        case Day: number(day, t.width); break;
        case DayName:
            out += QLocale::system().dayName(QDate(year, month, day).dayOfWeek(),
                                             t.width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case Month: number(month, t.width); break;
        case MonthName:
            out += QLocale::system().monthName(month, t.width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case Year: t.width <= 2 ? number(year % 100, 2) : number(year, 4); break;
        case Hour: number(hour, t.width); break;
        case Minute: number(minute, t.width); break;
        case Second: number(second, t.width); break;
        case MSec: number(msec, t.width < 3 ? 1 : 3); break;
        }
    }
    return out;
}

QString FormatDateTime(QStringView format, TDateTime value, const TFormatSettings &fs)
{
    return TDateFormat(format, fs).format(value);
}

QString FormatListDate(TDateTime value, const TFormatSettings &fs)
{
    return FormatDateTime(u"dd/mm/yyyy", value, fs);
}

bool TryStrToDate(QStringView text, const TFormatSettings &fs, TDateTime &result)
{
    QStringView rest = text.trimmed();
    int numbers[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    while (count < 3) {
        qsizetype i = 0;
        qint64 value = 0;
        while (i < rest.size() && rest[i].unicode() >= u'0' && rest[i].unicode() <= u'9') {
            value = value * 10 + (rest[i].unicode() - u'0');
            if (value > 99999)
                return false;
            ++i;
        }
        if (i == 0)
            return false;
        numbers[count] = int(value);
        digits[count] = int(i);
        ++count;
        rest = rest.mid(i);
        if (rest.isEmpty())
            break;
        if (rest[0] != fs.DateSeparator)
            return false;
        rest = rest.mid(1);
        if (rest.isEmpty() && count < 3)
            return false;
    }
    if (!rest.isEmpty() || count < 2)
        return false;

    // The current year only matters for a missing or two-digit year.
    const auto currentYear = [] { return QDate::currentDate().year(); };
    int year, month, day, yearDigits;
    switch (dateOrder(fs.ShortDateFormat)) {
    case DateOrder::DMY:
        day = numbers[0]; month = numbers[1]; year = count == 3 ? numbers[2] : currentYear();
        yearDigits = count == 3 ? digits[2] : 4;
        break;
    case DateOrder::MDY:
        month = numbers[0]; day = numbers[1]; year = count == 3 ? numbers[2] : currentYear();
        yearDigits = count == 3 ? digits[2] : 4;
        break;
    case DateOrder::YMD:
        if (count == 3) {
            year = numbers[0]; month = numbers[1]; day = numbers[2]; yearDigits = digits[0];
        } else {
            year = currentYear(); month = numbers[0]; day = numbers[1]; yearDigits = 4;
        }
        break;
    }
    if (yearDigits <= 2) {
        // Century window of 50 years around today.
        const int pivot = currentYear() - 50;
        year += pivot / 100 * 100;
        if (year < pivot)
            year += 100;
    }
    return TryEncodeDate(year, month, day, result);
}

TDateTime StrToDate(QStringView text, const TFormatSettings &fs)
{
    TDateTime result;
    if (!TryStrToDate(text, fs, result))
        throw EConvertError::invalidDate(text);
    return result;
}
