#include "core/CodePage.h"

#include <QTest>

class TestCodePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void defaultIsWindows1252();
    void germanTextRoundTrips();
    void bytesDecodeAsWindows1252_data();
    void bytesDecodeAsWindows1252();
    void changedSettingApplies();
};

void TestCodePage::cleanup()
{
    SetCodePageName(QStringLiteral("windows-1252"));
}

void TestCodePage::defaultIsWindows1252()
{
    QCOMPARE(CodePageName(), QStringLiteral("windows-1252"));
}

void TestCodePage::germanTextRoundTrips()
{
    const QString text = QStringLiteral("Äpfel €");
    const QByteArray bytes = EncodeCodePage(text);
    QCOMPARE(bytes, QByteArray("\xC4pfel \x80"));
    QCOMPARE(DecodeCodePage(bytes), text);
}

void TestCodePage::bytesDecodeAsWindows1252_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("euro") << QByteArray("\x80") << QStringLiteral("€");
    QTest::newRow("low double quote") << QByteArray("\x84") << QStringLiteral("„");
    QTest::newRow("en dash") << QByteArray("\x96") << QStringLiteral("–");
    QTest::newRow("umlauts and sharp s") << QByteArray("\xE4\xF6\xFC\xDF") << QStringLiteral("äöüß");
    QTest::newRow("ascii") << QByteArray("Miete 2018") << QStringLiteral("Miete 2018");
}

void TestCodePage::bytesDecodeAsWindows1252()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    QCOMPARE(DecodeCodePage(bytes), text);
    QCOMPARE(EncodeCodePage(text), bytes);
}

void TestCodePage::changedSettingApplies()
{
    SetCodePageName(QStringLiteral("ISO-8859-1"));
    QCOMPARE(DecodeCodePage(QByteArray("\x80")), QString(QChar(0x80)));
    QCOMPARE(DecodeCodePage(QByteArray("\xC4")), QStringLiteral("Ä"));
}

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
