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
        QCOMPARE(menuTitles(form), (QStringList{"&Datei", "&Ansicht", "E&xtras", "&Hilfe"}));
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
        QCOMPARE(menuTitles(form), (QStringList{"&Datei", "&Ansicht", "E&xtras", "&Tools", "&Hilfe"}));
    }

    // clang-format off
    void menuCommandsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("titel");
        QTest::newRow("info") << "miInfo" << "TFormInfo" << "";
        QTest::newRow("currencies") << "mWaehrungen" << "TFormEinstellungen" << "Währungen";
        QTest::newRow("export") << "miExportieren" << "TExportForm" << "";
        QTest::newRow("print") << "miDrucken" << "TPrintDialogForm" << " Drucken";
        QTest::newRow("consistency") << "miKonsistenzPruefung" << "TFormPruefung" << " Konsistenzprüfung";
    }
    // clang-format on

    void menuCommandsOpenTheirWindows()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, fenster);
        QFETCH(QString, titel);
        TFormMain form(*fixture.welt, {QStringLiteral("/BETA")});
        QString gesehen;
        QString gesehenerTitel;
        UiFixture::whenModal([&](QDialog *dialog) {
            gesehen = dialog->objectName();
            gesehenerTitel = dialog->windowTitle();
            dialog->reject();
        });
        auto *action = form.findChild<QAction *>(befehl);
        QVERIFY(action && action->isEnabled());
        action->trigger();
        QCOMPARE(gesehen, fenster);
        if (!titel.isEmpty())
            QCOMPARE(gesehenerTitel, titel);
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
