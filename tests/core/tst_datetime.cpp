/*
 * Checks the core date routines against fixed expectations with data-driven QtTest cases. Dates
 * are serial day numbers, with 30 December 1899 as zero and the fraction as the time of day. The
 * tests run these serials through EncodeDate and DecodeDate, through FormatDateTime and
 * FormatListDate, and through TDateFormat, which both writes and reads text with one pattern. They
 * also run StrToDate, which reads text in the part order given by the settings' ShortDateFormat.
 * Each case that needs settings starts from TFormatSettings::german() and overrides only
 * separators or the short date format, so every expectation also rests on the rest of that preset.
 */
#include "core/DateTime.h"
#include "core/FormatSettings.h"
#include "core/VuskError.h"

#include <QTest>

// Each private slot is one test. A slot ending in _data fills a table, and QtTest feeds its rows
// one by one, through QFETCH, into the slot with the same name minus the suffix.
class TestDateTime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodeGivesDaysSinceDayZero_data();
    void encodeGivesDaysSinceDayZero();
    void decodeIgnoresTimeOfDay_data();
    void decodeIgnoresTimeOfDay();
    void impossibleDatesAreRejected_data();
    void impossibleDatesAreRejected();

    void formatDateTimeFollowsPattern_data();
    void formatDateTimeFollowsPattern();
    void listDateUsesSettingsSeparator();

    void dateFormatReadsWhatItWrites_data();
    void dateFormatReadsWhatItWrites();
    void dateFormatReadsNamesOfAnyLanguage_data();
    void dateFormatReadsNamesOfAnyLanguage();
    void dateFormatRejectsOtherText_data();
    void dateFormatRejectsOtherText();
    void everyRegionalPatternReadsBack();

    void strToDateReadsInSettingsOrder_data();
    void strToDateReadsInSettingsOrder();
    void twoDigitYearsFallIntoWindowAroundToday_data();
    void twoDigitYearsFallIntoWindowAroundToday();
    void strToDateRejectsInvalidText_data();
    void strToDateRejectsInvalidText();
};

void TestDateTime::encodeGivesDaysSinceDayZero_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<double>("serial");

    QTest::newRow("day zero") << 1899 << 12 << 30 << 0.0;
    QTest::newRow("day before zero") << 1899 << 12 << 29 << -1.0;
    QTest::newRow("new year 1900") << 1900 << 1 << 1 << 2.0;
    // Worked check: 1 January 1900 is 2, and January's 31 days make 1 February 33. February 1900
    // has 28 days, so 1 March is 61; counting a 29 February would give 62.
    QTest::newRow("1900 has no 29 February") << 1900 << 3 << 1 << 61.0;
    QTest::newRow("new year 2000") << 2000 << 1 << 1 << 36526.0;
    QTest::newRow("leap day 2000") << 2000 << 2 << 29 << 36585.0;
    QTest::newRow("reference day") << 2018 << 3 << 10 << 43169.0;
    // These two rows pin the supported range to years 1 through 9999, and
    // impossibleDatesAreRejected probes just outside that range.
    QTest::newRow("first day") << 1 << 1 << 1 << -693593.0;
    QTest::newRow("last day") << 9999 << 12 << 31 << 2958465.0;
}

void TestDateTime::encodeGivesDaysSinceDayZero()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(double, serial);

    QCOMPARE(EncodeDate(year, month, day), serial);
    // The out value starts at a number no row expects, so the comparison proves that TryEncodeDate
    // actually wrote its result.
    TDateTime tried = -12345;
    QVERIFY(TryEncodeDate(year, month, day, tried));
    QCOMPARE(tried, serial);

    int y = 0, m = 0, d = 0;
    // Decoding the expected serial must give back the input date, so each row checks the
    // conversion in both directions.
    DecodeDate(serial, y, m, d);
    QCOMPARE(y, year);
    QCOMPARE(m, month);
    QCOMPARE(d, day);
}

void TestDateTime::decodeIgnoresTimeOfDay_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");

    QTest::newRow("morning") << 43169.25 << 2018 << 3 << 10;
    QTest::newRow("just before midnight") << 43169.9999 << 2018 << 3 << 10;
    // Before day zero the fraction still counts forward from the start of the day.
    QTest::newRow("before day zero") << -1.5 << 1899 << 12 << 29;
}

void TestDateTime::decodeIgnoresTimeOfDay()
{
    QFETCH(double, value);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);

    int y = 0, m = 0, d = 0;
    // Only the whole-day part may matter here: even 0.9999 of a day must not carry over into the
    // next date.
    DecodeDate(value, y, m, d);
    QCOMPARE(y, year);
    QCOMPARE(m, month);
    QCOMPARE(d, day);
}

