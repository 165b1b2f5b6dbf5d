#include "core/Currency.h"
#include "core/FormatSettings.h"
#include "core/VuskError.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 MaxRaw = std::numeric_limits<qint64>::max();
constexpr qint64 MinRaw = std::numeric_limits<qint64>::min();

} // namespace

class TestCurrency : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseIsExact_data();
    void parseIsExact();
    void parseRejects_data();
    void parseRejects();

    void fromDoubleRoundsHalvesToEven_data();
    void fromDoubleRoundsHalvesToEven();
    void productOfAmountsRoundsHalvesToEven_data();
    void productOfAmountsRoundsHalvesToEven();
    void productInDoubleRoundsHalvesToEven_data();
    void productInDoubleRoundsHalvesToEven();
    void meanRoundsHalvesToEven_data();
    void meanRoundsHalvesToEven();
    void scalingByFactorRoundsHalvesToEven_data();
    void scalingByFactorRoundsHalvesToEven();

    void resultsOutsideTheRangeRaiseOverflow();
    void resultsAtTheRangeLimitsStayExact();

    void plainStringHasNoGroupingAndNoTrailingZeros_data();
    void plainStringHasNoGroupingAndNoTrailingZeros();
    void fixedRoundsHalfAwayFromZeroAndGroups_data();
    void fixedRoundsHalfAwayFromZeroAndGroups();
    void formatCurrFollowsPatternWithSettingsSeparators_data();
    void formatCurrFollowsPatternWithSettingsSeparators();
};

void TestCurrency::parseIsExact_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<qint64>("raw");

    QTest::newRow("zero") << "0" << QChar(u',') << qint64(0);
    QTest::newRow("whole") << "12" << QChar(u',') << qint64(120000);
    QTest::newRow("one decimal") << "12,5" << QChar(u',') << qint64(125000);
    QTest::newRow("four decimals negative") << "-12,3456" << QChar(u',') << qint64(-123456);
    QTest::newRow("plus sign") << "+7,1" << QChar(u',') << qint64(71000);
    QTest::newRow("no whole digits") << ",5" << QChar(u',') << qint64(5000);
    QTest::newRow("extra zero decimals") << "1,00000" << QChar(u',') << qint64(10000);
    QTest::newRow("point separator") << "0.0001" << QChar(u'.') << qint64(1);
    QTest::newRow("largest") << "922337203685477,5807" << QChar(u',') << MaxRaw;
    QTest::newRow("smallest") << "-922337203685477,5808" << QChar(u',') << MinRaw;
    // More digits than a double holds: the parse must not go through one.
    QTest::newRow("no binary rounding") << "70368744177664,0001" << QChar(u',') << qint64(703687441776640001);
}

void TestCurrency::parseIsExact()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(qint64, raw);

    const std::optional<Currency> value = Currency::parse(text, separator);
    QVERIFY(value.has_value());
    QCOMPARE(value->raw(), raw);
}

void TestCurrency::parseRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");

    QTest::newRow("empty") << "" << QChar(u',');
    QTest::newRow("sign only") << "-" << QChar(u',');
    QTest::newRow("separator only") << "," << QChar(u',');
    QTest::newRow("fifth decimal not zero") << "1,00001" << QChar(u',');
    QTest::newRow("thousands separator") << "1.234,5" << QChar(u',');
    QTest::newRow("other separator") << "1,5" << QChar(u'.');
    QTest::newRow("two separators") << "1,2,3" << QChar(u',');
    QTest::newRow("leading blank") << " 1" << QChar(u',');
    QTest::newRow("trailing blank") << "1 " << QChar(u',');
    QTest::newRow("double sign") << "--1" << QChar(u',');
    QTest::newRow("exponent") << "1e3" << QChar(u',');
    QTest::newRow("non-ascii digit") << QStringLiteral("\u0661") << QChar(u',');
    QTest::newRow("just above largest") << "922337203685477,5808" << QChar(u',');
    QTest::newRow("just below smallest") << "-922337203685477,5809" << QChar(u',');
    QTest::newRow("far too large") << "99999999999999999999999" << QChar(u',');
}

