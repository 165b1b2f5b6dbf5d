#include "support/BuchungsSeiteTest.h"
#include "support/ImportTest.h"
#include "ui/buchungen/FilterFrameU.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

// "Import" on the booking page: a statement item becomes a booking through the editor, and only
// the save of that booking marks the item imported.
class TestBuchungsImport : public QObject
{
    Q_OBJECT

    BuchungsSeiteTest t;
    ImportTest i;
    TKonto *kasse = nullptr;

    TSwiftMT940ImportHandler &handler() { return t.form->importHandler(); }
    TSwiftMT940ImportWindow *fenster() { return handler().Window(); }
    TUmsatz *posten(int nr) { return fenster()->SwiftMT940File()->Umsatzliste()[size_t(nr)].get(); }
    bool importAngeboten() { return t.knopf("tbImport")->isVisible() && t.knopf("tbImport")->isEnabled(); }

    void importieren(QList<MessageBox::Answer> antworten = {})
    {
        MessageBox::setNextAnswers(antworten);
        MessageBox::clearShown();
        t.knopf("tbImport")->trigger();
    }

private Q_SLOTS:
    void initTestCase() { UiFixture::initOnce(); }

    // "Kasse" holds 10,00: the balance before the statement's first item.
    void init()
    {
        t.setUp();
        kasse = t.fixture.konto(QStringLiteral("Kasse"), t.fixture.welt->Waehrungen().Standard(), nullptr, {10});
        t.fixture.welt->Refresh();
        t.form->show();
        t.form->kontoBaum().ZeigeKonto(kasse);
        ImportTest::einlesen(*t.form, i.kleinerAuszug());
        QVERIFY(fenster());
    }
    void cleanup() { t.tearDown(); }

    void importIsOfferedWhileTheWindowShowsAnItem()
    {
        QVERIFY(importAngeboten());
        QVERIFY(t.seite().findChild<QAction *>(QStringLiteral("tbImportDivider"))->isVisible());
        t.zeige(QStringLiteral("Girokonto"));
        QVERIFY(importAngeboten());
        // Not into a securities account.
        auto *depot = new TKonto(ktDepot);
        depot->SetName(QStringLiteral("Depot"));
        depot->SetWaehrung(kasse->Waehrung());
        t.fixture.welt->KontoBaum().Root().Add(new TKontoBaumKonto(depot));
        t.fixture.welt->Kontos().Add(depot);
        t.fixture.welt->KontoBaum().Refresh();
        t.form->kontoBaum().ZeigeKonto(depot);
        QVERIFY(!t.knopf("tbImport")->isEnabled());
        t.form->kontoBaum().ZeigeKonto(kasse);
        fenster()->close();
        QVERIFY(!t.knopf("tbImport")->isVisible());
    }

    void savingBooksTheItemAndMovesOn()
    {
        importieren();
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(t.state(), bsNeu);
        const TBuchungWerte w = t.editor().Werte();
        QCOMPARE(w.Typ, TTypWahl::Eingang);
        QCOMPARE(w.Betrag, Currency::fromDouble(2.5));
        QCOMPARE(w.Datum, DateFromQDate(QDate(2026, 12, 1)));
        QCOMPARE(w.Empfaenger, QStringLiteral("Bäckerei Korn"));
        QVERIFY(!importAngeboten());
        // The whole statement waits for the booking being entered.
        QVERIFY(!fenster()->findChild<QPushButton *>(QStringLiteral("btAuszugUebernehmen"))->isEnabled());
        t.knopf("tbSpeichern")->trigger();
        QVERIFY(fenster()->findChild<QPushButton *>(QStringLiteral("btAuszugUebernehmen"))->isEnabled());
        QVERIFY(posten(0)->IsImported());
        QCOMPARE(fenster()->ActualItemNo(), 1);
        QCOMPARE(t.text("ctGesamt"), QStringLiteral("12,50"));

        importieren();
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(t.editor().Werte().Typ, TTypWahl::Ausgang);
        t.knopf("tbSpeichern")->trigger();
        QVERIFY(posten(1)->IsImported());
        QCOMPARE(fenster()->ActualItemNo(), 1);
        QCOMPARE(t.text("ctGesamt"), QStringLiteral("11,50"));
        QCOMPARE(t.modell().buchung(t.gewaehlt())->Empfaenger(), QStringLiteral("Stadtwerke"));
    }

    // clang-format off
    void balanceQuestionComparesTheUnfilteredBalance_data()
    {
        QTest::addColumn<double>("zusatz");
        QTest::addColumn<bool>("gefiltert");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("gefragt");
        QTest::addColumn<int>("state");
        QTest::newRow("balance fits") << 0.0 << false << int(MessageBox::Nein) << false << int(bsNeu);
        QTest::newRow("balance fits, filter hides all") << 0.0 << true << int(MessageBox::Nein) << false << int(bsNeu);
        QTest::newRow("differs, Nein") << 5.0 << false << int(MessageBox::Nein) << true << int(bsAnsehen);
        QTest::newRow("differs, Ja") << 5.0 << false << int(MessageBox::Ja) << true << int(bsNeu);
    }
    // clang-format on