void TestDateTime::impossibleDatesAreRejected_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");

    // The rows cover a day past the month's length, the century rule that makes 1900 a common
    // year, and a month, day or year outside its range.
    QTest::newRow("31 February") << 2018 << 2 << 31;
    QTest::newRow("29 February outside leap year") << 2019 << 2 << 29;
    QTest::newRow("29 February 1900") << 1900 << 2 << 29;
    QTest::newRow("31 April") << 2018 << 4 << 31;
    QTest::newRow("month 13") << 2018 << 13 << 1;
    QTest::newRow("month 0") << 2018 << 0 << 1;
    QTest::newRow("day 0") << 2018 << 1 << 0;
    QTest::newRow("year 0") << 0 << 1 << 1;
    QTest::newRow("year 10000") << 10000 << 1 << 1;
}

void TestDateTime::impossibleDatesAreRejected()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);

    // All three entry points must agree: IsValidDate says no, TryEncodeDate returns false, and
    // EncodeDate throws EConvertError.
    QVERIFY(!IsValidDate(year, month, day));
    TDateTime unused = 0;
    QVERIFY(!TryEncodeDate(year, month, day, unused));
    QVERIFY_THROWS_EXCEPTION(EConvertError, EncodeDate(year, month, day));
}

void TestDateTime::formatDateTimeFollowsPattern_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QChar>("dateSeparator");
    QTest::addColumn<QChar>("timeSeparator");
    QTest::addColumn<QString>("text");

    // The time is added as a fraction of a day. Each part of 07:04:09 is a single digit, so padded
    // and unpadded tokens give different text.
    const double morning = EncodeDate(2018, 3, 5) + EncodeTime(7, 4, 9, 0);
    const double evening = EncodeDate(2018, 12, 31) + EncodeTime(23, 59, 0, 0);
    const QChar dot(u'.');
    const QChar colon(u':');
    QTest::newRow("list date") << "dd.mm.yyyy" << morning << dot << colon << "05.03.2018";
    QTest::newRow("capital month") << "dd.MM.yyyy" << morning << dot << colon << "05.03.2018";
    QTest::newRow("short parts") << "d.m.yy" << morning << dot << colon << "5.3.18";
    QTest::newRow("two-digit year keeps zero") << "d.m.yy" << EncodeDate(2005, 3, 5) << dot << colon << "5.3.05";
    QTest::newRow("time with n") << "hh:nn" << morning << dot << colon << "07:04";
    // Together these rows show that m means minutes right after an h token and means month
    // everywhere else, in either order within one pattern.
    QTest::newRow("m after h is minutes") << "hh:mm" << morning << dot << colon << "07:04";
    QTest::newRow("m alone is month") << "mm" << morning << dot << colon << "03";
    QTest::newRow("unpadded time") << "h:n" << morning << dot << colon << "7:4";
    QTest::newRow("seconds") << "hh:nn:ss" << morning << dot << colon << "07:04:09";
    QTest::newRow("date and time") << "dd.mm.yyyy hh:nn" << evening << dot << colon << "31.12.2018 23:59";
    QTest::newRow("month after time is month") << "hh:nn dd.mm." << evening << dot << colon << "23:59 31.12.";
    // In a pattern, a slash becomes the settings' DateSeparator and a colon becomes TimeSeparator,
    // so the output follows the settings rather than the literal characters.
    QTest::newRow("slash is date separator") << "dd/mm/yyyy" << morning << dot << colon << "05.03.2018";
    QTest::newRow("slash with slash separator") << "dd/mm/yyyy" << morning << QChar(u'/') << colon << "05/03/2018";
    QTest::newRow("slash with dash separator") << "dd/mm/yyyy" << morning << QChar(u'-') << colon << "05-03-2018";
    QTest::newRow("colon is time separator") << "hh:nn" << morning << dot << dot << "07.04";
    // Text in single quotes is copied without its quotes.
    QTest::newRow("quoted text is copied") << "'Tag' d" << morning << dot << colon << "Tag 5";
    QTest::newRow("day zero") << "dd.mm.yyyy" << 0.0 << dot << colon << "30.12.1899";
}

void TestDateTime::formatDateTimeFollowsPattern()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QChar, dateSeparator);
    QFETCH(QChar, timeSeparator);
    QFETCH(QString, text);

    // Only the two separators change from row to row; everything else comes from the German
    // preset.
    TFormatSettings fs = TFormatSettings::german();
    fs.DateSeparator = dateSeparator;
    fs.TimeSeparator = timeSeparator;
    QCOMPARE(FormatDateTime(format, value, fs), text);
}

