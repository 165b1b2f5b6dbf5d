#include "exchange/BankCsvU.h"
#include "exchange/ImportSwiftMT940BookingU.h"
#include "support/BuchungsSeiteTest.h"
#include "support/ImportTest.h"
#include "support/UiFixture.h"
#include "ui/mt940/SwiftMT940ImportHandlerU.h"
#include "ui/mt940/SwiftMT940ImportWindowU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

// Bank CSV exports through "Buchungen Einlesen...": a preset's file fills the import window at
// once, any other layout is mapped in "CSV-Zuordnung" first, and the mapping is known next time.
class TestCsvImport : public QObject
{
    Q_OBJECT

    UiFixture fixture;
    ImportTest dateien;

    static QString bankcsv(const char *name)
    {
        return QStringLiteral(VUSK_TEST_DATA "/bankcsv/") + QLatin1String(name);
    }

    template<class T>
    static T *feld(QWidget *w, const QString &name)
    {
        T *t = w->findChild<T *>(name);
        if (!t)
            qFatal("no %s", qPrintable(name));
        return t;
    }

    static QString text(QWidget *w, const char *name) { return feld<QLineEdit>(w, QLatin1String(name))->text(); }

    static void ordneZu(QDialog *d, int spalte, const QString &feldName)
    {
        auto *cb = feld<QComboBox>(d, QStringLiteral("cbSpalte%1").arg(spalte));
        const int index = cb->findText(feldName);
        QVERIFY2(index >= 0, qPrintable(feldName));
        cb->setCurrentIndex(index);
    }

    // A failed check leaves the lambda early: the dialog must not stay open and block the test.
    static auto zuletztSchliessen(QDialog *d)
    {
        return qScopeGuard([d] {
            if (d->isVisible())
                d->reject();
        });
    }

    static QString ergebnis(QDialog *d) { return feld<QLabel>(d, QStringLiteral("lErgebnis"))->text(); }
    static bool okMoeglich(QDialog *d) { return feld<QPushButton>(d, QStringLiteral("btOk"))->isEnabled(); }

private Q_SLOTS:
    void initTestCase() { UiFixture::initOnce(); }
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void presetFileFillsTheWindowAtOnce()
    {
        TFormMain form(*fixture.welt);
        ImportTest::einlesen(form, bankcsv("sparkasse-camt-v8.csv"));
        QVERIFY(MessageBox::shown().isEmpty());
        TSwiftMT940ImportWindow *fenster = form.importHandler().Window();
        QVERIFY(fenster && fenster->isVisible());
        QCOMPARE(fenster->SwiftMT940File()->Umsatzliste().size(), size_t(2));
        QCOMPARE(text(fenster, "edKonto"), QStringLiteral("DE02120300000000202051"));
        QCOMPARE(text(fenster, "edAnfangsSaldo"), QStringLiteral("0,00"));
        QCOMPARE(text(fenster, "edBetrag"), QStringLiteral("2500,00"));
        QCOMPARE(fenster->SenderEmpfaengerName(), QStringLiteral("Muster GmbH"));
        feld<QPushButton>(fenster, QStringLiteral("btNext"))->click();
        QCOMPARE(text(fenster, "edSaldo"), QStringLiteral("2404,00"));
        // The direct debit's SEPA fields stand in the box.
        QStringList sepa;
        auto *lvSepa = feld<QTreeWidget>(fenster, QStringLiteral("lvSepa"));
        for (int i = 0; i < lvSepa->topLevelItemCount(); ++i)
            sepa << lvSepa->topLevelItem(i)->text(0) + u' ' + lvSepa->topLevelItem(i)->text(1);
        QVERIFY2(sepa.contains(QStringLiteral("MREF M-0815")), qPrintable(sepa.join(u'|')));
        QVERIFY2(sepa.contains(QStringLiteral("CRED DE98ZZZ09999999999")), qPrintable(sepa.join(u'|')));
    }

    void faultOfAPresetFileIsShownAndNothingRead()
    {
        QFile f(bankcsv("ing.csv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray csv = f.readAll();
        csv.replace("-3,98", "abc");
        TFormMain form(*fixture.welt);
        ImportTest::einlesen(form, dateien.datei(QStringLiteral("ing.csv"), csv));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().kind, MessageBox::Error);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("Zeile 15, Spalte Betrag: 'abc' ist kein gültiger Betrag"));
        QCOMPARE(form.importHandler().Window(), nullptr);
    }