void TestCurrency::parseRejects()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);

    QVERIFY(!Currency::parse(text, separator).has_value());
}

void TestCurrency::fromDoubleRoundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");

    // 1/32 and 3/32 are exact in binary and fall exactly between two steps of 0.0001.
    QTest::newRow("half down to even") << 0.03125 << qint64(312);
    QTest::newRow("half up to even") << 0.09375 << qint64(938);
    QTest::newRow("negative half down to even") << -0.03125 << qint64(-312);
    QTest::newRow("negative half up to even") << -0.09375 << qint64(-938);
    QTest::newRow("nearest below half") << 1.23454 << qint64(12345);
    QTest::newRow("nearest above half") << 1.23456 << qint64(12346);
    QTest::newRow("decimal fraction") << 0.1 << qint64(1000);
    QTest::newRow("cents") << 19.99 << qint64(199900);
    QTest::newRow("large") << 900000000000000.0 << qint64(9000000000000000000);
}

void TestCurrency::fromDoubleRoundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(qint64, raw);

    QCOMPARE(Currency::fromDouble(value).raw(), raw);
}

void TestCurrency::productOfAmountsRoundsHalvesToEven_data()
{
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("raw");

    QTest::newRow("whole numbers") << qint64(20000) << qint64(30000) << qint64(60000);
    QTest::newRow("half down to even") << qint64(5) << qint64(5000) << qint64(2);
    QTest::newRow("half up to even") << qint64(15) << qint64(5000) << qint64(8);
    QTest::newRow("negative half down to even") << qint64(-5) << qint64(5000) << qint64(-2);
    QTest::newRow("negative half up to even") << qint64(15) << qint64(-5000) << qint64(-8);
    // 1.2345 × 1.1 = 1.35795 and 1.2335 × 1.1 = 1.35685
    QTest::newRow("price half up") << qint64(12345) << qint64(11000) << qint64(13580);
    QTest::newRow("price half down") << qint64(12335) << qint64(11000) << qint64(13568);
    QTest::newRow("above half") << qint64(12346) << qint64(11000) << qint64(13581);
    QTest::newRow("largest times one") << MaxRaw << qint64(10000) << MaxRaw;
    QTest::newRow("smallest times one") << MinRaw << qint64(10000) << MinRaw;
}

void TestCurrency::productOfAmountsRoundsHalvesToEven()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(qint64, raw);

    QCOMPARE(Currency::fromRaw(a).mulRound(Currency::fromRaw(b)).raw(), raw);
    QCOMPARE(Currency::fromRaw(b).mulRound(Currency::fromRaw(a)).raw(), raw);
}

void TestCurrency::productInDoubleRoundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");

    // 1.00005 × 10000 is 10000.500000000002 in double; extended precision gives 10000.5.
    QTest::newRow("just above half") << 1.00005 << qint64(10001);
    QTest::newRow("just below half") << 0.00015 << qint64(1);
    QTest::newRow("rounds to exact half, to even") << 2.00005 << qint64(20000);
    QTest::newRow("where extended precision rounds up") << 0.12345 << qint64(1234);
    QTest::newRow("negative") << -1.00005 << qint64(-10001);
    QTest::newRow("exact half") << 0.03125 << qint64(312);
}

void TestCurrency::productInDoubleRoundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(qint64, raw);

    QCOMPARE(Currency::fromDoubleProduct(value).raw(), raw);
}

void TestCurrency::meanRoundsHalvesToEven_data()
{
    QTest::addColumn<qint64>("sum");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("raw");

    QTest::newRow("exact") << qint64(9) << qint64(3) << qint64(3);
    QTest::newRow("half down to even") << qint64(5) << qint64(2) << qint64(2);
    QTest::newRow("half up to even") << qint64(7) << qint64(2) << qint64(4);
    QTest::newRow("negative half to even") << qint64(-5) << qint64(2) << qint64(-2);
    QTest::newRow("below half") << qint64(10) << qint64(3) << qint64(3);
    QTest::newRow("above half") << qint64(-11) << qint64(3) << qint64(-4);
}

