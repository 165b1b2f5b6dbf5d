#include "core/Version.h"
#include "core/VuskError.h"

#include <QTest>

Q_DECLARE_METATYPE(TVersion)

namespace QTest {
template<>
char *toString(const TVersion &v)
{
    return qstrdup(QStringLiteral("%1,%2,%3,%4,%5,%6")
                       .arg(v.V1)
                       .arg(v.V2)
                       .arg(v.V3)
                       .arg(int(static_cast<unsigned char>(v.Update)))
                       .arg(v.Beta)
                       .arg(v.RC)
                       .toLatin1()
                       .constData());
}
} // namespace QTest

namespace {

TVersion version(int v1, int v2, int v3, char update = 0, int beta = 0, int rc = 0)
{
    return TVersion{uint8_t(v1), uint8_t(v2), uint8_t(v3), update, uint8_t(beta), uint8_t(rc)};
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

class TestVersion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void programVersionIs140a();

    void versionsNameBuildsText_data();
    void versionsNameBuildsText();
    void createVersionParsesText_data();
    void createVersionParsesText();
    void createVersionRejectsBadNumbers_data();
    void createVersionRejectsBadNumbers();
    void betaAndRcTogetherCannotBeReadBack();

    void compareVersions_data();
    void compareVersions();
};

void TestVersion::programVersionIs140a()
{
    QCOMPARE(ProgrammVersion, version(1, 4, 0, 'a'));
    QCOMPARE(VersionsName(ProgrammVersion), QStringLiteral("1.4.0a"));
}

void TestVersion::versionsNameBuildsText_data()
{
    QTest::addColumn<TVersion>("version");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readsBack");

    QTest::newRow("update letter") << version(1, 4, 0, 'a') << "1.4.0a" << true;
    QTest::newRow("plain") << version(1, 4, 1) << "1.4.1" << true;
    QTest::newRow("beta") << version(1, 3, 2, 0, 4) << "1.3.2 beta 4" << true;
    QTest::newRow("release candidate") << version(1, 4, 0, 0, 0, 1) << "1.4.0 RC1" << true;
    QTest::newRow("all zero") << version(0, 0, 0) << "0.0.0" << true;
    QTest::newRow("largest numbers") << version(255, 255, 255, 0, 255) << "255.255.255 beta 255" << true;
    QTest::newRow("letter and beta") << version(1, 4, 0, 'a', 2) << "1.4.0a beta 2" << false;
    QTest::newRow("beta and release candidate") << version(1, 4, 0, 0, 2, 3) << "1.4.0 beta 2 RC3" << false;
}

void TestVersion::versionsNameBuildsText()
{
    QFETCH(TVersion, version);
    QFETCH(QString, text);
    QFETCH(bool, readsBack);

    QCOMPARE(VersionsName(version), text);
    if (readsBack)
        QCOMPARE(CreateVersion(text), version);
    else
        QVERIFY_THROWS_EXCEPTION(EConvertError, CreateVersion(text));
}

void TestVersion::createVersionParsesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TVersion>("version");

    QTest::newRow("update letter") << "1.4.0a" << version(1, 4, 0, 'a');
    QTest::newRow("beta") << "1.3.2 beta 4" << version(1, 3, 2, 0, 4);
    QTest::newRow("release candidate") << "1.4.0 RC1" << version(1, 4, 0, 0, 0, 1);
    QTest::newRow("two-digit numbers") << "10.20.30" << version(10, 20, 30);
    QTest::newRow("letter after two digits") << "1.4.12b" << version(1, 4, 12, 'b');
    QTest::newRow("empty text") << "" << version(0, 0, 0);
    QTest::newRow("no point") << "14" << version(0, 0, 0);
    QTest::newRow("one point stops after first number") << "1.4" << version(1, 0, 0);
    QTest::newRow("matching is case-sensitive") << "1.4.0 Beta 2 rc3" << version(1, 4, 0);
    QTest::newRow("unknown remainder ignored") << "1.4.0 final" << version(1, 4, 0);
    QTest::newRow("release candidate after other text") << "1.4.0 pre-RC2" << version(1, 4, 0, 0, 0, 2);
}

void TestVersion::createVersionParsesText()
{
    QFETCH(QString, text);
    QFETCH(TVersion, version);

    QCOMPARE(CreateVersion(text), version);
    QCOMPARE(CreateVersionFromAnsiString(text.toLatin1()), version);
}

