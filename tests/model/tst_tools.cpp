#include "core/Collation.h"
#include "core/FormatSettings.h"
#include "core/VuskError.h"
#include "model/ToolsU.h"

#include <QTest>

class TestTools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void datumAusTextCompletesFromReference_data();
    void datumAusTextCompletesFromReference();
    void datumAusTextWithoutReferenceUsesToday();
    void datumAusTextRejectsNonDigits_data();
    void datumAusTextRejectsNonDigits();

    void textZerlegenSplitsAtSeparator_data();
    void textZerlegenSplitsAtSeparator();
};

void TestTools::initTestCase()
{
    SetProgramLocale(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(FormatSettings().ShortDateFormat, QStringLiteral("dd.MM.yyyy"));
}

void TestTools::datumAusTextCompletesFromReference_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("reference");
    QTest::addColumn<QDate>("date"); // invalid: no valid date, result 0

    const QDate ref(2018, 3, 10);
    QTest::newRow("day after reference day steps back one month") << "15.  .    " << ref << QDate(2018, 2, 15);
    QTest::newRow("day before reference day stays in month") << "05.  .    " << ref << QDate(2018, 3, 5);
    QTest::newRow("reference day stays in month") << "10.  .    " << ref << QDate(2018, 3, 10);
    QTest::newRow("month after reference month steps back one year") << "  .12.    " << ref << QDate(2017, 12, 10);
    QTest::newRow("month after reference month by one") << "  .04.    " << ref << QDate(2017, 4, 10);
    QTest::newRow("reference month stays in year") << "  .03.    " << ref << QDate(2018, 3, 10);
    QTest::newRow("typed month keeps reference year") << "15.01.    " << QDate(2018, 1, 10) << QDate(2018, 1, 15);
    QTest::newRow("day step back from january reaches december of last year")
        << "15.  .    " << QDate(2018, 1, 10) << QDate(2017, 12, 15);
    QTest::newRow("year only") << "  .  .2017" << ref << QDate(2017, 3, 10);
    QTest::newRow("complete date") << "15.03.2017" << ref << QDate(2017, 3, 15);
    QTest::newRow("impossible date gives zero") << "31.02.2018" << ref << QDate();
    QTest::newRow("stepped back month lacking the day gives zero") << "31.  .    " << ref << QDate();
    QTest::newRow("empty text gives reference") << "" << ref << ref;
    QTest::newRow("blank text gives reference") << "          " << ref << ref;
    QTest::newRow("short text is padded") << "15" << ref << QDate(2018, 2, 15);
    QTest::newRow("text beyond pattern ignored") << "15.03.2017999" << ref << QDate(2017, 3, 15);
    QTest::newRow("blank inside day positions skipped") << "1 .03.2018" << ref << QDate(2018, 3, 1);
    QTest::newRow("separator positions not read") << "15x03x2017" << ref << QDate(2017, 3, 15);
    QTest::newRow("two-digit year gets no century") << "15.03.18  " << ref << QDate(18, 3, 15);
}

void TestTools::datumAusTextCompletesFromReference()
{
    QFETCH(QString, text);
    QFETCH(QDate, reference);
    QFETCH(QDate, date);

    const TDateTime expected = date.isValid() ? DateFromQDate(date) : 0.0;
    QCOMPARE(DatumAusText(text, DateFromQDate(reference)), expected);
    // The time of day of the reference plays no part.
    QCOMPARE(DatumAusText(text, DateFromQDate(reference) + 0.75), expected);
}

void TestTools::datumAusTextWithoutReferenceUsesToday()
{
    const TDateTime before = Today();
    const TDateTime result = DatumAusText(QStringLiteral("  .  .    "), 0);
    const TDateTime after = Today();
    QVERIFY2(result == before || result == after, qPrintable(QString::number(result)));

    // Only the year typed: today's day and month in that year.
    const QDate today = QDate::currentDate();
    const TDateTime lastYear = DatumAusText(QStringLiteral("  .  .%1").arg(today.year() - 1), 0);
    if (!(today.month() == 2 && today.day() == 29))
        QCOMPARE(lastYear, DateFromQDate(today.addYears(-1)));
}

void TestTools::datumAusTextRejectsNonDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("letter in day") << "1a.03.2018"
                                   << "'1a' ist kein gültiger Integerwert";
    QTest::newRow("letter in month") << "15. x.2018"
                                     << "'x' ist kein gültiger Integerwert";
    QTest::newRow("letter in year") << "15.03.20l8"
                                    << "'20l8' ist kein gültiger Integerwert";
}

void TestTools::datumAusTextRejectsNonDigits()
{
    QFETCH(QString, text);
    QFETCH(QString, message);

    try {
        DatumAusText(text, DateFromQDate(QDate(2018, 3, 10)));
        QFAIL("no conversion error raised");
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(), message);
    }
}

void TestTools::textZerlegenSplitsAtSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QStringList>("pieces");

    const QChar point(u'.');
    QTest::newRow("date") << "24.12.2018" << point << QStringList{"24", "12", "2018"};
    QTest::newRow("two separators in a row give empty piece") << "24..2018" << point << QStringList{"24", "", "2018"};
    QTest::newRow("leading separator gives empty first piece") << ".12.2018" << point << QStringList{"", "12", "2018"};
    QTest::newRow("trailing separator adds no piece") << "24.12." << point << QStringList{"24", "12"};
    QTest::newRow("separator only") << "." << point << QStringList{""};
    QTest::newRow("two separators only") << ".." << point << QStringList{"", ""};
    QTest::newRow("empty text gives no piece") << "" << point << QStringList{};
    QTest::newRow("no separator") << "2018" << point << QStringList{"2018"};
    QTest::newRow("other separator") << "12/24'2018" << QChar(u'/') << QStringList{"12", "24'2018"};
    QTest::newRow("blanks kept") << " a . b " << point << QStringList{" a ", " b "};
}

void TestTools::textZerlegenSplitsAtSeparator()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(QStringList, pieces);

    // Earlier contents of the list are replaced.
    QStringList teile{QStringLiteral("alt"), QStringLiteral("älter")};
    TextZerlegen(text, separator, teile);
    QCOMPARE(teile, pieces);
}

QTEST_GUILESS_MAIN(TestTools)
#include "tst_tools.moc"
