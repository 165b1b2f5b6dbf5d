#include "core/DateTime.h"
#include "exchange/ImportSwiftMT940BookingU.h"
#include "model/BuchungU.h"
#include "model/KategorienU.h"
#include "model/KontoU.h"
#include "support/DocumentHelpers.h"
#include "support/UiFixture.h"
#include "ui/mt940/AuszugUebernahmeDialog.h"
#include "ui/mt940/AuszugZeilenModell.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

const QString GiroIban = QStringLiteral("DE02120300000000202051");
const QString SparIban = QStringLiteral("DE48400501502504118312");

} // namespace

// The dialog "Auszug übernehmen": the rows, their editing in place, booking in one step with
// the balance check, and the row that keeps everything from being booked.
class TestAuszugUebernahmeDialog : public QObject
{
    Q_OBJECT

    UiFixture fixture;
    TKonto *giro = nullptr;
    TKonto *sparbuch = nullptr;
    std::unique_ptr<TSwiftMT940File> a;
    TSwiftMT940File &auszug() { return *a; }

    static std::unique_ptr<TUmsatz> posten(TDateTime datum, double betrag, const QString &name, const QString &zweck,
                                           const QString &iban = QString(), bool vorgemerkt = false)
    {
        TUmsatzDaten d;
        d.Valuta = d.Buchungsdatum = datum;
        d.Betrag = Currency::fromDouble(betrag);
        d.Kennung = betrag < 0 ? kMinus : kPlus;
        d.SenderEmpfaengerName = name;
        d.Sepa.Name = name;
        d.Sepa.Verwendungszweck = zweck;
        d.Sepa.IBAN = iban;
        d.Vorgemerkt = vorgemerkt;
        return std::make_unique<TUmsatz>(std::move(d));
    }

    void buche(TKonto *konto, TDateTime datum, double betrag, const QString &empfaenger, const char *kategorie,
               const char *unter)
    {
        auto *b = new TKontoBuchung;
        b->SetDatum(datum);
        b->SetBetrag(Currency::fromDouble(betrag));
        b->SetTyp(btAusEingang);
        b->SetEmpfaenger(empfaenger);
        TKategorie *k = fixture.welt->Kategorien().Add(QString::fromUtf8(kategorie));
        b->SetKategorie(k);
        b->SetUnterKategorie(k->UnterKategorien().Add(QString::fromUtf8(unter)));
        konto->Add(b, konto->Waehrung(), true);
    }

    template<class T>
    static T *control(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }

    static QString zelle(QAbstractItemModel *m, int zeile, int spalte)
    {
        return m->index(zeile, spalte).data().toString();
    }

    static QString bildDatei(const QString &name)
    {
        const QString ordner = QDir::temp().filePath(QStringLiteral("vusk-auszug"));
        QDir().mkpath(ordner);
        return QDir(ordner).filePath(name + QStringLiteral(".png"));
    }

private Q_SLOTS:
    void initTestCase() { UiFixture::initOnce(); }

    void init()
    {
        fixture.setUp();
        TWaehrung *euro = fixture.waehrung(QStringLiteral("Euro"), QStringLiteral("EUR"), 1);
        giro = fixture.konto(QStringLiteral("Girokonto"), euro);
        giro->SetIBAN(GiroIban);
        sparbuch = fixture.konto(QStringLiteral("Sparbuch"), euro);
        sparbuch->SetIBAN(SparIban);
        for (int monat = 1; monat <= 6; ++monat)
            buche(giro, EncodeDate(2024, monat, 3), -84, QStringLiteral("Stadtwerke Münster"), "Wohnen", "Strom");
        buche(giro, EncodeDate(2024, 12, 20), 1000, QStringLiteral("Arbeitgeber"), "Einkommen", "Gehalt");
        fixture.welt->Refresh();
        fixture.welt->SetChanged(false);

        a = std::make_unique<TSwiftMT940File>();
        auszug().AddAnfangsSaldo(
            std::make_unique<TSaldo>(kPlus, EncodeDate(2024, 12, 31), QStringLiteral("EUR"), giro->Bestand()));
        auszug().AddSchlussSaldo(std::make_unique<TSaldo>(kPlus, EncodeDate(2025, 1, 10), QStringLiteral("EUR"),
                                                          giro->Bestand() + Currency::fromDouble(-84 - 200 - 12.5)));
        auszug().AddUmsatz(posten(EncodeDate(2025, 1, 3), -84, QStringLiteral("STADTWERKE MUENSTER GMBH"),
                                  QStringLiteral("Abschlag Strom 01/2025")));
        auszug().AddUmsatz(
            posten(EncodeDate(2025, 1, 5), -200, QStringLiteral("Ich"), QStringLiteral("Sparen"), SparIban));
        auszug().AddUmsatz(
            posten(EncodeDate(2025, 1, 8), -12.5, QStringLiteral("Kiosk Ecke"), QStringLiteral("Zeitung")));
        auszug().AddUmsatz(posten(EncodeDate(2025, 1, 9), -30, QStringLiteral("Tankstelle"), QStringLiteral("Benzin"),
                                  QString(), true));
        auszug().CalculateUmsatzSaldos();
    }

