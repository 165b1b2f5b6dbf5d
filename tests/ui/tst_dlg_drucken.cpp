#include "print/DruckAuftrag.h"
#include "support/DialogTest.h"
#include "support/DocumentHelpers.h"
#include "ui/dialoge/DruckerZiel.h"
#include "ui/dialoge/VuskPrintDialogU.h"
#include "ui/toolkit/PrintDialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

using namespace DialogTest;

// The print dialog and its printer targets.
class TestDlgDrucken : public QObject
{
    Q_OBJECT

    UiFixture f;
    QTemporaryDir dir;
    TWaehrung *euro = nullptr;

    TKonto *konto(const QString &name, int buchungen, TKontoTyp typ = ktKonto)
    {
        TKonto *k = neuesKonto(*f.welt, name, euro);
        k->SetTyp(typ);
        for (int i = 0; i < buchungen; ++i) {
            TBuchung *b = typ == ktKonto ? static_cast<TBuchung *>(new TKontoBuchung) : new TDepotBuchung;
            b->SetDatum(EncodeDate(2024, 3, 1) + i);
            b->SetBetrag(Currency::fromInt(i % 2 ? -20 : 50));
            b->SetVZweck(QStringLiteral("Zweck %1").arg(i + 1));
            k->Add(b, euro, true);
        }
        k->RefreshBuchungsSalden();
        return k;
    }

    // "Drucker einrichten" chooses a PDF file.
    static void pdfEinrichten(QDialog *d, const QString &pdf)
    {
        PrintDialog::setNextAnswers({[pdf](QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        }});
        kind<QAbstractButton>(d, QStringLiteral("btDrucker"))->click();
    }

    struct Lauf
    {
        bool ergebnis = false;
        bool offen = false;
        QStringList konten;
        QString gewaehlt;
        bool uebersicht = false;
        bool kontoAktiv = false;
        bool zeitraumSichtbar = false;
        bool datumSichtbar = false;
        bool formatWaehlbar = false;
    };

    Lauf drucke(TKonto *vorwahl, const std::function<void(QDialog *)> &eingabe)
    {
        TPrintDialogForm dialog(*f.welt);
        Lauf lauf;
        UiFixture::whenModal([&](QDialog *d) {
            auto *cb = kind<QComboBox>(d, "cbKonto");
            for (int i = 0; i < cb->count(); ++i)
                lauf.konten << cb->itemText(i);
            lauf.gewaehlt = cb->currentText();
            lauf.uebersicht = kind<QRadioButton>(d, "rbUebersicht")->isChecked();
            lauf.kontoAktiv = cb->isEnabled();
            lauf.zeitraumSichtbar = kind<QGroupBox>(d, "gbZeitraum")->isVisible();
            lauf.datumSichtbar = kind<QDateEdit>(d, "deVon")->isVisible();
            lauf.formatWaehlbar = kind<QRadioButton>(d, "rbQuerformat")->isEnabled();
            if (eingabe)
                eingabe(d);
            lauf.offen = klicke(d);
        });
        lauf.ergebnis = dialog.Execute(vorwahl);
        return lauf;
    }

    static void waehle(QDialog *d, const QString &text)
    {
        auto *cb = kind<QComboBox>(d, "cbKonto");
        cb->setCurrentIndex(cb->findText(text));
        Q_EMIT cb->activated(cb->currentIndex());
    }