    void unknownLayoutIsMappedSavedAndKnownAgain()
    {
        TFormMain form(*fixture.welt);
        const QString datei = dateien.datei(QStringLiteral("meine.csv"),
                                            "Export vom 10.02.2024;;;;\n\n"
                                            "Tag;Wert;Text;Gegenseite;Konto\n"
                                            "05.02.2024;-7,50;Zeitung;Kiosk;\n"
                                            "06.02.2024;1.200,00;Lohn;Firma;DE89370400440532013000\n");
        bool gefragt = false;
        UiFixture::whenModal([&](QDialog *d) {
            const auto schliessen = zuletztSchliessen(d);
            gefragt = true;
            QCOMPARE(d->windowTitle(), QStringLiteral("CSV-Zuordnung"));
            QVERIFY(feld<QLabel>(d, QStringLiteral("lHinweis"))->text().startsWith(u"Die Kopfzeile"));
            // The row without dates right above the first dated one is taken for the header, not
            // the line before the table that has as many cells, all but one empty.
            QCOMPARE(feld<QSpinBox>(d, QStringLiteral("seErsteDatenzeile"))->value(), 4);
            QVERIFY(feld<QCheckBox>(d, QStringLiteral("chKopfzeile"))->isChecked());
            QCOMPARE(ergebnis(d), QStringLiteral("Die Spalte mit dem Betrag wurde nicht gefunden."));
            QVERIFY(!okMoeglich(d));
            ordneZu(d, 1, QStringLiteral("Buchungstag"));
            ordneZu(d, 2, QStringLiteral("Betrag"));
            ordneZu(d, 3, QStringLiteral("Verwendungszweck"));
            ordneZu(d, 4, QStringLiteral("Empfänger/Auftraggeber"));
            ordneZu(d, 5, QStringLiteral("IBAN"));
            QCOMPARE(ergebnis(d), QStringLiteral("2 Buchungen gelesen."));
            auto *posten = feld<QTableWidget>(d, QStringLiteral("tvPosten"));
            QCOMPARE(posten->rowCount(), 2);
            QCOMPARE(posten->item(1, 2)->text(), QStringLiteral("1200,00"));
            QCOMPARE(posten->item(1, 3)->text(), QStringLiteral("Firma"));
            feld<QLineEdit>(d, QStringLiteral("edName"))->setText(QStringLiteral("Meine Bank"));
            feld<QPushButton>(d, QStringLiteral("btOk"))->click();
        });
        ImportTest::einlesen(form, datei);
        QVERIFY(gefragt);
        QVERIFY(MessageBox::shown().isEmpty());
        TSwiftMT940ImportWindow *fenster = form.importHandler().Window();
        QVERIFY(fenster && fenster->isVisible());
        QCOMPARE(fenster->SenderEmpfaengerName(), QStringLiteral("Kiosk"));
        QCOMPARE(text(fenster, "edBetrag"), QStringLiteral("-7,50"));
        QCOMPARE(GespeicherteCsvZuordnungen().size(), size_t(1));

        // Next month's export has the same header row: read without asking.
        const QByteArray naechster("Export vom 10.03.2024\n\nTag;Wert;Text;Gegenseite;Konto\n"
                                   "05.03.2024;-8,00;Zeitung;Kiosk;\n");
        QCOMPARE(AnalysiereBankCsv(naechster).Zuordnung.Name, QStringLiteral("Meine Bank"));
        ImportTest::einlesen(form, dateien.datei(QStringLiteral("maerz.csv"), naechster));
        QCOMPARE(fenster->SwiftMT940File()->Umsatzliste().size(), size_t(1));
        QCOMPARE(text(fenster, "edBetrag"), QStringLiteral("-8,00"));
    }

    void undecidedDateOrderIsAsked()
    {
        TFormMain form(*fixture.welt);
        UiFixture::whenModal([](QDialog *d) {
            const auto schliessen = zuletztSchliessen(d);
            const QString frage = QStringLiteral(
                "Aus den Daten der Datei geht nicht hervor, ob der Tag oder der Monat vorne steht.");
            QVERIFY(feld<QLabel>(d, QStringLiteral("lHinweis"))->text().startsWith(frage));
            QCOMPARE(ergebnis(d), frage);
            QVERIFY(!okMoeglich(d));
            auto *form = feld<QComboBox>(d, QStringLiteral("cbDatumsform"));
            form->setCurrentIndex(form->findText(QStringLiteral("MM/dd/yyyy")));
            QVERIFY(okMoeglich(d));
            QCOMPARE(feld<QTableWidget>(d, QStringLiteral("tvPosten"))->item(0, 0)->text(),
                     QStringLiteral("02.01.2024"));
            feld<QLineEdit>(d, QStringLiteral("edName"))->setText(QStringLiteral("Kreditkarte USA"));
            feld<QPushButton>(d, QStringLiteral("btOk"))->click();
        });
        ImportTest::einlesen(form, dateien.datei(QStringLiteral("usa.csv"),
                                                 "Date;Amount;Payee\n01/02/2024;-1.00;A\n03/04/2024;-2.00;B\n"));
        TSwiftMT940ImportWindow *fenster = form.importHandler().Window();
        QVERIFY(fenster);
        QCOMPARE(fenster->ActualItem()->Buchungsdatum(), DateFromQDate(QDate(2024, 1, 2)));
        QCOMPARE(CsvZuordnungNamens(QStringLiteral("Kreditkarte USA"))->Datumsform, QStringLiteral("MM/dd/yyyy"));
    }