void TestDateTime::listDateUsesSettingsSeparator()
{
    TFormatSettings fs = TFormatSettings::german();
    // Adding half a day sets the time to noon, which must not appear in the list date.
    const double value = EncodeDate(2018, 3, 5) + 0.5;
    QCOMPARE(FormatListDate(value, fs), QStringLiteral("05.03.2018"));
    // Changing DateSeparator alone changes the output, so FormatListDate takes the separator from
    // the settings it is given.
    fs.DateSeparator = u'/';
    QCOMPARE(FormatListDate(value, fs), QStringLiteral("05/03/2018"));
}

void TestDateTime::dateFormatReadsWhatItWrites_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QChar>("dateSeparator");
    QTest::addColumn<QString>("text");

    const QChar dot(u'.');
    // The rows use Qt-style patterns: MM for month numbers, MMM and MMMM for month names, and dddd
    // for the weekday. 1 February 2003 fell on a Saturday, as the long row expects.
    QTest::newRow("German") << "dd.MM.yyyy" << dot << "01.02.2003";
    QTest::newRow("C locale") << "d MMM yyyy" << QChar(u' ') << "1 Feb 2003";
    QTest::newRow("long month and weekday") << "dddd, d. MMMM yyyy" << dot << "Saturday, 1. February 2003";
    // Reading 03 back as 2003 depends on the two-digit year window around the current year.
    QTest::newRow("two-digit year") << "d MMM yy" << dot << "1 Feb 03";
    QTest::newRow("slash stands for the separator") << "dd/MM/yyyy" << QChar(u'-') << "01-02-2003";
    QTest::newRow("separator with blank") << "yyyy. MM. dd." << dot << "2003. 02. 01.";
    QTest::newRow("right-to-left marks") << "d‏/M‏/yyyy" << QChar(u'‏') << "1‏‏2‏‏2003";
    QTest::newRow("quoted text") << "d.MM.yy 'r'." << dot << "1.02.03 r.";
    // With a slash separator the slash stays a slash, while the blank is copied literally, so one
    // pattern may mix separators.
    QTest::newRow("two separators") << "dd/MM yyyy" << QChar(u'/') << "01/02 2003";
    // Time tokens must round-trip too: midnight formats as 00:00 and reads back without changing
    // the serial.
    QTest::newRow("with time") << "dd.MM.yyyy hh:mm" << dot << "01.02.2003 00:00";
}

void TestDateTime::dateFormatReadsWhatItWrites()
{
    QFETCH(QString, format);
    QFETCH(QChar, dateSeparator);
    QFETCH(QString, text);

    TFormatSettings fs = TFormatSettings::german();
    fs.DateSeparator = dateSeparator;
    // The C locale supplies the English month and weekday names that MMM, MMMM and dddd write.
    const TDateFormat pattern(format, fs, QLocale::c());
    const TDateTime date = EncodeDate(2003, 2, 1);
    QCOMPARE(pattern.format(date), text);
    TDateTime read = 0;
    // Parsing the formatted text must return exactly the same serial, so format and parse must
    // follow the same token rules.
    QVERIFY(pattern.parse(text, read));
    QCOMPARE(read, date);
}

void TestDateTime::dateFormatReadsNamesOfAnyLanguage_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");

    const QString shortName = QStringLiteral("d MMM yyyy");
    QTest::newRow("English") << shortName << "1 Feb 2003" << QDate(2003, 2, 1);
    QTest::newRow("any case") << shortName << "1 FEB 2003" << QDate(2003, 2, 1);
    // The abbreviated French name ends in a point, which must be read as part of the name.
    QTest::newRow("French with point") << shortName << "1 févr. 2003" << QDate(2003, 2, 1);
    QTest::newRow("Japanese") << shortName << "1 2月 2003" << QDate(2003, 2, 1);
    QTest::newRow("German long") << "d MMMM yyyy"
                                 << "24 Dezember 2018" << QDate(2018, 12, 24);
    QTest::newRow("German short") << shortName << "3 März 2024" << QDate(2024, 3, 3);
    QTest::newRow("French weekday") << "dddd d MMMM yyyy"
                                    << "samedi 1 février 2003" << QDate(2003, 2, 1);
}