    void cleanup()
    {
        a.reset();
        fixture.tearDown();
    }

    void theRowsAreAModelThatPassesTheTester()
    {
        TAuszugUebernahmeDialog dialog(*fixture.welt, *giro, auszug());
        auto *tabelle = control<QTableView>(dialog, "tvZeilen");
        QAbstractItemModel *m = tabelle->model();
        QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m->rowCount(), 4);
        QStringList kopf;
        for (int s = 0; s < m->columnCount(); ++s)
            kopf << m->headerData(s, Qt::Horizontal).toString();
        QCOMPARE(kopf, (QStringList{"Übernehmen", "Datum", "Betrag", "Empfänger", "Kategorie", "Unterkategorie",
                                    "Gegenkonto", "Verwendungszweck", "Vorschlag", "Zustand"}));
        // Learned payee and category, an own transfer, nothing known, a pending item.
        QCOMPARE(zelle(m, 0, TAuszugZeilenModell::Empfaenger), QStringLiteral("Stadtwerke Münster"));
        QCOMPARE(zelle(m, 0, TAuszugZeilenModell::Kategorie), QStringLiteral("Wohnen"));
        QCOMPARE(zelle(m, 0, TAuszugZeilenModell::Unterkategorie), QStringLiteral("Strom"));
        QCOMPARE(zelle(m, 0, TAuszugZeilenModell::Herkunft), QStringLiteral("gelernt"));
        QCOMPARE(zelle(m, 0, TAuszugZeilenModell::Betrag), QStringLiteral("-84,00"));
        QCOMPARE(zelle(m, 1, TAuszugZeilenModell::Gegenkonto), QStringLiteral("Sparbuch"));
        QCOMPARE(zelle(m, 2, TAuszugZeilenModell::Herkunft), QStringLiteral("keine"));
        QCOMPARE(zelle(m, 3, TAuszugZeilenModell::Zustand), QStringLiteral("vorgemerkt"));
        QCOMPARE(m->index(3, TAuszugZeilenModell::Uebernehmen).data(Qt::CheckStateRole).value<Qt::CheckState>(),
                 Qt::Unchecked);
        QVERIFY(!(m->flags(m->index(3, TAuszugZeilenModell::Kategorie)) & Qt::ItemIsEditable));
        QVERIFY(!m->setData(m->index(3, TAuszugZeilenModell::Uebernehmen), Qt::Checked, Qt::CheckStateRole));

