#include "exchange/ImportSwiftMT940BookingU.h"
#include "model/KontoU.h"
#include "support/ImportTest.h"
#include "support/UiFixture.h"
#include "ui/KontoSeiten.h"
#include "ui/VuskMainU.h"
#include "ui/buchungen/BuchungenModell.h"
#include "ui/buchungen/BuchungsSeite.h"
#include "ui/kontobaum/KontoBaumPanel.h"
#include "ui/mt940/SwiftMT940ImportHandlerU.h"
#include "ui/mt940/SwiftMT940ImportWindowU.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Tried as a new user would: the example household open in the main window, its statement read
// with "Buchungen Einlesen...", taken over in one step, then the balance check.
class TestAuszugRundgang : public QObject
{
    Q_OBJECT

    UiFixture fixture;

private Q_SLOTS:
    void initTestCase() { UiFixture::initOnce(); }
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void theExampleStatementInOneStep()
    {
        QVERIFY(fixture.welt->Load(QStringLiteral(VUSK_SOURCE_DIR "/beispiele/Haushalt-xml.vusk")));
        TFormMain form(*fixture.welt);
        form.resize(917, 663);
        form.show();
        TKonto *giro = fixture.welt->Kontos().Find(QStringLiteral("Girokonto"), false);
        form.kontoBaum().ZeigeKonto(giro);
        const TBuchungenModell &liste = form.seiten().kontoDaten().modell();
        const int vorher = liste.rowCount();
        ImportTest::einlesen(form, QStringLiteral(VUSK_SOURCE_DIR "/beispiele/Kontoauszug.sta"));
        TSwiftMT940ImportWindow *fenster = form.importHandler().Window();
        QVERIFY(fenster);
        QVERIFY(QTest::qWaitForWindowExposed(fenster));
        QVERIFY(fenster->grab().save(QDir::temp().filePath(QStringLiteral("vusk-auszug/importfenster.png"))));

        QStringList zustaende;
        QString ergebnis;
        UiFixture::whenModal([&](QDialog *dialog) {
            auto *tabelle = dialog->findChild<QTableView *>(QStringLiteral("tvZeilen"));
            for (int z = 0; z < tabelle->model()->rowCount(); ++z)
                zustaende << tabelle->model()->index(z, 9).data().toString();
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btBuchen")), Qt::LeftButton);
            ergebnis = dialog->findChild<QLabel *>(QStringLiteral("lErgebnis"))->text();
            dialog->grab().save(QDir::temp().filePath(QStringLiteral("vusk-auszug/beispielauszug.png")));
            dialog->reject();
        });
        QTest::mouseClick(fenster->findChild<QPushButton *>(QStringLiteral("btAuszugUebernehmen")), Qt::LeftButton);

        QCOMPARE(zustaende, (QStringList{"bereits gebucht", "bereits gebucht", "bereits gebucht", "bereits gebucht",
                                         "neu", "neu", "neu", "neu", "neu"}));
        QCOMPARE(ergebnis, QStringLiteral("5 Buchungen übernommen.\nDer Bestand stimmt mit dem Kontoauszug überein."));
        // The booking list shows them at once; the window has nothing left to import one by one.
        QCOMPARE(liste.rowCount(), vorher + 5);
        QVERIFY(fixture.welt->Changed());
        QVERIFY(!fenster->findChild<QPushButton *>(QStringLiteral("btNaechsteNeue"))->isEnabled());
    }
};

QTEST_MAIN(TestAuszugRundgang)
#include "tst_auszugrundgang.moc"
