#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <vector>

struct TFormatSettings;

// Days since 30 December 1899; the fraction is the time of day; 0 means no date.
using TDateTime = double;

bool IsValidDate(int year, int month, int day);
// Throws EConvertError for an impossible date.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime &result);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
void DecodeDate(TDateTime value, int &year, int &month, int &day);
void DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec);

// The calendar day without the time of day.
double DateOf(TDateTime value);
TDateTime DateFromQDate(QDate date);
QDate QDateFromDateTime(TDateTime value);
TDateTime Today();
// Today with the current time of day.
TDateTime Now();

// Date and time patterns with d, m, y, h, n (or m after h), s, z; '/' and ':' stand for the
// separators of the settings; text in quotes is copied.
QString FormatDateTime(QStringView format, TDateTime value, const TFormatSettings &fs);

// A pattern taken apart once, for formatting and reading many values. Month and day names are
// written in the language of `names`.
class TDateFormat
{
public:
    TDateFormat(QStringView format, const TFormatSettings &fs, const QLocale &names = QLocale::system());
    QString format(TDateTime value) const;
    // Reads what format() writes, with month and day names of any language; the time of day
    // is read but dropped.
    bool parse(QStringView text, TDateTime &result) const;
    // Day, month and year as numbers, and no names.
    bool numeric() const;

private:
    enum Kind { Literal, Day, DayName, Month, MonthName, Year, Hour, Minute, Second, MSec };
    struct Token
    {
        Kind kind;
        int width;
        QString text;
    };
    std::vector<Token> m_tokens;
    QLocale m_names;
};
// "dd.mm.yyyy" with the separator of the settings: the form of lists and reports.
QString FormatListDate(TDateTime value, const TFormatSettings &fs);

// Reads a date typed in the order of ShortDateFormat; a missing year is the current one,
// two-digit years fall into the century window around today. Throws EConvertError.
TDateTime StrToDate(QStringView text, const TFormatSettings &fs);
bool TryStrToDate(QStringView text, const TFormatSettings &fs, TDateTime &result);