void TestCurrency::meanRoundsHalvesToEven()
{
    QFETCH(qint64, sum);
    QFETCH(qint64, count);
    QFETCH(qint64, raw);

    QCOMPARE(Currency::meanOf(sum, count).raw(), raw);
}

void TestCurrency::scalingByFactorRoundsHalvesToEven_data()
{
    QTest::addColumn<bool>("divide");
    QTest::addColumn<qint64>("a");
    QTest::addColumn<double>("factor");
    QTest::addColumn<qint64>("raw");

    QTest::newRow("mul half down to even") << false << qint64(25) << 0.5 << qint64(12);
    QTest::newRow("mul half up to even") << false << qint64(35) << 0.5 << qint64(18);
    QTest::newRow("mul negative half") << false << qint64(-25) << 0.5 << qint64(-12);
    QTest::newRow("mul exchange rate") << false << qint64(1000000) << 1.1234 << qint64(1123400);
    QTest::newRow("mul by zero") << false << qint64(123456) << 0.0 << qint64(0);
    QTest::newRow("div half down to even") << true << qint64(25) << 2.0 << qint64(12);
    QTest::newRow("div half up to even") << true << qint64(35) << 2.0 << qint64(18);
    QTest::newRow("div negative half") << true << qint64(-35) << 2.0 << qint64(-18);
    QTest::newRow("div by negative") << true << qint64(35) << -2.0 << qint64(-18);
    QTest::newRow("div thirds down") << true << qint64(10000) << 3.0 << qint64(3333);
    QTest::newRow("div thirds up") << true << qint64(20000) << 3.0 << qint64(6667);
}

void TestCurrency::scalingByFactorRoundsHalvesToEven()
{
    QFETCH(bool, divide);
    QFETCH(qint64, a);
    QFETCH(double, factor);
    QFETCH(qint64, raw);

    const Currency value = Currency::fromRaw(a);
    QCOMPARE((divide ? value.divRound(factor) : value.mulRound(factor)).raw(), raw);
}

void TestCurrency::resultsOutsideTheRangeRaiseOverflow()
{
    const Currency max = Currency::fromRaw(MaxRaw);
    const Currency min = Currency::fromRaw(MinRaw);
    const Currency tick = Currency::fromRaw(1);

    QVERIFY_THROWS_EXCEPTION(EOverflowError, max + tick);
    QVERIFY_THROWS_EXCEPTION(EOverflowError, min - tick);
    QVERIFY_THROWS_EXCEPTION(EOverflowError, min + (-tick));
    QVERIFY_THROWS_EXCEPTION(EOverflowError, -min);
    QVERIFY_THROWS_EXCEPTION(EOverflowError, min.abs());
    Currency sum = max;
    QVERIFY_THROWS_EXCEPTION(EOverflowError, sum += tick);
    QCOMPARE(sum.raw(), MaxRaw);

    QVERIFY_THROWS_EXCEPTION(EOverflowError, Currency::fromInt(MaxRaw / Currency::Scale + 1));
    QVERIFY_THROWS_EXCEPTION(EOverflowError, Currency::fromInt(MinRaw / Currency::Scale - 1));

    QVERIFY_THROWS_EXCEPTION(EOverflowError, Currency::fromDouble(1e15));
    QVERIFY_THROWS_EXCEPTION(EOverflowError, Currency::fromDouble(-1e15));
    QVERIFY_THROWS_EXCEPTION(EOverflowError, Currency::fromDouble(std::nan("")));
    QVERIFY_THROWS_EXCEPTION(EOverflowError, Currency::fromDouble(HUGE_VAL));

    const Currency billion = Currency::fromInt(1000000000);
    QVERIFY_THROWS_EXCEPTION(EOverflowError, billion.mulRound(billion));
    QVERIFY_THROWS_EXCEPTION(EOverflowError, max.mulRound(Currency::fromInt(2)));
    QVERIFY_THROWS_EXCEPTION(EOverflowError, billion.mulRound(1e10));
    QVERIFY_THROWS_EXCEPTION(EOverflowError, billion.divRound(1e-10));
    QVERIFY_THROWS_EXCEPTION(EOverflowError, billion.divRound(0.0));
    QVERIFY_THROWS_EXCEPTION(EOverflowError, billion.mulRound(std::nan("")));

    // The exact product is 2^63 - 0.5, which rounds to 2^63: one past the largest amount.
    QVERIFY_THROWS_EXCEPTION(EOverflowError, Currency::fromRaw(6148914691236517205).mulRound(1.5));

    try {
        (void)(max + tick);
        QFAIL("no overflow raised");
    } catch (const EOverflowError &e) {
        QCOMPARE(e.message(), QStringLiteral("Gleitkommaüberlauf"));
    }
}

