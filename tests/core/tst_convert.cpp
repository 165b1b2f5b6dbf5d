#include "core/Convert.h"
#include "core/VuskError.h"

#include <QTest>

class TestConvert : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void strToIntReadsIntegers_data();
    void strToIntReadsIntegers();
    void strToIntRejectsWithGermanMessage_data();
    void strToIntRejectsWithGermanMessage();
    void strToFloatReadsWithDecimalSeparator_data();
    void strToFloatReadsWithDecimalSeparator();
    void strToFloatRejectsWithGermanMessage_data();
    void strToFloatRejectsWithGermanMessage();
};

void TestConvert::strToIntReadsIntegers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("positive") << "42" << 42;
    QTest::newRow("negative") << "-42" << -42;
    QTest::newRow("plus sign") << "+42" << 42;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("leading blanks") << "  42" << 42;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
    QTest::newRow("hex with dollar") << "$1F" << 31;
    QTest::newRow("hex with 0x") << "0x1f" << 31;
    QTest::newRow("negative hex") << "-$10" << -16;
}

void TestConvert::strToIntReadsIntegers()
{
    QFETCH(QString, text);
    QFETCH(int, value);

    QCOMPARE(StrToInt(text), value);
    QCOMPARE(TryStrToInt(text), std::optional<int>(value));
}

void TestConvert::strToIntRejectsWithGermanMessage_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("blank") << " ";
    QTest::newRow("sign only") << "-";
    QTest::newRow("trailing blank") << "42 ";
    QTest::newRow("inner blank") << "4 2";
    QTest::newRow("letters") << "abc";
    QTest::newRow("digit and letter") << "1a";
    QTest::newRow("decimal comma") << "1,5";
    QTest::newRow("grouped") << "1.000";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("one above largest") << "2147483648";
    QTest::newRow("one below smallest") << "-2147483649";
    QTest::newRow("far too large") << "99999999999999999999";
    QTest::newRow("hex prefix only") << "$";
    QTest::newRow("hex digit in decimal") << "1F";
    QTest::newRow("fullwidth digit") << QStringLiteral("\uFF11");
}

void TestConvert::strToIntRejectsWithGermanMessage()
{
    QFETCH(QString, text);

    QVERIFY(!TryStrToInt(text).has_value());
    try {
        StrToInt(text);
        QFAIL("no conversion error raised");
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(), QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    }
}

void TestConvert::strToFloatReadsWithDecimalSeparator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<double>("value");

    const QChar comma(u',');
    QTest::newRow("comma") << "1,5" << comma << 1.5;
    QTest::newRow("negative") << "-0,25" << comma << -0.25;
    QTest::newRow("plus sign") << "+2" << comma << 2.0;
    QTest::newRow("whole") << "12" << comma << 12.0;
    QTest::newRow("no whole digits") << ",5" << comma << 0.5;
    QTest::newRow("blanks around") << "  3,75  " << comma << 3.75;
    QTest::newRow("exponent") << "1e3" << comma << 1000.0;
    QTest::newRow("decimals and negative exponent") << "1,5E-2" << comma << 0.015;
    QTest::newRow("point separator") << "1.5" << QChar(u'.') << 1.5;
}

void TestConvert::strToFloatReadsWithDecimalSeparator()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(double, value);

    QCOMPARE(StrToFloat(text, separator), value);
}

void TestConvert::strToFloatRejectsWithGermanMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");

    const QChar comma(u',');
    QTest::newRow("point with comma settings") << "1.5" << comma;
    QTest::newRow("comma with point settings") << "1,5" << QChar(u'.');
    QTest::newRow("thousands separator") << "1.234,5" << comma;
    QTest::newRow("two separators") << "1,5,0" << comma;
    QTest::newRow("empty") << "" << comma;
    QTest::newRow("blanks") << "   " << comma;
    QTest::newRow("sign only") << "-" << comma;
    QTest::newRow("double sign") << "--1" << comma;
    QTest::newRow("exponent only") << "e5" << comma;
    QTest::newRow("exponent without digits") << "1e" << comma;
    QTest::newRow("out of range") << "1e400" << comma;
    QTest::newRow("currency sign") << QStringLiteral("1,5 €") << comma;
    QTest::newRow("inner blank") << "1 5" << comma;
    QTest::newRow("not a number") << "nan" << comma;
    QTest::newRow("infinity") << "inf" << comma;
}

void TestConvert::strToFloatRejectsWithGermanMessage()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);

    QVERIFY(!TryStrToFloat(text, separator).has_value());
    try {
        StrToFloat(text, separator);
        QFAIL("no conversion error raised");
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(), QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
    }
}

QTEST_GUILESS_MAIN(TestConvert)
#include "tst_convert.moc"