    static QString pdfText(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private Q_SLOTS:
    void initTestCase()
    {
        UiFixture::initOnce();
        QVERIFY(dir.isValid());
    }
    void init()
    {
        f.setUp();
        euro = f.waehrung(QStringLiteral("Euro"), QStringLiteral("EUR"), 1);
    }
    void cleanup() { f.tearDown(); }

    void ohneKontoIstDieUebersichtGewaehlt()
    {
        konto(QStringLiteral("Sparbuch"), 1);
        konto(QStringLiteral("Girokonto"), 1);
        const Lauf lauf = drucke(nullptr, [](QDialog *d) { d->reject(); });
        QCOMPARE(lauf.konten, (QStringList{"<alle Konten>", "Girokonto", "Sparbuch"}));
        QVERIFY(lauf.uebersicht);
        QVERIFY(lauf.gewaehlt.isEmpty());
        QVERIFY(!lauf.kontoAktiv);
        QVERIFY(!lauf.zeitraumSichtbar);
    }

    // clang-format off
    void formatNurFuerGeldkonten_data()
    {
        QTest::addColumn<QString>("wahl");
        QTest::addColumn<bool>("waehlbar");
        QTest::newRow("Geldkonto") << "Girokonto" << true;
        QTest::newRow("Depot") << "Depot" << false;
        QTest::newRow("alle Konten") << "<alle Konten>" << false;
    }
    // clang-format on

    void formatNurFuerGeldkonten()
    {
        QFETCH(QString, wahl);
        QFETCH(bool, waehlbar);
        TKonto *giro = konto(QStringLiteral("Girokonto"), 1);
        konto(QStringLiteral("Depot"), 1, ktDepot);
        bool quer = true;
        bool querAktiv = true;
        const Lauf lauf = drucke(giro, [&](QDialog *d) {
            kind<QRadioButton>(d, "rbQuerformat")->setChecked(true);
            waehle(d, wahl);
            quer = kind<QRadioButton>(d, "rbQuerformat")->isChecked();
            querAktiv = kind<QRadioButton>(d, "rbQuerformat")->isEnabled();
            d->reject();
        });
        QCOMPARE(lauf.gewaehlt, QStringLiteral("Girokonto"));
        QVERIFY(lauf.kontoAktiv && lauf.zeitraumSichtbar && lauf.formatWaehlbar);
        QVERIFY(!lauf.datumSichtbar);
        QCOMPARE(querAktiv, waehlbar);
        QCOMPARE(quer, waehlbar);
    }

    void bereichZeigtDieDatumsfelder()
    {
        bool sichtbar = false;
        drucke(konto(QStringLiteral("Girokonto"), 1), [&](QDialog *d) {
            kind<QRadioButton>(d, "rbBereich")->click();
            sichtbar = kind<QDateEdit>(d, "deVon")->isVisible() && kind<QDateEdit>(d, "deBis")->isVisible();
            kind<QRadioButton>(d, "rbAlle")->click();
            sichtbar = sichtbar && !kind<QDateEdit>(d, "deVon")->isVisible();
            d->reject();
        });
        QVERIFY(sichtbar);
    }

    void ohneAuswahlEineWarnung()
    {
        konto(QStringLiteral("Girokonto"), 1);
        const Lauf lauf = drucke(nullptr, [](QDialog *d) { kind<QRadioButton>(d, "rbKonto")->click(); });
        QVERIFY(lauf.offen);
        QCOMPARE(UiFixture::shownTexts(), QStringList{QStringLiteral("Bitte wählen Sie ein Konto aus!")});
    }

    // clang-format off
    void kontoInEinePdfDatei_data()
    {
        QTest::addColumn<bool>("quer");
        QTest::addColumn<QString>("spalte");
        QTest::newRow("Hochformat") << false << "Verwendungszweck";
        QTest::newRow("Querformat") << true << "Unterkategorie";
    }
    // clang-format on

    void kontoInEinePdfDatei()
    {
        QFETCH(bool, quer);
        QFETCH(QString, spalte);
        const QString pdf = dir.filePath(QStringLiteral("konto.pdf"));
        QFile::remove(pdf);
        const Lauf lauf = drucke(konto(QStringLiteral("Girokonto"), 70), [&](QDialog *d) {
            pdfEinrichten(d, pdf);
            kind<QRadioButton>(d, quer ? "rbQuerformat" : "rbHochformat")->setChecked(true);
        });
        QVERIFY(lauf.ergebnis);
        QCOMPARE(PrintDialog::shownCount(), 1);
        QCOMPARE(UiFixture::shownTexts(), QStringList{QStringLiteral("Die Daten wurden erfolgreich gedruckt!")});
        QVERIFY(fileBytes(pdf).startsWith("%PDF-"));
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is missing");
        const QString text = pdfText(pdf);
        QCOMPARE(text.count(u'\f'), 2);
        QVERIFY(text.contains(spalte));
        QVERIFY(text.contains(QStringLiteral("Zweck 70")));
    }

    void alleKontenInEinDokument()
    {
        const QString pdf = dir.filePath(QStringLiteral("alle.pdf"));
        konto(QStringLiteral("Girokonto"), 3);
        konto(QStringLiteral("Leer"), 0);
        konto(QStringLiteral("Depot"), 2, ktDepot);
        const Lauf lauf = drucke(nullptr, [&](QDialog *d) {
            pdfEinrichten(d, pdf);
            kind<QRadioButton>(d, "rbKonto")->click();
            waehle(d, QStringLiteral("<alle Konten>"));
        });
        QVERIFY(lauf.ergebnis);
        QCOMPARE(UiFixture::shownTexts(), QStringList{QStringLiteral("Die Daten wurden erfolgreich gedruckt!")});
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is missing");
        const QString text = pdfText(pdf);
        QCOMPARE(text.count(u'\f'), 2);
        QVERIFY(text.contains(QStringLiteral("Konto: Girokonto")) && text.contains(QStringLiteral("Konto: Depot")));
    }

    void auswertungEinesKontosInEinePdfDatei()
    {
        const QString pdf = dir.filePath(QStringLiteral("auswertung.pdf"));
        konto(QStringLiteral("Girokonto"), 3);
        konto(QStringLiteral("Depot"), 2, ktDepot);
        QStringList ziele;
        QStringList jahre;
        bool zeitraumSichtbar = true;
        const Lauf lauf = drucke(nullptr, [&](QDialog *d) {
            pdfEinrichten(d, pdf);
            kind<QRadioButton>(d, "rbAuswertung")->click();
            zeitraumSichtbar = kind<QGroupBox>(d, "gbZeitraum")->isVisible();
            auto *ziel = kind<QComboBox>(d, "cbAuswertung");
            for (int i = 0; i < ziel->count(); ++i)
                ziele << ziel->itemText(i);
            ziel->setCurrentIndex(ziel->findText(QStringLiteral("Girokonto")));
            Q_EMIT ziel->activated(ziel->currentIndex());
            auto *jahr = kind<QComboBox>(d, "cbAuswertungJahr");
            for (int i = 0; i < jahr->count(); ++i)
                jahre << jahr->itemText(i);
        });
        QVERIFY(lauf.ergebnis);
        QVERIFY(!zeitraumSichtbar);
        // Securities accounts have no categories to evaluate.
        QCOMPARE(ziele, (QStringList{"Alle Konten", "Girokonto"}));
        QCOMPARE(jahre, QStringList{"2024"});
        QCOMPARE(UiFixture::shownTexts(), QStringList{QStringLiteral("Die Daten wurden erfolgreich gedruckt!")});
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is missing");
        QVERIFY(pdfText(pdf).contains(QStringLiteral("Auswertung 2024: Girokonto")));
    }

    void uebersichtLaesstDenDialogOffen()
    {
        const QString pdf = dir.filePath(QStringLiteral("uebersicht.pdf"));
        konto(QStringLiteral("Girokonto"), 3);
        const Lauf lauf = drucke(nullptr, [&](QDialog *d) { pdfEinrichten(d, pdf); });
        QVERIFY(lauf.offen);
        QVERIFY(UiFixture::shownTexts().isEmpty());
        QVERIFY(fileBytes(pdf).startsWith("%PDF-"));
    }

    void nichtsGedrucktWirdGesagt()
    {
        const QString pdf = dir.filePath(QStringLiteral("leer.pdf"));
        const Lauf lauf = drucke(konto(QStringLiteral("Leer"), 0), [&](QDialog *d) { pdfEinrichten(d, pdf); });
        QVERIFY(lauf.offen);
        QCOMPARE(UiFixture::shownTexts(),
                 QStringList{QStringLiteral("Das Konto Leer enthält keine Buchungen.\rEs wurde nichts gedruckt.")});
        QVERIFY(!QFile::exists(pdf));
    }

    void fehlerBeimSchreibenIstKeinErfolg()
    {
        const QString pdf = dir.filePath(QStringLiteral("fehlt/konto.pdf"));
        const Lauf lauf = drucke(konto(QStringLiteral("Girokonto"), 3), [&](QDialog *d) { pdfEinrichten(d, pdf); });
        QVERIFY(!lauf.ergebnis);
        QVERIFY(!lauf.offen);
        QCOMPARE(UiFixture::shownTexts(),
                 QStringList{QStringLiteral("Es ist ein Fehler beim Drucken aufgetreten!\rDie Datei %1 kann nicht "
                                            "geschrieben werden.")
                                 .arg(pdf)});
        QCOMPARE(MessageBox::shown().value(0).kind, MessageBox::Error);
    }

    void langerDruckZeigtFortschrittUndLaesstSichAbbrechen()
    {
        const QString pdf = dir.filePath(QStringLiteral("lang.pdf"));
        TKonto *lang = konto(QStringLiteral("Lang"), TPrintDialogForm::LangerDruck);
        QString knopf;
        bool gesperrt = false;
        std::function<void()> abbrechen;
        abbrechen = [&] {
            const auto fenster = QApplication::topLevelWidgets();
            for (QWidget *w : fenster) {
                auto *fortschritt = qobject_cast<QProgressDialog *>(w->findChild<QProgressDialog *>("Fortschritt"));
                if (fortschritt && fortschritt->isVisible()) {
                    knopf = fortschritt->findChild<QPushButton *>()->text();
                    gesperrt = !fortschritt->parentWidget()->findChild<QPushButton *>("btOk")->isEnabled();
                    fortschritt->cancel();
                    return;
                }
            }
            QTimer::singleShot(1, abbrechen);
        };
        const Lauf lauf = drucke(lang, [&](QDialog *d) {
            pdfEinrichten(d, pdf);
            QTimer::singleShot(0, abbrechen);
        });
        QVERIFY(lauf.offen);
        QCOMPARE(knopf, QStringLiteral("Abbrechen"));
        QVERIFY(gesperrt);
        QVERIFY(UiFixture::shownTexts().isEmpty());
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("lang*")}, QDir::Files), QStringList());
    }

    void druckerDerNichtBeginnenKannMeldetEinenFehler()
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("fehlt/drucker.pdf")));
        TDruckerZiel ziel(printer);
        TDruckWahl wahl;
        wahl.Was = TDruckWahl::EinKonto;
        wahl.Konto = konto(QStringLiteral("Girokonto"), 3);
        try {
            Drucke(*f.welt, wahl, ziel);
            QFAIL("no error");
        } catch (const EDruckFehler &e) {
            QCOMPARE(e.message(),
                     QStringLiteral(
                         "Es ist ein Fehler beim Drucken aufgetreten!\rDer Druck konnte nicht begonnen werden."));
        }
    }

    void druckerDrucktSeiteFuerSeite()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = dir.filePath(QStringLiteral("drucker.pdf"));
        printer.setOutputFileName(pdf);
        TDruckerZiel ziel(printer);
        TDruckWahl wahl;
        wahl.Was = TDruckWahl::EinKonto;
        wahl.Konto = konto(QStringLiteral("Girokonto"), 100);
        QCOMPARE(Drucke(*f.welt, wahl, ziel), 2);
        QVERIFY(fileBytes(pdf).startsWith("%PDF-"));
    }
};

QTEST_MAIN(TestDlgDrucken)
#include "tst_dlg_drucken.moc"