    void balanceQuestionComparesTheUnfilteredBalance()
    {
        QFETCH(double, zusatz);
        QFETCH(bool, gefiltert);
        QFETCH(int, antwort);
        QFETCH(bool, gefragt);
        QFETCH(int, state);
        if (zusatz != 0)
            t.buche(kasse, QDate(2026, 1, 1), zusatz);
        if (gefiltert) {
            TFilterOptions o;
            o.DatumTyp = 1;
            o.Datum = 1;
            t.seite().filterFrame().SetFilterOptions(o);
            t.seite().SetFilterAktiv(true);
            QCOMPARE(t.modell().rowCount(), 0);
        }
        t.seite().BuchungenAktualisieren();
        importieren(gefragt ? QList<MessageBox::Answer>{MessageBox::Answer(antwort)} : QList<MessageBox::Answer>{});
        const QStringList frage{"Bestand des Kontos und der Saldo vor der Buchung\r\nder Import-Datei stimmen nicht "
                                "überein.\r\nDie Buchung trotzdem importieren?"};
        QCOMPARE(UiFixture::shownTexts(), gefragt ? frage : QStringList());
        QCOMPARE(int(t.state()), state);
        QCOMPARE(t.editor().UmsatzBeingImported(), state == bsNeu ? posten(0) : nullptr);
    }

    void decliningASecondImportLeavesNothingOpen()
    {
        posten(0)->SetIsImported(true);
        importieren({MessageBox::Nein});
        QCOMPARE(UiFixture::shownTexts(),
                 QStringList{"Datensatz wurde bereits importiert.\r\nSoll er wirklich erneut importiert werden?"});
        QCOMPARE(t.state(), bsAnsehen);
        QVERIFY(importAngeboten());
    }

    // Every way out of the import's booking but its save drops the item: a booking saved later
    // neither marks it nor moves the window.
    // clang-format off
    void leavingTheImportDropsTheItem_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Abbrechen") << "Abbrechen";
        QTest::newRow("page guard Nein") << "Seite";
        QTest::newRow("close question Nein") << "Schliessen";
        QTest::newRow("Neu") << "Neu";
        QTest::newRow("another statement") << "Einlesen";
    }
    // clang-format on

    void leavingTheImportDropsTheItem()
    {
        QFETCH(QString, weg);
        importieren();
        QCOMPARE(t.editor().UmsatzBeingImported(), posten(0));
        if (weg == QStringLiteral("Abbrechen")) {
            t.knopf("tbAbbrechen")->trigger();
        } else if (weg == QStringLiteral("Seite")) {
            MessageBox::setNextAnswers({MessageBox::Nein});
            t.form->seiten().setCurrentIndex(TKontoSeiten::Diagramm);
            t.form->seiten().setCurrentIndex(TKontoSeiten::KontoDaten);
        } else if (weg == QStringLiteral("Schliessen")) {
            t.fixture.welt->SetChanged(true);
            MessageBox::setNextAnswers({MessageBox::Nein, MessageBox::Abbrechen});
            QVERIFY(!t.form->close());
        } else if (weg == QStringLiteral("Neu")) {
            t.knopf("tbAbbrechen")->trigger();
            importieren();
            // While a booking is entered the file commands wait; the world is cleared after it.
            QVERIFY(!t.form->findChild<QAction *>(QStringLiteral("miDateiNeu"))->isEnabled());
            t.form->kontoBaum().Vergessen();
            QCOMPARE(t.editor().UmsatzBeingImported(), nullptr);
            QCOMPARE(t.state(), bsAnsehen);
            return;
        } else {
            ImportTest::einlesen(*t.form, i.kleinerAuszug());
            QCOMPARE(t.editor().UmsatzBeingImported(), nullptr);
            // The booking goes on as a plain one.
            QCOMPARE(t.state(), bsNeu);
            t.knopf("tbSpeichern")->trigger();
            QVERIFY(!posten(0)->IsImported());
            QCOMPARE(fenster()->ActualItemNo(), 0);
            return;
        }
        QCOMPARE(t.editor().UmsatzBeingImported(), nullptr);
        QCOMPARE(t.state(), bsAnsehen);
        t.knopf("tbNeu")->trigger();
        t.editor().WerteAnzeigen(BuchungsSeiteTest::werte(TTypWahl::Eingang, 2.5, QDate(2026, 12, 1)));
        t.knopf("tbSpeichern")->trigger();
        QCOMPARE(t.state(), bsAnsehen);
        QVERIFY(!posten(0)->IsImported());
        QCOMPARE(fenster()->ActualItemNo(), 0);
    }

    // A real statement from a bank, walked item by item through Import and Speichern.
    void realStatementWalksThrough()
    {
        const QString pfad = QStringLiteral(VUSK_REALWORLD_DATA "/mt940/hbci4java__test-mt940-001.sta");
        if (!QFile::exists(pfad))
            QSKIP("the folder of real bank files is not there");
        ImportTest::einlesen(*t.form, pfad);
        const TUmsatzliste &items = fenster()->SwiftMT940File()->Umsatzliste();
        QVERIFY(!items.empty());
        const int vorher = kasse->Count();
        Currency summe;
        int gebucht = 0;
        for (size_t nr = 0; nr < items.size(); ++nr) {
            QCOMPARE(fenster()->ActualItem(), items[nr].get());
            // Where the account does not hold the balance before the item, the question is answered Ja.
            importieren({MessageBox::Ja});
            QCOMPARE(t.state(), bsNeu);
            t.knopf("tbSpeichern")->trigger();
            if (items[nr]->Betrag().raw() == 0) {
                // An item of zero is refused as any zero amount; it stays open.
                QVERIFY(!items[nr]->IsImported());
                t.knopf("tbAbbrechen")->trigger();
                handler().ShowNextItem();
                continue;
            }
            QCOMPARE(t.state(), bsAnsehen);
            QVERIFY(items[nr]->IsImported());
            summe += items[nr]->Betrag();
            ++gebucht;
        }
        QCOMPARE(kasse->Count(), vorher + gebucht);
        QCOMPARE(kasse->Bestand(), Currency::fromInt(10) + summe);
    }
};

QTEST_MAIN(TestBuchungsImport)
#include "tst_buchungsimport.moc"
