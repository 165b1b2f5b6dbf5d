/*
 * Drives the statement import through a TFormMain built on the fixture's world. The file dialog is
 * stubbed with FileDialog::setNextFileNames, ImportTest::einlesen feeds a path in, and the results
 * are read back from the form's importHandler() window and from the recorded MessageBox calls.
 * UiFixture sets up the world before each test and tears it down after. ImportTest keeps the
 * folder where datei() writes statement files and returns their paths. A reading error must leave
 * an already open window and its current item as they were, and real bank files come from a
 * build-time folder.
 */
#include "exchange/ImportSwiftMT940BookingU.h"
#include "model/KontoU.h"
#include "support/ImportTest.h"
#include "support/UiFixture.h"
#include "ui/VuskMainU.h"
#include "ui/mt940/SwiftMT940ImportHandlerU.h"
#include "ui/mt940/SwiftMT940ImportWindowU.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTest>

// "Buchungen Einlesen..." of the main window: choosing a statement file, reading errors, real
// bank files walked item by item, and the example statement against the example household.
class TestMt940Einlesen : public QObject
{
    Q_OBJECT

    UiFixture fixture;
    // Files written here keep their path for the whole test, so a later call can read the same
    // file again without rewriting it, as readingErrorShowsTheReadersMessage does with falsch.sta.
    ImportTest dateien;

    // An empty name yields the folder itself, which the data function uses to check that the
    // folder exists.
    static QString realworld(const QString &name) { return QStringLiteral(VUSK_REALWORLD_DATA "/") + name; }

    // Reads the amount edit by its object name; the window shows amounts with a comma and two
    // decimals, signed for debits, e.g. "-4,00".
    static QString betrag(TSwiftMT940ImportWindow *fenster)
    {
        return fenster->findChild<QLineEdit *>(QStringLiteral("edBetrag"))->text();
    }

private Q_SLOTS:
    void initTestCase() { UiFixture::initOnce(); }
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void commandOpensTheWindowOnTheChosenFile()
    {
        TFormMain form(*fixture.welt);
        auto *befehl = form.findChild<QAction *>(QStringLiteral("miImportData"));
        QCOMPARE(befehl->text(), QStringLiteral("Buchungen &Einlesen..."));
        QVERIFY(befehl->isEnabled());
        // No next file names means the dialog returns no choice, so the trigger only records the
        // caption and the filters and opens nothing; the null Window() below confirms this.
        FileDialog::setNextFileNames({});
        befehl->trigger();
        QCOMPARE(FileDialog::shownCaptions(), QList<QString>{"Datei zum Import wählen"});
        // Banks name their statements in either case; camt comes as XML or as a ZIP of them, the
        // account's turnover also as a CSV export.
        QCOMPARE(FileDialog::shownFilters().first().split(QStringLiteral(";;")),
                 (QStringList{"Swift MT-940 Datei (*.txt *.sta *.mt940 *.940 *.TXT *.STA *.MT940)",
                              "camt-Dateien (*.xml *.zip)", "CSV-Umsätze (*.csv *.txt)", "Alle Dateien (*)"}));
        QCOMPARE(form.importHandler().Window(), nullptr);

        // Opening balance 10,00 and one credit of 2,50; the window opens on that item, so edBetrag
        // shows "2,50".
        ImportTest::einlesen(form, dateien.datei(QStringLiteral("a.sta"),
                                                 ":20:A\r\n:60F:C261201EUR10,00\r\n"
                                                 ":61:2612011201CR2,50NTRFX\r\n:86:166?00GUTSCHRIFT\r\n-\r\n"));
        TSwiftMT940ImportWindow *fenster = form.importHandler().Window();
        QVERIFY(fenster);
        QVERIFY(fenster->isVisible());
        QCOMPARE(fenster->parentWidget(), &form);
        QCOMPARE(betrag(fenster), QStringLiteral("2,50"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // clang-format off
    void readingErrorShowsTheReadersMessage_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("meldung");
        // The "bad mark" row carries X where the :61: line expects its debit/credit mark, and the
        // reader's message names the mark it refused.
        QTest::newRow("no statement") << QByteArray("Kontostand am 01.12.: 10,00 EUR\r\n") << "Die Datei enthält keinen Kontoauszug im MT940-Format.";
        QTest::newRow("bad mark") << QByteArray(":20:A\r\n:61:2612011201XR2,50NTRFX\r\n:86:166\r\n-\r\n") << "Kennung X nicht erlaubt";
    }
    // clang-format on

    void readingErrorShowsTheReadersMessage()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, meldung);
        TFormMain form(*fixture.welt);
        // Each row reads its file once, and the result must be exactly one error box and no
        // window.
        ImportTest::einlesen(form, dateien.datei(QStringLiteral("falsch.sta"), inhalt));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Error);
        QVERIFY2(MessageBox::shown().first().text.contains(meldung), qPrintable(MessageBox::shown().first().text));
        QCOMPARE(form.importHandler().Window(), nullptr);