void TestCurrency::resultsAtTheRangeLimitsStayExact()
{
    const Currency tick = Currency::fromRaw(1);
    QCOMPARE((Currency::fromRaw(MaxRaw - 1) + tick).raw(), MaxRaw);
    QCOMPARE((Currency::fromRaw(MinRaw + 1) - tick).raw(), MinRaw);
    QCOMPARE((-Currency::fromRaw(MaxRaw)).raw(), -MaxRaw);
    QCOMPARE(Currency::fromRaw(-MaxRaw).abs().raw(), MaxRaw);
    QCOMPARE(Currency::fromInt(MaxRaw / Currency::Scale).raw(), MaxRaw / Currency::Scale * Currency::Scale);
    QCOMPARE(Currency::fromInt(-3).raw(), qint64(-30000));
    // 2^63 - 1.5 rounds half to even onto 2^63 - 2.
    QCOMPARE(Currency::fromRaw(6148914691236517204).mulRound(1.5).raw(), MaxRaw - 1);
}

void TestCurrency::plainStringHasNoGroupingAndNoTrailingZeros_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << qint64(0) << QChar(u',') << "0";
    QTest::newRow("whole") << qint64(10000) << QChar(u',') << "1";
    QTest::newRow("trailing zeros dropped") << qint64(15000) << QChar(u',') << "1,5";
    QTest::newRow("four decimals") << qint64(12345) << QChar(u',') << "1,2345";
    QTest::newRow("negative below one") << qint64(-5) << QChar(u',') << "-0,0005";
    QTest::newRow("no grouping") << qint64(12345678910) << QChar(u',') << "1234567,891";
    QTest::newRow("point separator") << qint64(15000) << QChar(u'.') << "1.5";
    QTest::newRow("largest") << MaxRaw << QChar(u',') << "922337203685477,5807";
    QTest::newRow("smallest") << MinRaw << QChar(u',') << "-922337203685477,5808";
}

void TestCurrency::plainStringHasNoGroupingAndNoTrailingZeros()
{
    QFETCH(qint64, raw);
    QFETCH(QChar, separator);
    QFETCH(QString, text);

    QCOMPARE(Currency::fromRaw(raw).toPlainString(separator), text);
    // The plain form reads back to the same amount.
    const std::optional<Currency> back = Currency::parse(text, separator);
    QVERIFY(back.has_value());
    QCOMPARE(back->raw(), raw);
}

