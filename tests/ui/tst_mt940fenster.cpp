/*
 * Checks TSwiftMT940ImportHandler and its TSwiftMT940ImportWindow directly, without the main form.
 * init builds a plain 900×650 QWidget as parent and a handler over the fixture's world. zeige()
 * performs the order the window needs, Import and then ShowData, and only after that does Window()
 * return the shown window. Controls are found by object name through control<>, which stops the
 * whole run when a name is missing. Enabled navigation buttons are read back as a five-character
 * string. Booked marks come from bookings that girokonto() and gehaltBuchen() put into an account,
 * and they are matched once SetKonto points the handler at that account.
 */
#include "core/DateTime.h"
#include "exchange/ImportSwiftMT940BookingU.h"
#include "model/BuchungU.h"
#include "model/KontoU.h"
#include "support/ImportTest.h"
#include "support/UiFixture.h"
#include "ui/mt940/SwiftMT940ImportHandlerU.h"
#include "ui/mt940/SwiftMT940ImportWindowU.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

// The statement import window and its handler: what it shows, how it steps through the items,
// re-reading, and the marks of items already booked.
class TestMt940Fenster : public QObject
{
    Q_OBJECT

    UiFixture fixture;
    // Holds the folder where zeige() writes auszug.sta; each call overwrites the file under the
    // same name.
    ImportTest dateien;
    // Parent of the handler's window. cleanup resets the handler first and this widget second.
    std::unique_ptr<QWidget> mainWindow;
    // Rebuilt for each test in init, so no window or statement carries over from one test to the
    // next.
    std::unique_ptr<TSwiftMT940ImportHandler> handler;
    // Records each flag that ShowData's callback passes; after one show and one close it holds
    // {true, false}.
    QList<bool> toolbuttons;

    // Rent by direct debit, a salary, a card payment with a differing payer.
    static QByteArray auszug()
    {
        // Balances check out: 1000,00 − 200,00 + 1500,00 − 45,50 = 2254,50. The first :86:
        // continues over line breaks ("Dez"/"ember", "Muster" ?33 "mann"), and the reader joins
        // these into "Miete Dezember" and "Hausverwaltung Mustermann".
        return ":20:STARTUMSE\r\n"
               ":25:DE12500105170648489890\r\n"
               ":28C:00012/001\r\n"
               ":60F:C261201EUR1000,00\r\n"
               ":61:2612011201DR200,00NDDTNONREF//B1\r\n"
               ":86:105?00LASTSCHRIFT?20EREF+E2E-1?21MREF+M-77?22CRED+DE98ZZZ09999999999?23SVWZ+Miete Dez\r\n"
               "ember?30GENODEF1S04?31DE02120300000000202051?32Hausverwaltung Muster?33mann\r\n"
               ":61:2612021202CR1500,00NTRFNONREF\r\n"
               ":86:166?00GUTSCHRIFT?20SVWZ+Gehalt?32Arbeitgeber GmbH\r\n"
               ":61:2612031203DR45,50NTRFREF3\r\n"
               ":86:106?00KARTENZAHLUNG?20Tankstelle?21ABWA+Erika?22Muster?32Aral AG\r\n"
               ":62F:C261203EUR2254,50\r\n"
               "-\r\n";
    }

    // Reads the statement and shows the window, as the menu command does.
    TSwiftMT940ImportWindow *zeige(const QByteArray &inhalt = auszug())
    {
        // Import throws EVuskError on a file it refuses, and zeige does not catch it, so the error
        // reaches the calling test.
        handler->Import(dateien.datei(QStringLiteral("auszug.sta"), inhalt));
        // ShowData must follow a successful Import; the callback appends each visibility flag for
        // the import command.
        handler->ShowData([this](bool sichtbar) { toolbuttons << sichtbar; });
        return handler->Window();
    }

    // Defaults to QLineEdit. qFatal aborts the whole test binary, so a renamed control cannot pass
    // unnoticed.
    template<class T = QLineEdit>
    T *control(const char *name) const
    {
        T *c = handler->Window()->findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }

    QString text(const char *name) const { return control(name)->text(); }
    void klick(const char *name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }

