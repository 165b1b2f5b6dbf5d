#include "support/UiFixture.h"
#include "ui/VuskMainU.h"

#include <QAction>
#include <QTest>

// The main window's commands that open the category editor, the payee window and the version check.
class TestExtrasBefehle : public QObject
{
    Q_OBJECT

    UiFixture fixture;

private Q_SLOTS:
    void initTestCase() { UiFixture::initOnce(); }
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    // clang-format off
    void commandOpensItsWindowModally_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("fenster");
        QTest::newRow("categories") << "miCategories" << "KategorienForm";
        QTest::newRow("payees") << "miSender" << "EmpfaengerForm";
        QTest::newRow("assignment rules") << "miZuordnungsregeln" << "ZuordnungsRegelnForm";
        QTest::newRow("version check") << "miVersionPruefen" << "FormVersion";
    }
    // clang-format on

    void commandOpensItsWindowModally()
    {
        QFETCH(QString, action);
        QFETCH(QString, fenster);
        TFormMain form(*fixture.welt, {QStringLiteral("/BETA")});
        auto *befehl = form.findChild<QAction *>(action);
        QVERIFY(befehl);
        QVERIFY(befehl->isEnabled());
        QString gesehen;
        UiFixture::whenModal([&](QDialog *dialog) {
            gesehen = dialog->objectName();
            dialog->reject();
        });
        befehl->trigger();
        QCOMPARE(gesehen, fenster);
    }
};

QTEST_MAIN(TestExtrasBefehle)
#include "tst_extrasbefehle.moc"