        // An open window keeps its statement.
        ImportTest::einlesen(form, dateien.datei(QStringLiteral("gut.sta"),
                                                 ":20:A\r\n:60F:C261201EUR10,00\r\n"
                                                 ":61:2612011201DR4,00NTRFX\r\n:86:106?00KARTE\r\n-\r\n"));
        TSwiftMT940ImportWindow *fenster = form.importHandler().Window();
        // The item is kept before the bad file is read again, and the box list is cleared so that
        // the count below sees only the second failure.
        TUmsatz *item = fenster->ActualItem();
        MessageBox::clearShown();
        // Reads falsch.sta again from the folder, unchanged from the data row.
        ImportTest::einlesen(form, dateien.dir.filePath(QStringLiteral("falsch.sta")));
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(fenster->isVisible());
        QCOMPARE(fenster->ActualItem(), item);
        QCOMPARE(betrag(fenster), QStringLiteral("-4,00"));
    }

    void exampleStatementMarksWhatTheHouseholdBookedAlready()
    {
        QVERIFY(fixture.welt->Load(QStringLiteral(VUSK_SOURCE_DIR "/beispiele/Haushalt.vusk")));
        TFormMain form(*fixture.welt);
        TKonto *giro = fixture.welt->Kontos().Find(QStringLiteral("Girokonto"), false);
        QVERIFY(giro);
        // The account is set before reading, so IstGebucht compares the statement's items with
        // Girokonto's bookings.
        form.importHandler().SetKonto(giro);
        ImportTest::einlesen(form, QStringLiteral(VUSK_SOURCE_DIR "/beispiele/Kontoauszug.sta"));
        TSwiftMT940ImportWindow *fenster = form.importHandler().Window();
        QVERIFY(fenster);
        QCOMPARE(fenster->SwiftMT940File()->Umsatzliste().size(), size_t(9));
        // Four items of the last days of 2024 stand in the account; January is new.
        for (int i = 0; i < 9; ++i)
            QCOMPARE(fenster->IstGebucht(i), i < 4);
        // Starting on item 0, the button skips the booked items 0 to 3 and lands on index 4.
        fenster->findChild<QPushButton *>(QStringLiteral("btNaechsteNeue"))->click();
        QCOMPARE(fenster->ActualItemNo(), 4);
        QCOMPARE(fenster->SenderEmpfaengerName(), QStringLiteral("Hausverwaltung Schneider & Partner"));
        // The statement's balance before that item is the account's balance at its end.
        const TUmsatz *miete = fenster->ActualItem();
        // Saldo is the balance after the item, so subtracting its amount gives the balance just
        // before it.
        QCOMPARE(miete->Saldo() - miete->Betrag(), giro->Bestand());
        // Another account in the tree has none of these bookings.
        form.importHandler().SetKonto(fixture.welt->Kontos().Find(QStringLiteral("Sparbuch"), false));
        // Changing the account re-evaluates the marks on the window that is already open, without
        // reading again.
        QVERIFY(!fenster->IstGebucht(0));
    }

    // clang-format off
    void realStatementsReadOrSayWhyNot_data()
    {
        QTest::addColumn<QString>("pfad");
        // QSKIP in a data function skips every row of realStatementsReadOrSayWhyNot.
        if (!QDir(realworld(QString())).exists())
            QSKIP("the folder of real bank files is not there");
        for (const char *ordner : {"mt940", "camt"}) {
            const QDir d(realworld(QLatin1String(ordner)));
            // One row per file from the mt940 and camt subfolders, sorted by name and named after
            // the file.
            for (const QString &name : d.entryList(QDir::Files, QDir::Name))
                QTest::newRow(qPrintable(name)) << d.filePath(name);
        }
    }
    // clang-format on

    void realStatementsReadOrSayWhyNot()
    {
        QFETCH(QString, pfad);
        TFormMain form(*fixture.welt);
        ImportTest::einlesen(form, pfad);
        TSwiftMT940ImportWindow *fenster = form.importHandler().Window();
        // Both outcomes pass; a refused file must produce exactly one non-empty message and no
        // window.
        if (!fenster) {
            // A file the readers refuse ends in one message.
            QCOMPARE(MessageBox::shown().size(), 1);
            QVERIFY(!MessageBox::shown().first().text.isEmpty());
            return;
        }
        QVERIFY(MessageBox::shown().isEmpty());
        const TUmsatzliste &items = fenster->SwiftMT940File()->Umsatzliste();
        // Walk to the end as the import does, item by item.
        for (size_t i = 0; i < items.size(); ++i) {
            QCOMPARE(fenster->ActualItem(), items[i].get());
            // toFixed(2, u',') produces the same text the window shows, e.g. 1234.5 becomes
            // "1234,50".
            QCOMPARE(betrag(fenster), items[i]->Betrag().toFixed(2, u','));
            // Each item is marked imported before stepping on; on the last item ShowNextItem stays
            // put, so the loop ends there.
            items[i]->SetIsImported(true);
            form.importHandler().ShowNextItem();
        }
        // With an empty statement nothing is current, so the window holds a null item.
        QCOMPARE(fenster->ActualItem(), items.empty() ? nullptr : items.back().get());
        // Every item is imported and the window sits on the last one, so neither "next" button may
        // stay enabled.
        QVERIFY(!fenster->findChild<QPushButton *>(QStringLiteral("btNext"))->isEnabled());
        QVERIFY(!fenster->findChild<QPushButton *>(QStringLiteral("btNaechsteNeue"))->isEnabled());
    }
};

// The moc include is needed because the Q_OBJECT class is declared inside this .cpp file.
QTEST_MAIN(TestMt940Einlesen)
#include "tst_mt940einlesen.moc"