void TestVersion::createVersionRejectsBadNumbers_data()
{
    QTest::addColumn<QString>("text");

    // With a remainder the third piece must be a whole number.
    QTest::newRow("letter and beta") << "1.4.0a beta 2";
    QTest::newRow("letter and release candidate") << "1.4.0a RC1";
    QTest::newRow("number above 255") << "1.256.0";
    QTest::newRow("negative number") << "1.-1.0";
    QTest::newRow("first piece not a number") << "x.4.0";
    QTest::newRow("empty second piece") << "1..0";
    QTest::newRow("empty third piece") << "1.4.";
    QTest::newRow("two letters") << "1.4.0ab";
    QTest::newRow("beta without number") << "1.4.0 beta";
    QTest::newRow("beta above 255") << "1.4.0 beta 300";
    QTest::newRow("release candidate not a number") << "1.4.0 RCx";
}

void TestVersion::createVersionRejectsBadNumbers()
{
    QFETCH(QString, text);

    QVERIFY_THROWS_EXCEPTION(EConvertError, CreateVersion(text));
}

void TestVersion::betaAndRcTogetherCannotBeReadBack()
{
    const QString text = VersionsName(version(1, 4, 0, 0, 2, 3));
    try {
        CreateVersion(text);
        QFAIL("text was read back");
    } catch (const EConvertError &e) {
        // The beta number runs on into " RC3".
        QCOMPARE(e.message(), QStringLiteral("'2 RC3' ist kein gültiger Integerwert"));
    }
}

void TestVersion::compareVersions_data()
{
    QTest::addColumn<TVersion>("installed");
    QTest::addColumn<TVersion>("online");
    QTest::addColumn<int>("expected"); // sign: negative means online is newer

    const TVersion v140 = version(1, 4, 0);
    const TVersion v140a = version(1, 4, 0, 'a');
    QTest::newRow("same version") << v140a << v140a << 0;
    QTest::newRow("newer third number") << v140a << version(1, 4, 1) << -1;
    QTest::newRow("older third number") << version(1, 4, 1) << v140a << 1;
    QTest::newRow("newer first number") << version(1, 9, 9) << version(2, 0, 0) << -1;
    QTest::newRow("numbers compare as numbers") << version(1, 10, 0) << version(1, 9, 0) << 1;
    QTest::newRow("update letter counts above none") << v140 << v140a << -1;
    QTest::newRow("no letter below update letter") << v140a << v140 << 1;
    QTest::newRow("later update letter") << v140a << version(1, 4, 0, 'b') << -1;
    QTest::newRow("number beats letter") << version(1, 4, 0, 'z') << version(1, 4, 1) << -1;
    QTest::newRow("online beta is newer than release") << v140 << version(1, 4, 0, 0, 2) << -1;
    QTest::newRow("installed beta ignored against release") << version(1, 4, 0, 0, 2) << v140 << 0;
    QTest::newRow("installed release candidate ignored against release") << version(1, 4, 0, 0, 0, 2) << v140 << 0;
    QTest::newRow("installed release candidate beats online beta")
        << version(1, 4, 0, 0, 0, 1) << version(1, 4, 0, 0, 3) << 1;
    QTest::newRow("later beta") << version(1, 4, 0, 0, 2) << version(1, 4, 0, 0, 3) << -1;
    QTest::newRow("earlier beta") << version(1, 4, 0, 0, 3) << version(1, 4, 0, 0, 2) << 1;
    QTest::newRow("same beta") << version(1, 4, 0, 0, 3) << version(1, 4, 0, 0, 3) << 0;
    QTest::newRow("online release candidate is newer than release") << v140 << version(1, 4, 0, 0, 0, 1) << -1;
    QTest::newRow("later release candidate") << version(1, 4, 0, 0, 0, 1) << version(1, 4, 0, 0, 0, 2) << -1;
    QTest::newRow("earlier release candidate") << version(1, 4, 0, 0, 0, 2) << version(1, 4, 0, 0, 0, 1) << 1;
    QTest::newRow("numbers decide before online beta") << version(1, 3, 9) << version(1, 4, 0, 0, 2) << -1;
    QTest::newRow("numbers decide before online release candidate")
        << version(1, 4, 1) << version(1, 4, 0, 0, 0, 5) << 1;
    QTest::newRow("letter decides before online beta") << v140a << version(1, 4, 0, 0, 2) << 1;
}

void TestVersion::compareVersions()
{
    QFETCH(TVersion, installed);
    QFETCH(TVersion, online);
    QFETCH(int, expected);

    QCOMPARE(sign(CompareVersions(installed, online)), expected);
}

QTEST_GUILESS_MAIN(TestVersion)
#include "tst_version.moc"
