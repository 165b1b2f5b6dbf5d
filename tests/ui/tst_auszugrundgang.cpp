#include "exchange/ImportSwiftMT940BookingU.h"
#include "model/KontoU.h"
#include "support/UiFixture.h"
#include "ui/mt940/SwiftMT940ImportHandlerU.h"
#include "ui/mt940/SwiftMT940ImportWindowU.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// Tried as a new user would: the example household's statement read in the import window and
// taken over in one step, then the balance check.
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
        TKonto *giro = fixture.welt->Kontos().Find(QStringLiteral("Girokonto"), false);
        QVERIFY(giro);
        const int vorher = giro->Count();
        QWidget hauptfenster;
        TSwiftMT940ImportHandler handler(*fixture.welt, &hauptfenster);
        handler.SetKonto(giro);
        handler.Import(QStringLiteral(VUSK_SOURCE_DIR "/beispiele/Kontoauszug.sta"));
        handler.ShowData({});
        TSwiftMT940ImportWindow *fenster = handler.Window();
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
            dialog->reject();
        });
        QTest::mouseClick(fenster->findChild<QPushButton *>(QStringLiteral("btAuszugUebernehmen")), Qt::LeftButton);

        QCOMPARE(zustaende, (QStringList{"bereits gebucht", "bereits gebucht", "bereits gebucht", "bereits gebucht",
                                         "neu", "neu", "neu", "neu", "neu"}));
        QCOMPARE(ergebnis, QStringLiteral("5 Buchungen übernommen.\nDer Bestand stimmt mit dem Kontoauszug überein."));
        QCOMPARE(giro->Count(), vorher + 5);
        QVERIFY(fixture.welt->Changed());
        // The window knows the items are taken over: none is left to import one by one.
        int offen = 0;
        for (int i = 0; i < int(handler.SwiftMT940File().Umsatzliste().size()); ++i)
            offen += fenster->IstGebucht(i) || handler.SwiftMT940File().Umsatzliste()[size_t(i)]->IsImported() ? 0 : 1;
        QCOMPARE(offen, 0);
        QVERIFY(!fenster->findChild<QPushButton *>(QStringLiteral("btNaechsteNeue"))->isEnabled());
    }
};

QTEST_MAIN(TestAuszugRundgang)
#include "tst_auszugrundgang.moc"