void TestDateTime::dateFormatReadsNamesOfAnyLanguage()
{
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(QDate, date);

    TFormatSettings fs = TFormatSettings::german();
    fs.DateSeparator = u' ';
    TDateTime read = 0;
    // No locale is passed here, yet French, Japanese and German names must all be read, in any
    // letter case, so parsing is not tied to one language's names.
    QVERIFY(TDateFormat(format, fs).parse(text, read));
    // DateFromQDate turns the expected QDate into a serial, so both sides compare as numbers.
    QCOMPARE(read, DateFromQDate(date));
}

void TestDateTime::dateFormatRejectsOtherText_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");

    // Every part matches its token, yet the text still fails, so parse also checks the calendar.
    QTest::newRow("31 February") << "dd.MM.yyyy"
                                 << "31.02.2018";
    QTest::newRow("other separator") << "dd.MM.yyyy"
                                     << "01-02-2003";
    QTest::newRow("missing year") << "dd.MM.yyyy"
                                  << "01.02.";
    QTest::newRow("trailing text") << "dd.MM.yyyy"
                                   << "01.02.2003x";
    QTest::newRow("no month name") << "d MMM yyyy"
                                   << "1 Xyz 2003";
    // A name token does not accept a month number.
    QTest::newRow("number for a name") << "d MMM yyyy"
                                       << "1 2 2003";
    // The text matches this pattern exactly, yet parse still fails, because the pattern has no
    // year token.
    QTest::newRow("pattern without year") << "dd.MM"
                                          << "01.02";
    QTest::newRow("empty") << "dd.MM.yyyy"
                           << "";
}

void TestDateTime::dateFormatRejectsOtherText()
{
    QFETCH(QString, format);
    QFETCH(QString, text);

    TDateTime read = 0;
    // Every row must fail to parse.
    QVERIFY(!TDateFormat(format, TFormatSettings::german()).parse(text, read));
}

// Whatever region a document was once written in, its dates read back.
void TestDateTime::everyRegionalPatternReadsBack()
{
    // The loop visits every locale Qt lists, in both its short and long date format. Each pattern
    // is built with its own locale's names, formats the date, and must parse that text back to the
    // same serial.
    const TDateTime date = EncodeDate(2003, 2, 1);
    TFormatSettings fs = TFormatSettings::german();
    // A slash separator leaves patterns that use '/' unchanged.
    fs.DateSeparator = u'/';
    for (const QLocale &locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        for (const QLocale::FormatType form : {QLocale::ShortFormat, QLocale::LongFormat}) {
            const TDateFormat pattern(locale.dateFormat(form), fs, locale);
            const QString text = pattern.format(date);
            TDateTime read = 0;
            // The failure message names the locale, its pattern and the text it produced, so the
            // one failing locale can be found.
            QVERIFY2(pattern.parse(text, read) && read == date,
                     qPrintable(locale.name() + u' ' + locale.dateFormat(form) + u' ' + text));
        }
    }
}

void TestDateTime::strToDateReadsInSettingsOrder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortDateFormat");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QDate>("date");

    // This is read once, when the rows are built; the missing-year rows expect this year.
    const int thisYear = QDate::currentDate().year();
    const QString dmy = QStringLiteral("dd.MM.yyyy");
    const QString mdy = QStringLiteral("MM/dd/yyyy");
    const QString ymd = QStringLiteral("yyyy-MM-dd");
    const QChar dot(u'.');
    const QChar slash(u'/');
    QTest::newRow("day month year") << "24.12.2018" << dmy << dot << QDate(2018, 12, 24);
    QTest::newRow("single digits") << "1.2.2018" << dmy << dot << QDate(2018, 2, 1);
    // Blanks before and after the date are skipped.
    QTest::newRow("blanks around") << " 24.12.2018 " << dmy << dot << QDate(2018, 12, 24);
    QTest::newRow("leap day") << "29.02.2016" << dmy << dot << QDate(2016, 2, 29);
    QTest::newRow("month day year") << "12/24/2018" << mdy << slash << QDate(2018, 12, 24);
    // The parts need not be zero-padded. Their order comes from ShortDateFormat, which puts the
    // month first here.
    QTest::newRow("month first single digits") << "2/1/2018" << mdy << slash << QDate(2018, 2, 1);
    QTest::newRow("year month day") << "2018-12-24" << ymd << QChar(u'-') << QDate(2018, 12, 24);
    QTest::newRow("missing year") << "24.12" << dmy << dot << QDate(thisYear, 12, 24);
    QTest::newRow("missing year month first") << "12/24" << mdy << slash << QDate(thisYear, 12, 24);
    // A four-digit year is taken as written, so 0018 stays year 18 and does not fall into the
    // two-digit window.
    QTest::newRow("four-digit early year") << "24.12.0018" << dmy << dot << QDate(18, 12, 24);
}

