#include "datafile/WeltU.h"
#include "ui/VuskMainU.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

class TestMainWindow : public QObject
{
    Q_OBJECT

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
    void captionAndMainMenus()
    {
        TWelt welt;
        TFormMain form;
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
        TWelt welt;
        TFormMain form(true);
        QCOMPARE(menuTitles(form), (QStringList{"&Datei", "&Ansicht", "&Tools", "&Hilfe"}));
    }

    void quitClosesTheWindow()
    {
        TWelt welt;
        TFormMain form;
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