        // Edited in the row; another category drops the old subcategory, an unknown account is refused.
        QVERIFY(m->setData(m->index(2, TAuszugZeilenModell::Kategorie), QStringLiteral("Freizeit")));
        QVERIFY(m->setData(m->index(2, TAuszugZeilenModell::Unterkategorie), QStringLiteral("Presse")));
        QVERIFY(m->setData(m->index(0, TAuszugZeilenModell::Kategorie), QStringLiteral("Haushalt")));
        QCOMPARE(zelle(m, 0, TAuszugZeilenModell::Unterkategorie), QString());
        QVERIFY(!m->setData(m->index(1, TAuszugZeilenModell::Gegenkonto), QStringLiteral("Gibt es nicht")));
        QCOMPARE(zelle(m, 1, TAuszugZeilenModell::Gegenkonto), QStringLiteral("Sparbuch"));
        QVERIFY(!fixture.welt->Changed());
    }

    // Typed with completion from the world's lists; the counter account is chosen from the
    // other money accounts.
    void editorsInTheRowOfferTheWorldsNames()
    {
        TAuszugUebernahmeDialog dialog(*fixture.welt, *giro, auszug());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *tabelle = control<QTableView>(dialog, "tvZeilen");
        QAbstractItemModel *m = tabelle->model();

        tabelle->edit(m->index(2, TAuszugZeilenModell::Kategorie));
        auto *ed = control<QLineEdit>(dialog, "edZeile");
        QStringList vorschlaege;
        for (int i = 0; i < ed->completer()->model()->rowCount(); ++i)
            vorschlaege << ed->completer()->model()->index(i, 0).data().toString();
        QCOMPARE(vorschlaege, (QStringList{"Einkommen", "Wohnen"}));
        ed->setText(QStringLiteral("Wohnen"));
        QTest::keyClick(ed, Qt::Key_Return);
        // The view takes the entry on its next turn.
        QTRY_COMPARE(zelle(m, 2, TAuszugZeilenModell::Kategorie), QStringLiteral("Wohnen"));

        tabelle->edit(m->index(2, TAuszugZeilenModell::Unterkategorie));
        ed = control<QLineEdit>(dialog, "edZeile");
        QCOMPARE(ed->completer()->model()->index(0, 0).data().toString(), QStringLiteral("Strom"));
        QTest::keyClick(ed, Qt::Key_Escape);
        QTRY_VERIFY(!dialog.findChild<QLineEdit *>(QStringLiteral("edZeile")));

        tabelle->edit(m->index(2, TAuszugZeilenModell::Gegenkonto));
        auto *cb = control<QComboBox>(dialog, "cbGegenkonto");
        QStringList konten;
        for (int i = 0; i < cb->count(); ++i)
            konten << cb->itemText(i);
        QCOMPARE(konten, (QStringList{"", "Sparbuch"}));
        cb->setCurrentIndex(1);
        QTest::keyClick(cb, Qt::Key_Return);
        QTRY_COMPARE(zelle(m, 2, TAuszugZeilenModell::Gegenkonto), QStringLiteral("Sparbuch"));
    }

    void booksTheCheckedRowsInOneStepThenChecksTheBalance()
    {
        TAuszugUebernahmeDialog dialog(*fixture.welt, *giro, auszug());
        QAbstractItemModel *m = control<QTableView>(dialog, "tvZeilen")->model();
        m->setData(m->index(2, TAuszugZeilenModell::Kategorie), QStringLiteral("Freizeit"));
        const int vorher = fixture.welt->Buchungen().Count();
        QTest::mouseClick(control<QPushButton>(dialog, "btBuchen"), Qt::LeftButton);
        QCOMPARE(control<QLabel>(dialog, "lErgebnis")->text(),
                 QStringLiteral("3 Buchungen übernommen.\nDer Bestand stimmt mit dem Kontoauszug überein."));
        QCOMPARE(fixture.welt->Buchungen().Count(), vorher + 4); // the transfer with its counter-booking
        QCOMPARE(sparbuch->Bestand(), Currency::fromDouble(200));
        QCOMPARE(fixture.welt->Kategorien().Find(QStringLiteral("Freizeit")) != nullptr, true);
        QCOMPARE(zelle(m, 0, TAuszugZeilenModell::Zustand), QStringLiteral("bereits importiert"));
        QVERIFY(!(m->flags(m->index(0, TAuszugZeilenModell::Kategorie)) & Qt::ItemIsEditable));
        QVERIFY(fixture.welt->Changed());
    }

    void aRowThatCannotBeBookedKeepsEverythingOut()
    {
        TAuszugUebernahmeDialog dialog(*fixture.welt, *giro, auszug());
        QAbstractItemModel *m = control<QTableView>(dialog, "tvZeilen")->model();
        m->setData(m->index(2, TAuszugZeilenModell::Unterkategorie), QStringLiteral("Presse"));
        const QByteArray vorher = writeDocument(*fixture.welt);
        QTest::mouseClick(control<QPushButton>(dialog, "btBuchen"), Qt::LeftButton);
        QCOMPARE(control<QLabel>(dialog, "lErgebnis")->text(),
                 QStringLiteral("Zeile 3 (08.01.2025, -12,50) kann nicht gebucht werden: Sie müssen zuerst eine "
                                "Kategorie angeben! Es wurde nichts gebucht."));
        QCOMPARE(control<QTableView>(dialog, "tvZeilen")->currentIndex().row(), 2);
        QVERIFY(m->index(2, 0).data(Qt::BackgroundRole).isValid());
        QVERIFY(!fixture.welt->Changed());
        QCOMPARE(writeDocument(*fixture.welt), vorher);
        QVERIFY(dialog.grab().save(bildDatei(QStringLiteral("auszug-fehler"))));
    }

    // A statement that names another account is booked only when the user says so.
    void asksBeforeBookingAStatementOfAnotherAccount()
    {
        auszug().AddLine(TSwift940Line(QStringLiteral("25"), SparIban));
        TAuszugUebernahmeDialog dialog(*fixture.welt, *giro, auszug());
        MessageBox::setNextAnswers({MessageBox::Nein});
        QTest::mouseClick(control<QPushButton>(dialog, "btBuchen"), Qt::LeftButton);
        QCOMPARE(fixture.shownTexts(),
                 QStringList{QStringLiteral("Der Kontoauszug gehört zum Konto \"Sparbuch\" (%1), nicht zu "
                                            "\"Girokonto\".\rSoll er trotzdem übernommen werden?")
                                 .arg(SparIban)});
        QVERIFY(!fixture.welt->Changed());
    }

    void aRuleIsMadeFromTheCurrentRow()
    {
        TAuszugUebernahmeDialog dialog(*fixture.welt, *giro, auszug());
        TZuordnungsRegel erhalten;
        dialog.SetRegelEditor([&](QWidget *parent, const TZuordnungsRegel &regel) {
            QCOMPARE(parent, &dialog);
            erhalten = regel;
            TZuordnungsRegel kiosk;
            kiosk.Text = QStringLiteral("Kiosk");
            kiosk.Kategorie = QStringLiteral("Freizeit");
            QCOMPARE(fixture.welt->Zuordnungsregeln().Add(kiosk), QString());
        });
        QAbstractItemModel *m = control<QTableView>(dialog, "tvZeilen")->model();
        control<QTableView>(dialog, "tvZeilen")->selectRow(0);
        QTest::mouseClick(control<QPushButton>(dialog, "btRegel"), Qt::LeftButton);
        QCOMPARE(erhalten.Feld, TRegelFeld::Empfaenger);
        QCOMPARE(erhalten.Vergleich, TRegelVergleich::Enthaelt);
        QCOMPARE(erhalten.Text, QStringLiteral("STADTWERKE MUENSTER GMBH"));
        QCOMPARE(erhalten.Empfaenger, QStringLiteral("Stadtwerke Münster"));
        QCOMPARE(erhalten.Kategorie, QStringLiteral("Wohnen"));
        QCOMPARE(erhalten.Unterkategorie, QStringLiteral("Strom"));
        // The rule made in the editor applies at once.
        QCOMPARE(zelle(m, 2, TAuszugZeilenModell::Kategorie), QStringLiteral("Freizeit"));
        QCOMPARE(zelle(m, 2, TAuszugZeilenModell::Herkunft), QStringLiteral("Regel"));
    }

    void picture()
    {
        TAuszugUebernahmeDialog dialog(*fixture.welt, *giro, auszug());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.grab().save(bildDatei(QStringLiteral("auszug-uebernehmen"))));
    }
};

QTEST_MAIN(TestAuszugUebernahmeDialog)
#include "tst_auszuguebernahmedialog.moc"