    void nameIsRequiredAndNoPresetsName()
    {
        TFormMain form(*fixture.welt);
        UiFixture::whenModal([](QDialog *d) {
            const auto schliessen = zuletztSchliessen(d);
            auto *ok = feld<QPushButton>(d, QStringLiteral("btOk"));
            auto *name = feld<QLineEdit>(d, QStringLiteral("edName"));
            QVERIFY(ok->isEnabled());
            ok->click();
            name->setText(QStringLiteral("ing"));
            ok->click();
            QVERIFY(d->isVisible());
            name->setText(QStringLiteral("Eigene"));
            ok->click();
        });
        // Found from its header texts, but no preset's: the user confirms and names it.
        ImportTest::einlesen(form, bankcsv("merkmal-soll-haben-spalten.csv"));
        QCOMPARE(UiFixture::shownTexts(),
                 (QStringList{"Sie müssen einen Namen vergeben", "Der Name „ing“ gehört einer Vorlage."}));
        QVERIFY(form.importHandler().Window());
        QVERIFY(CsvZuordnungNamens(QStringLiteral("Eigene")));
    }

    void cancelledMappingReadsNothing()
    {
        TFormMain form(*fixture.welt);
        UiFixture::whenModal([](QDialog *d) { feld<QPushButton>(d, QStringLiteral("btAbbrechen"))->click(); });
        ImportTest::einlesen(form, dateien.datei(QStringLiteral("x.csv"), "Spalte A;Spalte B\nx;y\n"));
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(form.importHandler().Window(), nullptr);
        QVERIFY(GespeicherteCsvZuordnungen().empty());
    }

    // A new user with the example household takes the Sparkasse's CSV export of the Girokonto:
    // what the household booked already is marked, the rest is booked item by item.
    void newUserImportsASparkasseExportIntoTheExampleHousehold()
    {
        QTemporaryDir dir;
        const QString beispiel = dir.filePath(QStringLiteral("Haushalt.vusk"));
        QVERIFY(QFile::copy(QStringLiteral(VUSK_SOURCE_DIR "/beispiele/Haushalt.vusk"), beispiel));
        TFormMain form(*fixture.welt, {QStringLiteral("/DATEI"), beispiel});
        form.resize(917, 663);
        form.show();
        form.FormActivate();
        TKonto *giro = fixture.welt->Kontos().Find(QStringLiteral("Girokonto"), false);
        QVERIFY(giro);
        QVERIFY(form.kontoBaum().ZeigeKonto(giro));
        TBuchungsSeite &seite = form.seiten().kontoDaten();
        const int vorher = giro->Count();

        FileDialog::setNextFileNames({bankcsv("sparkasse-haushalt.csv")});
        form.findChild<QAction *>(QStringLiteral("miImportData"))->trigger();
        QVERIFY(MessageBox::shown().isEmpty());
        TSwiftMT940ImportWindow *fenster = form.importHandler().Window();
        QVERIFY(fenster && fenster->isVisible());
        // Nine booked items, oldest first; the card payment still pending is left out.
        QCOMPARE(fenster->SwiftMT940File()->Umsatzliste().size(), size_t(9));
        QCOMPARE(text(fenster, "edKonto"), QStringLiteral("DE79400501500034521907"));
        for (int i = 0; i < 9; ++i)
            QCOMPARE(fenster->IstGebucht(i), i < 4);

        auto *naechsteNeue = feld<QPushButton>(fenster, QStringLiteral("btNaechsteNeue"));
        QAction *importieren = seite.findChild<QAction *>(QStringLiteral("tbImport"));
        QAction *speichern = seite.findChild<QAction *>(QStringLiteral("tbSpeichern"));
        QStringList gebucht;
        // Saving moves the window on by one item; "Nächste neue Buchung" skips what is booked.
        const auto istNeu = [&] {
            const TUmsatz *p = fenster->ActualItem();
            return p && !p->IsImported() && !fenster->IstGebucht(fenster->ActualItemNo());
        };
        for (;;) {
            if (!istNeu()) {
                if (!naechsteNeue->isEnabled())
                    break;
                naechsteNeue->click();
            }
            TUmsatz *posten = fenster->ActualItem();
            // The example's balance differs from the export's: go on anyway.
            MessageBox::setNextAnswers({MessageBox::Ja});
            importieren->trigger();
            QCOMPARE(seite.State(), bsNeu);
            QCOMPARE(seite.editor().Werte().Betrag, posten->Betrag().abs());
            speichern->trigger();
            QCOMPARE(seite.State(), bsAnsehen);
            QVERIFY(posten->IsImported());
            gebucht << seite.modell().buchung(seite.modell().rowCount() - 1)->Empfaenger();
        }
        QCOMPARE(gebucht,
                 (QStringList{"Hausverwaltung Schneider & Partner", "Stadtwerke Münster", "EDEKA Handelsgesellschaft",
                              "Familienkasse Nordrhein-Westfalen", "Telekom Deutschland GmbH"}));
        QCOMPARE(giro->Count(), vorher + 5);
        fenster->close();
        fixture.welt->SetChanged(false);
    }
};

QTEST_MAIN(TestCsvImport)
#include "tst_csvimport.moc"
