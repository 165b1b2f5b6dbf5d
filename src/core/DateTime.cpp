#include "DateTime.h"

#include "FormatSettings.h"
#include "VuskError.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <algorithm>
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

// Two-digit years fall into the century window of 50 years around today.
int yearInWindow(int twoDigits)
{
    const int pivot = QDate::currentDate().year() - 50;
    int year = twoDigits + pivot / 100 * 100;
    if (year < pivot)
        year += 100;
    return year;
}

// Lower case one character at a time, so that lengths stay the same.
QString foldCase(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (QChar c : text)
        folded += c.toLower();
    return folded;
}

// Month and weekday names of every language, long and short, in lower case. Where languages
// disagree on a name, the system's language and then English win.
struct NameTable
{
    QHash<QString, int> months;
    QHash<QString, int> days;
    qsizetype longest = 0;
};

const NameTable &nameTable()
{
    static const NameTable table = [] {
        NameTable t;
        const auto add = [&t](QHash<QString, int> &names, const QString &name, int value) {
            const QString key = foldCase(name);
            if (key.isEmpty() || names.contains(key))
                return;
            names.insert(key, value);
            t.longest = std::max(t.longest, key.size());
        };
        QList<QLocale> locales{QLocale::system(), QLocale::c()};
        locales += QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        for (const QLocale &locale : std::as_const(locales)) {
            for (const QLocale::FormatType form : {QLocale::LongFormat, QLocale::ShortFormat}) {
                for (int m = 1; m <= 12; ++m) {
                    add(t.months, locale.monthName(m, form), m);
                    add(t.months, locale.standaloneMonthName(m, form), m);
                }
                for (int d = 1; d <= 7; ++d) {
                    add(t.days, locale.dayName(d, form), d);
                    add(t.days, locale.standaloneDayName(d, form), d);
                }
            }
        }
        return t;
    }();
    return table;
}

// The value of the longest name at the start of the text and its length; 0 when none fits.
int matchName(const QHash<QString, int> &names, QStringView text, qsizetype &length)
{
    const QString folded = foldCase(text.left(nameTable().longest));
    for (qsizetype n = folded.size(); n > 0; --n) {
        const auto it = names.constFind(folded.left(n));
        if (it != names.cend()) {
            length = n;
            return *it;
        }
    }
    return 0;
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

TDateTime Now()
{
    const QDateTime jetzt = QDateTime::currentDateTime();
    return DateFromQDate(jetzt.date()) + jetzt.time().msecsSinceStartOfDay() / 86400000.0;
}

TDateFormat::TDateFormat(QStringView format, const TFormatSettings &fs, const QLocale &names) : m_names(names)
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
        case u's': m_tokens.push_back({Second, n, {}}); break;
        case u'z': m_tokens.push_back({MSec, n, {}}); break;
        case u'/': m_tokens.push_back({Literal, 0, QString(fs.DateSeparator)}); break;
        case u':': m_tokens.push_back({Literal, 0, QString(fs.TimeSeparator)}); break;
        default: m_tokens.push_back({Literal, 0, format.mid(i, n).toString()}); break;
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
            out += m_names.dayName(QDate(year, month, day).dayOfWeek(),
                                   t.width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case Month: number(month, t.width); break;
        case MonthName:
            out += m_names.monthName(month, t.width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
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

bool TDateFormat::parse(QStringView text, TDateTime &result) const
{
    int year = -1, month = -1, day = -1, ignored = 0;
    bool twoDigitYear = false;
    qsizetype pos = 0;
    const auto number = [&](int maxDigits, int &value) {
        int n = 0, v = 0;
        for (; n < maxDigits && pos + n < text.size(); ++n) {
            const char16_t c = text[pos + n].unicode();
            if (c < u'0' || c > u'9')
                break;
            v = v * 10 + (c - u'0');
        }
        pos += n;
        value = v;
        return n > 0;
    };
    const auto name = [&](const QHash<QString, int> &names, int &value) {
        qsizetype length = 0;
        value = matchName(names, text.mid(pos), length);
        pos += length;
        return value > 0;
    };
    for (const Token &t : m_tokens) {
        bool ok = true;
        switch (t.kind) {
        case Literal:
            ok = text.mid(pos).startsWith(t.text, Qt::CaseInsensitive);
            pos += t.text.size();
            break;
        case Day: ok = number(2, day); break;
        case DayName: ok = name(nameTable().days, ignored); break;
        case Month: ok = number(2, month); break;
        case MonthName: ok = name(nameTable().months, month); break;
        case Year:
            twoDigitYear = t.width <= 2;
            ok = number(twoDigitYear ? 2 : 4, year);
            break;
        case Hour:
        case Minute:
        case Second: ok = number(2, ignored); break;
        case MSec: ok = number(3, ignored); break;
        }
        if (!ok)
            return false;
    }
    if (pos != text.size() || year < 0 || month < 0 || day < 0)
        return false;
    return TryEncodeDate(twoDigitYear ? yearInWindow(year) : year, month, day, result);
}

bool TDateFormat::numeric() const
{
    const auto has = [this](Kind kind) {
        return std::any_of(m_tokens.begin(), m_tokens.end(), [kind](const Token &t) { return t.kind == kind; });
    };
    return has(Day) && has(Month) && has(Year) && !has(DayName) && !has(MonthName);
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
        day = numbers[0];
        month = numbers[1];
        year = count == 3 ? numbers[2] : currentYear();
        yearDigits = count == 3 ? digits[2] : 4;
        break;
    case DateOrder::MDY:
        month = numbers[0];
        day = numbers[1];
        year = count == 3 ? numbers[2] : currentYear();
        yearDigits = count == 3 ? digits[2] : 4;
        break;
    case DateOrder::YMD:
        if (count == 3) {
            year = numbers[0];
            month = numbers[1];
            day = numbers[2];
            yearDigits = digits[0];
        } else {
            year = currentYear();
            month = numbers[0];
            day = numbers[1];
            yearDigits = 4;
        }
        break;
    }
    if (yearDigits <= 2)
        year = yearInWindow(year);
    return TryEncodeDate(year, month, day, result);
}

TDateTime StrToDate(QStringView text, const TFormatSettings &fs)
{
    TDateTime result;
    if (!TryStrToDate(text, fs, result))
        throw EConvertError::invalidDate(text);
    return result;
}