    // One entry per row as "key=value" from the first two columns, e.g. "EREF=E2E-1".
    QStringList sepaZeilen() const
    {
        QStringList zeilen;
        auto *lv = control<QTreeWidget>("lvSepa");
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            zeilen << lv->topLevelItem(i)->text(0) + u'=' + lv->topLevelItem(i)->text(1);
        return zeilen;
    }

    // One character per button in the order first, previous, next, last, next new; "00111" means
    // the window is on the first item with new items still ahead.
    QString navigation() const
    {
        QString s;
        for (const char *name : {"btFirst", "btPrevious", "btNext", "btLast", "btNaechsteNeue"})
            s += control<QPushButton>(name)->isEnabled() ? u'1' : u'0';
        return s;
    }

    // Each call asks the fixture for a Euro currency and a Girokonto in it, so tests get the
    // account from this helper.
    TKonto *girokonto()
    {
        TWaehrung *euro = fixture.waehrung(QStringLiteral("Euro"), QStringLiteral("EUR"), 1);
        return fixture.konto(QStringLiteral("Girokonto"), euro);
    }

    // A booking in the account that stands for the salary item.
    static void gehaltBuchen(TKonto *konto)
    {
        // Date, amount, type and payee mirror the salary line of auszug() (:61:2612021202CR1500,00
        // with ?32Arbeitgeber GmbH), which is what lets IstGebucht(1) recognize it as booked.
        auto *b = new TKontoBuchung;
        b->SetDatum(EncodeDate(2026, 12, 2));
        b->SetBetrag(Currency::fromDouble(1500));
        b->SetTyp(btAusEingang);
        b->SetEmpfaenger(QStringLiteral("Arbeitgeber GmbH"));
        konto->Add(b, konto->Waehrung(), true);
    }

private Q_SLOTS:
    void initTestCase() { UiFixture::initOnce(); }

    void init()
    {
        fixture.setUp();
        mainWindow = std::make_unique<QWidget>();
        mainWindow->resize(900, 650);
        // The handler works on the fixture's world and gives its window the main widget as parent.
        handler = std::make_unique<TSwiftMT940ImportHandler>(*fixture.welt, mainWindow.get());
        toolbuttons.clear();
    }

    void cleanup()
    {
        // The handler goes before its parent widget, and both go before the world they refer to.
        handler.reset();
        mainWindow.reset();
        fixture.tearDown();
    }