void TestDateTime::strToDateReadsInSettingsOrder()
{
    QFETCH(QString, text);
    QFETCH(QString, shortDateFormat);
    QFETCH(QChar, separator);
    QFETCH(QDate, date);

    TFormatSettings fs = TFormatSettings::german();
    fs.ShortDateFormat = shortDateFormat;
    fs.DateSeparator = separator;
    // StrToDate and TryStrToDate must give the same serial for every valid row.
    QCOMPARE(StrToDate(text, fs), DateFromQDate(date));
    TDateTime tried = 0;
    QVERIFY(TryStrToDate(text, fs, tried));
    QCOMPARE(tried, DateFromQDate(date));
}

void TestDateTime::twoDigitYearsFallIntoWindowAroundToday_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("year");

    // The window reaches from fifty years back to forty-nine years ahead.
    const int thisYear = QDate::currentDate().year();
    // The rows hit both ends of the window. For example, with thisYear at 2040, typed 90 must give
    // 1990 and typed 89 must give 2089.
    QTest::newRow("this year") << thisYear % 100 << thisYear;
    QTest::newRow("fifty years back") << (thisYear - 50) % 100 << thisYear - 50;
    QTest::newRow("forty-nine years ahead") << (thisYear + 49) % 100 << thisYear + 49;
    QTest::newRow("last year") << (thisYear - 1) % 100 << thisYear - 1;
}

void TestDateTime::twoDigitYearsFallIntoWindowAroundToday()
{
    QFETCH(int, typed);
    QFETCH(int, year);

    const TFormatSettings fs = TFormatSettings::german();
    // The typed year is zero-padded, so typed 5 becomes 15.6.05. The text relies on the German
    // preset reading the day first with a dot between the parts.
    const QString text = QStringLiteral("15.6.%1").arg(typed, 2, 10, QChar(u'0'));
    QCOMPARE(StrToDate(text, fs), EncodeDate(year, 6, 15));
}

void TestDateTime::strToDateRejectsInvalidText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortDateFormat");
    QTest::addColumn<QChar>("separator");

    const QString dmy = QStringLiteral("dd.MM.yyyy");
    const QString mdy = QStringLiteral("MM/dd/yyyy");
    const QChar dot(u'.');
    const QChar slash(u'/');
    QTest::newRow("31 February") << "31.02.2018" << dmy << dot;
    QTest::newRow("29 February outside leap year") << "29.02.2019" << dmy << dot;
    QTest::newRow("month 13") << "24.13.2018" << dmy << dot;
    QTest::newRow("day 0") << "00.12.2018" << dmy << dot;
    // Read month-first, 24 is not a valid month, so the order from ShortDateFormat is enforced
    // rather than guessed.
    QTest::newRow("german date in month-first order") << "24/12/2018" << mdy << slash;
    QTest::newRow("wrong separator") << "24-12-2018" << dmy << dot;
    QTest::newRow("empty") << "" << dmy << dot;
    QTest::newRow("day only") << "24" << dmy << dot;
    QTest::newRow("empty part") << "24..2018" << dmy << dot;
    QTest::newRow("trailing text") << "24.12.2018x" << dmy << dot;
    QTest::newRow("fourth part") << "24.12.2018.1" << dmy << dot;
    // StrToDate reads only a date, so text with a time part is rejected.
    QTest::newRow("with time") << "24.12.2018 12:00" << dmy << dot;
    QTest::newRow("letters") << "a.b.c" << dmy << dot;
}

void TestDateTime::strToDateRejectsInvalidText()
{
    QFETCH(QString, text);
    QFETCH(QString, shortDateFormat);
    QFETCH(QChar, separator);

    TFormatSettings fs = TFormatSettings::german();
    fs.ShortDateFormat = shortDateFormat;
    fs.DateSeparator = separator;
    TDateTime tried = 0;
    // Both entry points must reject the text: TryStrToDate returns false, and StrToDate must
    // throw.
    QVERIFY(!TryStrToDate(text, fs, tried));
    try {
        StrToDate(text, fs);
        // This line is reached only if StrToDate returned without throwing.
        QFAIL("no conversion error raised");
    } catch (const EConvertError &e) {
        // The error message is in German and quotes the input exactly as given.
        QCOMPARE(e.message(), QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
    }
}

// QTEST_GUILESS_MAIN runs every test slot under a QCoreApplication, with no GUI. The moc include
// that follows is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDateTime)
#include "tst_datetime.moc"
