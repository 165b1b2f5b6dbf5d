#include "support/UiFixture.h"
#include "ui/VuskMainU.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

class TestMainWindow : public QObject
{
    Q_OBJECT

    UiFixture fixture;

    QStringList menuTitles(const TFormMain &form)
    {
        QStringList titles;
        for (QAction *action : form.menuBar()->actions()) {
            if (action->isVisible())
                titles << action->text();
        }
        return titles;
    }

private Q_SLOTS:
    void initTestCase() { UiFixture::initOnce(); }
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void captionAndMainMenus()
    {
        TFormMain form(*fixture.welt);
        QCOMPARE(form.windowTitle(), QStringLiteral(" Vusk V 1.4.0a"));
        QCOMPARE(menuTitles(form), (QStringList{"&Datei", "&Ansicht", "&Hilfe"}));
        auto *datei = form.findChild<QMenu *>(QStringLiteral("miDatei"));
        QVERIFY(datei);
        QStringList items;
        for (QAction *a : datei->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items, (QStringList{"Neu", "Ö&ffnen", "&Speichern", "Speichern &unter...", "&Drucken...", "-",
                                     "&Passwort ändern...", "-", "Buchungen &Einlesen...", "&Importieren...",
                                     "E&xportieren...", "-", "&Währungen...", "-", "&Beenden"}));
    }

    void betaSwitchShowsTheToolsMenu()
    {
        TFormMain form(*fixture.welt, {QStringLiteral("/beta")});
        QCOMPARE(menuTitles(form), (QStringList{"&Datei", "&Ansicht", "&Tools", "&Hilfe"}));
    }

    void quitClosesTheWindow()
    {
        TFormMain form(*fixture.welt);
        form.show();
        auto *beenden = form.findChild<QAction *>(QStringLiteral("miBeenden"));
        QVERIFY(beenden && beenden->isEnabled());
        QCOMPARE(beenden->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
        beenden->trigger();
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
