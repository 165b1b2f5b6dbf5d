#include "support/UiFixture.h"
#include "ui/VuskMainU.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

// Start-up and shut-down of the main window: last file, command line, start window, placement.
class TestStart : public QObject
{
    Q_OBJECT

    UiFixture fixture;
    QTemporaryDir dir;

    QString gespeichert(const QString &name)
    {
        fixture.beispielWelt();
        const QString datei = dir.filePath(name);
        fixture.welt->Save(datei, ffCompressed);
        fixture.welt->Clear();
        return datei;
    }

    // Answers the start window with a choice and records the text it showed.
    static void startfensterWaehlt(int wahl, QString *text)
    {
        UiFixture::whenModal([wahl, text](QDialog *dialog) {
            *text = dialog->findChild<QLabel *>(QStringLiteral("lInfoText"))->text();
            dialog->findChildren<QRadioButton *>().at(wahl)->setChecked(true);
            dialog->findChild<QPushButton *>(QStringLiteral("btOk"))->click();
        });
    }

    QSettings &registry() { return fixture.welt->Registry(); }

private Q_SLOTS:
    void initTestCase() { UiFixture::initOnce(); }
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    // clang-format off
    void startWindowWhenNoFileCanBeOpened_data()
    {
        QTest::addColumn<QString>("letzteDatei");
        QTest::addColumn<QString>("text");
        QTest::newRow("no file known") << QString() << "Es wurde noch keine Datei mit Daten geöffnet.";
        QTest::newRow("last file missing") << "fehlt.vusk" << "Die zuletzt geöffnete Datei wurde nicht gefunden.";
    }
    // clang-format on

    void startWindowWhenNoFileCanBeOpened()
    {
        QFETCH(QString, letzteDatei);
        QFETCH(QString, text);
        if (!letzteDatei.isEmpty())
            registry().setValue(QStringLiteral("LetzteDatei"), dir.filePath(letzteDatei));
        fixture.beispielWelt();
        TFormMain form(*fixture.welt);
        QSignalSpy gestartet(&form, &TFormMain::gestartet);
        QString gezeigt;
        startfensterWaehlt(0, &gezeigt);
        form.FormActivate();
        QCOMPARE(gezeigt, text);
        QVERIFY(form.FileName().isEmpty());
        QCOMPARE(form.windowTitle(), QStringLiteral(" Vusk V 1.4.0a"));
        QCOMPARE(fixture.welt->Kontos().Count(), 0);
        QCOMPARE(gestartet.count(), 1);
        form.FormActivate();
        QCOMPARE(gestartet.count(), 1);
    }

    void startWindowChoosesAFileOrEnds()
    {
        const QString datei = gespeichert(QStringLiteral("gewaehlt.vusk"));
        {
            TFormMain form(*fixture.welt);
            QString gezeigt;
            startfensterWaehlt(1, &gezeigt);
            FileDialog::setNextFileNames({datei});
            form.FormActivate();
            QCOMPARE(form.FileName(), datei);
            QCOMPARE(fixture.welt->Kontos().Count(), 3);
        }
        registry().remove(QStringLiteral("LetzteDatei"));
        TFormMain form(*fixture.welt);
        form.show();
        fixture.welt->Kontos().SetChanged(true);
        QString gezeigt;
        startfensterWaehlt(2, &gezeigt);
        form.FormActivate();
        QVERIFY(!form.isVisible());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void lastFileIsLoadedWithoutAsking()
    {
        const QString datei = gespeichert(QStringLiteral("zuletzt.vusk"));
        registry().setValue(QStringLiteral("LetzteDatei"), datei);
        TFormMain form(*fixture.welt);
        // Read on another thread while the window is built, until the window takes it over.
        QCOMPARE(form.statusBar()->currentMessage(), QStringLiteral("Datei wird geladen …"));
        form.FormActivate();
        QVERIFY(form.statusBar()->currentMessage().isEmpty());
        QCOMPARE(form.FileName(), datei);
        QCOMPARE(form.windowTitle(), QStringLiteral(" Vusk V 1.4.0a - [%1]").arg(datei));
        QCOMPARE(fixture.welt->Kontos().Count(), 3);
    }

    // clang-format off
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("geladen");
        QTest::addColumn<bool>("tools");
        QTest::newRow("datei overrides the last file") << QStringList{"/DATEI", "anders.vusk"} << "anders.vusk" << false;
        QTest::newRow("switches in lower case") << QStringList{"/beta", "/datei", "anders.vusk"} << "anders.vusk" << true;
        QTest::newRow("datei as last argument") << QStringList{"/DATEI"} << "zuletzt.vusk" << false;
        QTest::newRow("bare name is skipped") << QStringList{"anders.vusk"} << "zuletzt.vusk" << false;
    }
    // clang-format on

    void commandLine()
    {
        QFETCH(QStringList, argumente);
        QFETCH(QString, geladen);
        QFETCH(bool, tools);
        const QString zuletzt = gespeichert(QStringLiteral("zuletzt.vusk"));
        gespeichert(QStringLiteral("anders.vusk"));
        registry().setValue(QStringLiteral("LetzteDatei"), zuletzt);
        // A relative name is taken from the working folder and made absolute.
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(dir.path());
        TFormMain form(*fixture.welt, argumente);
        QDir::setCurrent(vorher);
        form.FormActivate();
        QCOMPARE(form.FileName(), dir.filePath(geladen));
        QCOMPARE(form.findChild<QMenu *>(QStringLiteral("miTools"))->menuAction()->isVisible(), tools);
    }

    void placementRoundTrip()
    {
        {
            TFormMain form(*fixture.welt);
            form.setGeometry(30, 40, 600, 420);
        }
        QCOMPARE(registry().value(QStringLiteral("FensterPosX")).toInt(), 30);
        QCOMPARE(registry().value(QStringLiteral("FensterPosY")).toInt(), 40);
        QCOMPARE(registry().value(QStringLiteral("FensterBreite")).toInt(), 600);
        QCOMPARE(registry().value(QStringLiteral("FensterHoehe")).toInt(), 420);
        QCOMPARE(registry().value(QStringLiteral("FensterStatus")).toInt(), 0);
        TFormMain form(*fixture.welt);
        QCOMPARE(form.geometry(), QRect(30, 40, 600, 420));
    }

    // clang-format off
    void placementIsClampedAndNeverMinimised_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("maximiert");
        QTest::newRow("minimised") << 1 << false;
        QTest::newRow("maximised") << 2 << true;
    }
    // clang-format on

    void placementIsClampedAndNeverMinimised()
    {
        QFETCH(int, status);
        QFETCH(bool, maximiert);
        registry().setValue(QStringLiteral("FensterPosX"), 50000);
        registry().setValue(QStringLiteral("FensterPosY"), -50000);
        registry().setValue(QStringLiteral("FensterBreite"), 500);
        registry().setValue(QStringLiteral("FensterHoehe"), 400);
        registry().setValue(QStringLiteral("FensterStatus"), status);
        TFormMain form(*fixture.welt);
        QVERIFY(!form.isMinimized());
        QCOMPARE(form.isMaximized(), maximiert);
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(frei.contains(form.normalGeometry().topLeft()));
    }

    void missingSettingsKeepTheDesignSize()
    {
        TFormMain form(*fixture.welt);
        QCOMPARE(form.size(), QSize(917, 663));
    }
};

QTEST_MAIN(TestStart)
#include "tst_start.moc"