    // clang-format off
    void showsHeaderBalancesAndItem_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        // Header rows stay on item 0; "12/1" comes from :28C:00012/001 with the leading zeros
        // dropped.
        const std::pair<const char *, const char *> kopf[] = {
            {"edAuftragsreferenzNr", "STARTUMSE"}, {"edKonto", "DE12500105170648489890"}, {"edAuszug", "12/1"},
            {"edAnfangsSaldo", "1000,00"},         {"edSchlussSaldo", "2254,50"},
        };
        for (const auto &[control, expected] : kopf)
            QTest::addRow("header %s", control) << 0 << control << expected;
        // Balance after the first item is 1000,00 − 200,00 = 800,00; the bank reference is the
        // part after "//" in the :61: line.
        const std::pair<const char *, const char *> erster[] = {
            {"edValuta", "01.12.2026"},
            {"edBetrag", "-200,00"},
            {"edSaldo", "800,00"},
            {"edBuchungsschluessel", "NDDT"},
            {"edReferenz", "NONREF"},
            {"edBankReferenz", "B1"},
            {"edGVC", "105"},
            {"edSenderEmpfaengerName", "Hausverwaltung Mustermann"},
            {"edAbweichenderEmpfaenger", ""},
            {"lPosition", "Buchung 1 von 3"},
        };
        for (const auto &[control, expected] : erster)
            QTest::addRow("first item %s", control) << 0 << control << expected;
        // The differing payer joins ?21ABWA+Erika and ?22Muster with no space, giving
        // "ErikaMuster"; the last item's balance equals the closing balance.
        QTest::newRow("last item, differing payer") << 2 << "edAbweichenderEmpfaenger" << "ErikaMuster";
        QTest::newRow("last item, balance") << 2 << "edSaldo" << "2254,50";
        QTest::newRow("credit") << 1 << "edBetrag" << "1500,00";
    }
    // clang-format on

    void showsHeaderBalancesAndItem()
    {
        QFETCH(int, item);
        QFETCH(QString, control);
        QFETCH(QString, expected);
        zeige();
        for (int i = 0; i < item; ++i)
            klick("btNext");
        // The checked control is either a line edit or the lPosition label, so the value is
        // compared through whichever cast succeeds.
        QWidget *w = handler->Window()->findChild<QWidget *>(control);
        QVERIFY(w);
        if (auto *ed = qobject_cast<QLineEdit *>(w))
            QCOMPARE(ed->text(), expected);
        else
            QCOMPARE(qobject_cast<QLabel *>(w)->text(), expected);
    }

    void windowIsAToolWindowOfTheMainWindow()
    {
        // A QPointer is used so that the window's deletion can be seen once the handler and its
        // parent are destroyed.
        QPointer<TSwiftMT940ImportWindow> fenster = zeige();
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Swift MT-940 Import"));
        QCOMPARE(fenster->parentWidget(), mainWindow.get());
        QVERIFY(fenster->windowFlags().testFlag(Qt::Tool));
        QVERIFY(fenster->isVisible());
        QVERIFY(!control("edBetrag")->alignment().testFlag(Qt::AlignLeft));
        QVERIFY(control("edSaldo")->isReadOnly());
        QVERIFY(!control("edSenderEmpfaengerName")->isReadOnly());
        auto *memo = control<QPlainTextEdit>("JvMemoBuchungstext");
        QCOMPARE(memo->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        // The memo shows the :86: subfields one per line, without the "?" separators.
        QCOMPARE(memo->toPlainText().split(u'\n').first(), QStringLiteral("00LASTSCHRIFT"));
        QCOMPARE(memo->toPlainText().split(u'\n').last(), QStringLiteral("33mann"));
        // Resetting both here leaves cleanup with empty pointers, which it resets again without
        // effect.
        handler.reset();
        mainWindow.reset();
        QVERIFY(fenster.isNull());
    }

    // The window never covers the booking list it fills.
    // clang-format off
    void opensBesideTheMainWindow_data()
    {
        QTest::addColumn<QRect>("haupt");
        QTest::addColumn<QPoint>("ort");
        // Window 470×750 on a 1920×1080 screen. Right: 900 + 470 fits, so x = 900. Left only: 1600
        // + 470 > 1920, so x = 700 − 470 = 230. Neither side fits: the window is placed over the
        // main window at the given point.
        QTest::newRow("room on the right") << QRect(0, 0, 900, 660) << QPoint(900, 0);
        QTest::newRow("room only on the left") << QRect(700, 100, 900, 660) << QPoint(230, 100);
        QTest::newRow("no room: over the tree") << QRect(200, 50, 1600, 900) << QPoint(224, 110);
    }
    // clang-format on

    void opensBesideTheMainWindow()
    {
        QFETCH(QRect, haupt);
        QFETCH(QPoint, ort);
        // The position is computed purely from the three rectangles, so no window is needed here.
        QCOMPARE(ImportFensterPosition(haupt, QSize(470, 750), QRect(0, 0, 1920, 1080)), ort);
    }

    void tabOrderRunsTopToBottom()
    {
        TSwiftMT940ImportWindow *fenster = zeige();
        QStringList reihe;
        // Walks the focus chain from the window back round to it; btFirst and btPrevious are
        // disabled on item 0 and so are missing from the expected order.
        for (QWidget *w = fenster->nextInFocusChain(); w != fenster; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->objectName().isEmpty())
                reihe << w->objectName();
        }
        QCOMPARE(reihe, (QStringList{"edAuftragsreferenzNr",
                                     "edKonto",
                                     "edAuszug",
                                     "edAnfangsSaldo",
                                     "rbSenderEmpfaenger",
                                     "edSenderEmpfaengerName",
                                     "rbAbweichenderEmpfaenger",
                                     "edAbweichenderEmpfaenger",
                                     "edValuta",
                                     "edBetrag",
                                     "edBuchungsschluessel",
                                     "edSaldo",
                                     "edReferenz",
                                     "edBankReferenz",
                                     "edGVC",
                                     "lvSepa",
                                     "JvMemoBuchungstext",
                                     "btAuszugUebernehmen",
                                     "btNaechsteNeue",
                                     "btNext",
                                     "btLast",
                                     "edSchlussSaldo"}));
    }

    void closingHidesTheImportCommand()
    {
        // The spy is attached before showing, so it also records emissions during ShowData and
        // close.
        QSignalSpy moeglich(handler.get(), &TSwiftMT940ImportHandler::importMoeglichGeaendert);
        TSwiftMT940ImportWindow *fenster = zeige();
        QCOMPARE(toolbuttons, QList<bool>{true});
        QVERIFY(handler->ImportMoeglich());
        // Closing only hides the window: the callback gets false, and import is no longer
        // possible.
        QVERIFY(fenster->close());
        QCOMPARE(toolbuttons, (QList<bool>{true, false}));
        QVERIFY(!fenster->isVisible());
        QVERIFY(!handler->ImportMoeglich());
        QCOMPARE(moeglich.last().at(0).toBool(), false);
        // Opened again on the same window.
        QCOMPARE(zeige(), fenster);
        QCOMPARE(toolbuttons.last(), true);
    }

    // clang-format off
    void navigationStopsAtTheEnds_data()
    {
        QTest::addColumn<QStringList>("klicks");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("enabled"); // |< < > >| and "Nächste neue Buchung"
        // "back on the first" and "on past the last" click only disabled buttons, so no click
        // happens and the item must not change.
        QTest::newRow("start") << QStringList() << 0 << "00111";
        QTest::newRow("back on the first") << QStringList{"btPrevious", "btFirst"} << 0 << "00111";
        QTest::newRow("one on") << QStringList{"btNext"} << 1 << "11111";
        // On the last item there is nothing ahead, so "next new" is disabled along with next and
        // last.
        QTest::newRow("last") << QStringList{"btLast"} << 2 << "11000";
        QTest::newRow("on past the last") << QStringList{"btLast", "btNext"} << 2 << "11000";
        QTest::newRow("last, then back") << QStringList{"btLast", "btPrevious"} << 1 << "11111";
        QTest::newRow("last, then first") << QStringList{"btLast", "btFirst"} << 0 << "00111";
    }
    // clang-format on

    void navigationStopsAtTheEnds()
    {
        QFETCH(QStringList, klicks);
        QFETCH(int, item);
        QFETCH(QString, enabled);
        TSwiftMT940ImportWindow *fenster = zeige();
        for (const QString &k : klicks) {
            auto *bt = control<QPushButton>(qPrintable(k));
            // A disabled button takes no click; the window must stay on its item either way.
            if (bt->isEnabled())
                bt->click();
        }
        QCOMPARE(fenster->ActualItemNo(), item);
        // The current item must be the list entry at that index, not a copy of it.
        QCOMPARE(fenster->ActualItem(), handler->SwiftMT940File().Umsatzliste()[size_t(item)].get());
        QCOMPARE(navigation(), enabled);
    }

    void showNextItemAfterTheLastStaysMarked()
    {
        TSwiftMT940ImportWindow *fenster = zeige();
        // The window's own ShowNextItem moves from item 0 to item 1.
        fenster->ShowNextItem();
        QCOMPARE(fenster->ActualItemNo(), 1);
        klick("btLast");
        TUmsatz *letzter = fenster->ActualItem();
        QVERIFY(!control<QLabel>("plIsImported")->isVisible());
        // The label appears as soon as the item is marked, without any navigation.
        letzter->SetIsImported(true);
        QVERIFY(control<QLabel>("plIsImported")->isVisible());
        QCOMPARE(control<QLabel>("plIsImported")->text(), QStringLiteral("bereits importiert"));
        // On the last item the handler's ShowNextItem keeps the same item, and its imported mark
        // stays visible.
        handler->ShowNextItem();
        QCOMPARE(fenster->ActualItem(), letzter);
        QVERIFY(control<QLabel>("plIsImported")->isVisible());
    }

    void nameHandedOnFollowsTheChoice()
    {
        TSwiftMT940ImportWindow *fenster = zeige();
        // Editing the name field changes the name the handler hands on.
        control("edSenderEmpfaengerName")->setText(QStringLiteral("Hausverwaltung"));
        QCOMPARE(handler->SenderEmpfaengerName(), QStringLiteral("Hausverwaltung"));
        // No differing payer in this item: the name handed on is empty.
        control<QRadioButton>("rbAbweichenderEmpfaenger")->click();
        QVERIFY(!control<QRadioButton>("rbSenderEmpfaenger")->isChecked());
        QCOMPARE(fenster->SenderEmpfaengerName(), QString());
        // The choice stays from item to item.
        klick("btLast");
        QCOMPARE(fenster->SenderEmpfaengerName(), QStringLiteral("ErikaMuster"));
        control<QRadioButton>("rbSenderEmpfaenger")->click();
        QCOMPARE(fenster->SenderEmpfaengerName(), QStringLiteral("Aral AG"));
    }

    // clang-format off
    void emptyStatementShowsNothing_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("auftrag");
        // The first row has balances but no :61: items; the second has only the :20: reference.
        QTest::newRow("no items") << QByteArray(":20:LEER\r\n:25:12345678/999\r\n:60F:C261201EUR5,00\r\n" ":62F:C261201EUR5,00\r\n-\r\n") << "LEER";
        QTest::newRow("header only, no balances") << QByteArray(":20:NURKOPF\r\n-\r\n") << "NURKOPF";
    }
    // clang-format on

    void emptyStatementShowsNothing()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, auftrag);
        QSignalSpy moeglich(handler.get(), &TSwiftMT940ImportHandler::importMoeglichGeaendert);
        TSwiftMT940ImportWindow *fenster = zeige(inhalt);
        QVERIFY(fenster->isVisible());
        QCOMPARE(fenster->ActualItem(), nullptr);
        QCOMPARE(handler->ActualItem(), nullptr);
        QCOMPARE(text("edAuftragsreferenzNr"), auftrag);
        for (const char *name : {"edValuta", "edBetrag", "edSaldo", "edReferenz", "edGVC", "edSenderEmpfaengerName"})
            QCOMPARE(text(name), QString());
        QCOMPARE(control<QPlainTextEdit>("JvMemoBuchungstext")->toPlainText(), QString());
        QCOMPARE(control<QTreeWidget>("lvSepa")->topLevelItemCount(), 0);
        // With no items, all five navigation buttons are disabled.
        QCOMPARE(navigation(), QStringLiteral("00000"));
        // Neither the disabled last button nor ShowNextItem may produce an item from an empty
        // list.
        klick("btLast");
        fenster->ShowNextItem();
        QCOMPARE(fenster->ActualItem(), nullptr);
        QVERIFY(!handler->ImportMoeglich());
        // At least one emission happened during showing, and the last one says import is not
        // possible.
        QCOMPARE(moeglich.last().at(0).toBool(), false);
    }

    void statementWithoutHeaderShowsEmptyHeader()
    {
        // No :20:, :25:, :28C:, :60F: or :62F:; the header fields stay empty, yet the item is
        // shown and can be imported.
        zeige(":61:2612011201DR5,00NTRFX\r\n:86:020?00ENTGELT\r\n-\r\n");
        for (const char *name : {"edAuftragsreferenzNr", "edKonto", "edAuszug", "edAnfangsSaldo", "edSchlussSaldo"})
            QCOMPARE(text(name), QString());
        QCOMPARE(text("edBetrag"), QStringLiteral("-5,00"));
        QVERIFY(handler->ImportMoeglich());
    }

    void rereadingReplacesOnlyAfterSuccess()
    {
        // Counts successful reads only; the window's statement is replaced once per successful
        // read.
        QSignalSpy ersetzt(handler.get(), &TSwiftMT940ImportHandler::auszugErsetzt);
        TSwiftMT940ImportWindow *fenster = zeige();
        QCOMPARE(ersetzt.count(), 1);
        klick("btNext");
        TUmsatz *gehalt = fenster->ActualItem();
        gehalt->SetIsImported(true);
        // The address of the current statement, kept to prove that a failed read does not replace
        // it.
        const TSwiftMT940File *alt = &handler->SwiftMT940File();

        const QString kaputt = dateien.datei(QStringLiteral("kaputt.sta"),
                                             QByteArray(auszug()).replace(":61:2612021202CR", ":61:2612021202XR"));
        try {
            handler->Import(kaputt);
            QFAIL("a bad file must not read");
        } catch (const EVuskError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("Kennung X nicht erlaubt")), qPrintable(e.message()));
        }
        QCOMPARE(ersetzt.count(), 1);
        QCOMPARE(&handler->SwiftMT940File(), alt);
        QCOMPARE(fenster->ActualItem(), gehalt);
        QCOMPARE(text("edBetrag"), QStringLiteral("1500,00"));
        QVERIFY(control<QLabel>("plIsImported")->isVisible());

        // The same file again: a fresh statement from the first item, no marks.
        zeige();
        QCOMPARE(ersetzt.count(), 2);
        QCOMPARE(fenster->ActualItemNo(), 0);
        QVERIFY(!fenster->ActualItem()->IsImported());
        QVERIFY(!handler->SwiftMT940File().Umsatzliste()[1]->IsImported());
        QVERIFY(!control<QLabel>("plIsImported")->isVisible());
    }

    // clang-format off
    void sepaSection_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("direct debit") << 0 << QStringList{"EREF=E2E-1", "MREF=M-77", "CRED=DE98ZZZ09999999999", "SVWZ=Miete Dezember", "IBAN=DE02120300000000202051", "BIC=GENODEF1S04", "Name=Hausverwaltung Mustermann"};
        QTest::newRow("salary") << 1 << QStringList{"SVWZ=Gehalt", "Name=Arbeitgeber GmbH"};
    }
    // clang-format on

    void sepaSection()
    {
        QFETCH(int, item);
        QFETCH(QStringList, zeilen);
        zeige();
        for (int i = 0; i < item; ++i)
            klick("btNext");
        QCOMPARE(sepaZeilen(), zeilen);
    }

    void camtItemShowsItsSepaFields()
    {
        // camt.053 with opening balance 10.00 (OPBD, credit) and one 7.50 debit, so the balance
        // after it is 10,00 − 7,50 = 2,50; the creditor's name, EndToEndId, Ustrd and creditor
        // IBAN fill the name, EREF, SVWZ and IBAN.
        const QByteArray camt =
            "<?xml version=\"1.0\"?>"
            "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt><Stmt>"
            "<Id>CAMT-1</Id><Acct><Id><IBAN>DE12500105170648489890</IBAN></Id></Acct>"
            "<Bal><Tp><CdOrPrtry><Cd>OPBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">10.00</Amt>"
            "<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2026-12-01</Dt></Dt></Bal>"
            "<Ntry><Amt Ccy=\"EUR\">7.50</Amt><CdtDbtInd>DBIT</CdtDbtInd><BookgDt><Dt>2026-12-02</Dt></BookgDt>"
            "<ValDt><Dt>2026-12-02</Dt></ValDt><NtryDtls><TxDtls><Refs><EndToEndId>E2E-9</EndToEndId></Refs>"
            "<RltdPties><Cdtr><Nm>Bäckerei Korn</Nm></Cdtr><CdtrAcct><Id><IBAN>DE02120300000000202051</IBAN></Id>"
            "</CdtrAcct></RltdPties><RmtInf><Ustrd>Brötchen</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>"
            "</Stmt></BkToCstmrStmt></Document>";
        handler->Import(dateien.datei(QStringLiteral("auszug.xml"), camt));
        // An empty callback is accepted when nothing needs to follow the import command's
        // visibility.
        handler->ShowData({});
        QCOMPARE(text("edBetrag"), QStringLiteral("-7,50"));
        QCOMPARE(text("edSaldo"), QStringLiteral("2,50"));
        QCOMPARE(text("edSenderEmpfaengerName"), QStringLiteral("Bäckerei Korn"));
        const QStringList zeilen = sepaZeilen();
        QVERIFY2(zeilen.contains(QStringLiteral("EREF=E2E-9")), qPrintable(zeilen.join(u',')));
        QVERIFY2(zeilen.contains(QStringLiteral("SVWZ=Brötchen")), qPrintable(zeilen.join(u',')));
        QVERIFY2(zeilen.contains(QStringLiteral("IBAN=DE02120300000000202051")), qPrintable(zeilen.join(u',')));
    }

    void pendingItemIsShownButNotOffered()
    {
        QFile datei(QStringLiteral(VUSK_TEST_DATA "/exchange/camt052-vorgemerkt.xml"));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QSignalSpy moeglich(handler.get(), &TSwiftMT940ImportHandler::importMoeglichGeaendert);
        TSwiftMT940ImportWindow *fenster = zeige(datei.readAll());
        // The first item is not pending, so its label is hidden and it can be imported.
        QVERIFY(!control<QLabel>("plVorgemerkt")->isVisible());
        QVERIFY(handler->ImportMoeglich());
        // The next new item passes over the two pending ones: there is none.
        QVERIFY(!control<QPushButton>("btNaechsteNeue")->isEnabled());
        klick("btNext");
        QVERIFY(control<QLabel>("plVorgemerkt")->isVisible());
        QCOMPARE(control<QLabel>("plVorgemerkt")->text(), QStringLiteral("vorgemerkt"));
        // The window shows the pending item, while the handler reports no current item and no
        // import.
        QCOMPARE(fenster->ActualItem(), handler->SwiftMT940File().Umsatzliste()[1].get());
        QVERIFY(!handler->ImportMoeglich());
        QVERIFY(handler->ActualItem() == nullptr);
        QCOMPARE(moeglich.last().at(0).toBool(), false);
        // Returning to the first, non-pending item makes import possible again and emits true.
        klick("btFirst");
        QVERIFY(handler->ImportMoeglich());
        QCOMPARE(moeglich.last().at(0).toBool(), true);
    }

    void marksItemsBookedInTheShownAccount()
    {
        TKonto *konto = girokonto();
        gehaltBuchen(konto);
        TSwiftMT940ImportWindow *fenster = zeige();
        // Without an account set, nothing counts as booked.
        QVERIFY(!fenster->IstGebucht(1));
        handler->SetKonto(konto);
        QVERIFY(!fenster->IstGebucht(0));
        // Only the salary matches the booking added by gehaltBuchen.
        QVERIFY(fenster->IstGebucht(1));
        QVERIFY(!fenster->IstGebucht(2));
        QVERIFY(!control<QLabel>("plGebucht")->isVisible());
        // "Nächste neue Buchung" passes the salary that is booked already.
        klick("btNaechsteNeue");
        QCOMPARE(fenster->ActualItemNo(), 2);
        // Item 2 is last, so next, last and "next new" are disabled.
        QCOMPARE(navigation(), QStringLiteral("11000"));
        klick("btPrevious");
        QVERIFY(control<QLabel>("plGebucht")->isVisible());
        QCOMPARE(control<QLabel>("plGebucht")->text(), QStringLiteral("bereits gebucht"));
        // An imported item counts as done as well.
        klick("btFirst");
        // Item 1 is booked and item 2 is now imported, so nothing new lies ahead of item 0 and
        // "next new" goes off at once.
        handler->SwiftMT940File().Umsatzliste()[2]->SetIsImported(true);
        QCOMPARE(navigation(), QStringLiteral("00110"));
        // Another account, or none, marks nothing.
        handler->SetKonto(nullptr);
        QVERIFY(!fenster->IstGebucht(1));
        // Without an account, item 1 is new again, so "next new" comes back on.
        QCOMPARE(navigation(), QStringLiteral("00111"));
    }

    void marksFollowTheAccountsBookings()
    {
        TKonto *konto = girokonto();
        // The account is set before reading, and the marks apply to the statement read afterwards.
        handler->SetKonto(konto);
        TSwiftMT940ImportWindow *fenster = zeige();
        klick("btNext");
        QVERIFY(!control<QLabel>("plGebucht")->isVisible());
        gehaltBuchen(konto);
        // After a booking is added, a world Refresh updates both the mark and the label of the
        // item on screen.
        fixture.welt->Refresh();
        QVERIFY(fenster->IstGebucht(1));
        QVERIFY(control<QLabel>("plGebucht")->isVisible());
        // A cleared world takes the account with it; the window lets go of it.
        fixture.welt->Clear();
        QVERIFY(!fenster->IstGebucht(1));
        QVERIFY(!control<QLabel>("plGebucht")->isVisible());
        fixture.welt->Refresh();
        // On item 1 with no marks, item 2 is new again, so all five buttons are enabled.
        QCOMPARE(navigation(), QStringLiteral("11111"));
    }
};

QTEST_MAIN(TestMt940Fenster)
#include "tst_mt940fenster.moc"
