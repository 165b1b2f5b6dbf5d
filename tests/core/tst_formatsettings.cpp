#include "core/FormatSettings.h"

#include <QTest>

class TestFormatSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void regionalConventionsAreNumeric_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("shortDateFormat");
        QTest::addColumn<QChar>("dateSeparator");
        QTest::addColumn<QChar>("decimalSeparator");

        QTest::newRow("C") << QLocale::c() << "dd.MM.yyyy" << QChar(u'.') << QChar(u',');
        QTest::newRow("de_DE") << QLocale(QStringLiteral("de_DE")) << "dd.MM.yyyy" << QChar(u'.') << QChar(u',');
        QTest::newRow("en_US") << QLocale(QStringLiteral("en_US")) << "M/d/yyyy" << QChar(u'/') << QChar(u'.');
        QTest::newRow("fr_FR") << QLocale(QStringLiteral("fr_FR")) << "dd/MM/yyyy" << QChar(u'/') << QChar(u',');
        QTest::newRow("ja_JP") << QLocale(QStringLiteral("ja_JP")) << "yyyy/MM/dd" << QChar(u'/') << QChar(u'.');
    }

    void regionalConventionsAreNumeric()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, shortDateFormat);
        QFETCH(QChar, dateSeparator);
        QFETCH(QChar, decimalSeparator);

        const TFormatSettings fs = TFormatSettings::fromLocale(locale);
        QCOMPARE(fs.ShortDateFormat, shortDateFormat);
        QCOMPARE(fs.DateSeparator, dateSeparator);
        QCOMPARE(fs.DecimalSeparator, decimalSeparator);
    }

    // The C locale's short date has a month name; it falls back to the German conventions whole.
    void cLocaleGivesGermanConventions()
    {
        QCOMPARE(TFormatSettings::fromLocale(QLocale::c()), TFormatSettings::german());
        if (QLocale::system().language() != QLocale::C)
            QSKIP("the system locale is not C");
        QCOMPARE(FormatSettings(), TFormatSettings::german());
    }
};

QTEST_GUILESS_MAIN(TestFormatSettings)
#include "tst_formatsettings.moc"