void TestCurrency::fixedRoundsHalfAwayFromZeroAndGroups_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QChar>("thousands");
    QTest::addColumn<QString>("text");

    const QChar none;
    const QChar point(u'.');
    QTest::newRow("below half") << qint64(12345) << 2 << none << "1,23";
    QTest::newRow("half away from zero") << qint64(12250) << 2 << none << "1,23";
    QTest::newRow("negative half away from zero") << qint64(-12250) << 2 << none << "-1,23";
    QTest::newRow("half cent up") << qint64(50) << 2 << none << "0,01";
    QTest::newRow("negative half cent") << qint64(-50) << 2 << none << "-0,01";
    QTest::newRow("negative rounding to zero has no sign") << qint64(-49) << 2 << none << "0,00";
    QTest::newRow("zero") << qint64(0) << 2 << none << "0,00";
    QTest::newRow("no decimals half") << qint64(25000) << 0 << none << "3";
    QTest::newRow("no decimals negative half") << qint64(-25000) << 0 << none << "-3";
    QTest::newRow("all four decimals") << qint64(12345) << 4 << none << "1,2345";
    QTest::newRow("padded beyond four") << qint64(12345) << 6 << none << "1,234500";
    QTest::newRow("carry into whole part") << qint64(999995) << 3 << none << "100,000";
    QTest::newRow("three digits no group") << qint64(1000000) << 2 << point << "100,00";
    QTest::newRow("thousand") << qint64(10000000) << 2 << point << "1.000,00";
    QTest::newRow("negative thousand") << qint64(-10000000) << 2 << point << "-1.000,00";
    QTest::newRow("millions") << qint64(12345678900) << 2 << point << "1.234.567,89";
    QTest::newRow("carry adds a group") << qint64(9999950) << 2 << point << "1.000,00";
    QTest::newRow("ungrouped when no separator") << qint64(12345678900) << 2 << none << "1234567,89";
    QTest::newRow("smallest grouped") << MinRaw << 2 << point << "-922.337.203.685.477,58";
    QTest::newRow("smallest rounded to whole") << MinRaw << 0 << none << "-922337203685478";
    QTest::newRow("largest rounded to whole") << MaxRaw << 0 << none << "922337203685478";
}

void TestCurrency::fixedRoundsHalfAwayFromZeroAndGroups()
{
    QFETCH(qint64, raw);
    QFETCH(int, decimals);
    QFETCH(QChar, thousands);
    QFETCH(QString, text);

    QCOMPARE(Currency::fromRaw(raw).toFixed(decimals, u',', thousands), text);
}

void TestCurrency::formatCurrFollowsPatternWithSettingsSeparators_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("english");
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("text");

    const QString betrag = QString::fromLatin1(BetragMuster);
    const QString anteile = QString::fromLatin1(AnteileMuster);
    QTest::newRow("amount") << betrag << false << qint64(12345678910) << "1.234.567,89";
    QTest::newRow("amount small") << betrag << false << qint64(5) << "0,00";
    QTest::newRow("amount negative") << betrag << false << qint64(-12345) << "-1,23";
    QTest::newRow("amount half cent") << betrag << false << qint64(-10050) << "-1,01";
    QTest::newRow("amount beyond pattern digits") << betrag << false << qint64(MaxRaw) << "922.337.203.685.477,58";
    QTest::newRow("shares") << anteile << false << qint64(123456) << "12,346";
    QTest::newRow("shares grouped") << anteile << false << qint64(12345670000) << "1.234.567,000";
    QTest::newRow("english separators") << betrag << true << qint64(12345678910) << "1,234,567.89";
    QTest::newRow("without grouping") << "0.00" << false << qint64(12345678910) << "1234567,89";
    QTest::newRow("whole number grouped") << "#,##0" << false << qint64(12345675000) << "1.234.568";
}

void TestCurrency::formatCurrFollowsPatternWithSettingsSeparators()
{
    QFETCH(QString, pattern);
    QFETCH(bool, english);
    QFETCH(qint64, raw);
    QFETCH(QString, text);

    TFormatSettings fs = TFormatSettings::german();
    if (english) {
        fs.DecimalSeparator = u'.';
        fs.ThousandSeparator = u',';
    }
    QCOMPARE(FormatCurr(pattern, Currency::fromRaw(raw), fs), text);
}

QTEST_GUILESS_MAIN(TestCurrency)
#include "tst_currency.moc"
