#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "support/UiFixture.h"
#include "ui/KontoSeiten.h"
#include "ui/VuskMainU.h"
#include "ui/auswertung/AuswertungSeite.h"
#include "ui/auswertung/AuswertungsDiagramm.h"
#include "ui/auswertung/AuswertungsListe.h"
#include "ui/auswertung/ZellenBuchungen.h"
#include "ui/buchungen/BuchungsSeite.h"
#include "ui/kontobaum/KontoBaumPanel.h"

#include <QAction>
#include <QBarSet>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

// The page "Auswertung" in the main window, on a household of Giro and Kasse (Franken) in the
// folder Haushalt, Sparen and a securities account beside them.
class TestAuswertungsSeite : public QObject
{
    Q_OBJECT

    UiFixture fixture;
    std::unique_ptr<TFormMain> form;

    TAuswertungSeite &seite() { return form->seiten().auswertung(); }
    TAuswertungsListe &liste() { return seite().liste(); }

    template<class T>
    T *kind(QObject *parent, const char *name)
    {
        T *w = parent->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no %s", name);
        return w;
    }

    const TKontoBaumItem *knoten(const QString &name)
    {
        TWelt &w = *fixture.welt;
        if (TKontoBaumList *ordner = w.KontoBaum().Root().GetListByName(name))
            return ordner;
        return w.Kontos().Find(name, false)->KontoBaumKonto();
    }

    void waehle(const QString &name)
    {
        QVERIFY2(UiFixture::waehleKnoten(form->kontoBaum().baum(), knoten(name)), qPrintable(name));
    }

    void zeigeAuswertung(const QString &name)
    {
        waehle(name);
        form->seiten().zeige(TKontoSeiten::Auswertung);
    }

    // The rows as "name" with their subcategories as "  name", in the order shown.
    QStringList zeilen()
    {
        QStringList result;
        for (int i = 0; i < liste().topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = liste().topLevelItem(i);
            result << item->text(0);
            for (int k = 0; k < item->childCount(); ++k)
                result << QStringLiteral("  ") + item->child(k)->text(0);
        }
        return result;
    }

    QTreeWidgetItem *zeile(const QString &name, const QString &unter = QString())
    {
        for (int i = 0; i < liste().topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = liste().topLevelItem(i);
            if (item->text(0) != name)
                continue;
            if (unter.isEmpty())
                return item;
            for (int k = 0; k < item->childCount(); ++k) {
                if (item->child(k)->text(0) == unter)
                    return item->child(k);
            }
        }
        qFatal("no row %s", qPrintable(name));
    }

    static int monat(int m) { return TAuswertungsListe::SpalteJanuar + m - 1; }

    void doppelklick(QTreeWidgetItem *item, int spalte) { Q_EMIT liste().itemDoubleClicked(item, spalte); }

    TZellenBuchungenForm *offeneZelle()
    {
        return seite().findChild<TZellenBuchungenForm *>(QStringLiteral("TZellenBuchungenForm"));
    }

private Q_SLOTS:
    void initTestCase() { UiFixture::initOnce(); }
    void init()
    {
        fixture.setUp();
        QVERIFY(fixture.welt->Load(QStringLiteral(VUSK_TEST_DATA "/auswertung/welt.xml")));
        form = std::make_unique<TFormMain>(*fixture.welt);
        form->resize(1100, 700);
        form->show();
    }
    void cleanup()
    {
        form.reset();
        fixture.tearDown();
    }

    void accountShowsItsLatestYearByCategoryAndMonth()
    {
        zeigeAuswertung(QStringLiteral("Giro"));
        QCOMPARE(form->seiten().aktiv(), TKontoSeiten::Auswertung);
        QCOMPARE(kind<QLabel>(&seite(), "lbAuswertung")->text(), QStringLiteral("Giro - Euro"));
        auto *jahr = kind<QComboBox>(&seite(), "cbJahr");
        QCOMPARE(jahr->count(), 2);
        QCOMPARE(jahr->itemText(0), QStringLiteral("2024"));
        QCOMPARE(jahr->currentText(), QStringLiteral("2024"));
        QCOMPARE(zeilen(), (QStringList{"Einnahmen", "Gehalt", "Summe Einnahmen", "Ausgaben", "Haushalt",
                                        "  Lebensmittel", "Wohnen", "  Miete", "(ohne Kategorie)", "Summe Ausgaben",
                                        "Umbuchungen", "Depot", "Kasse", "Sparen", "Summe Umbuchungen", "Saldo"}));
        QCOMPARE(liste().headerItem()->text(monat(3)), QStringLiteral("Mär"));
        QCOMPARE(liste().columnCount(), TAuswertungsListe::SpalteMittel + 1);
        QCOMPARE(zeile(QStringLiteral("Gehalt"))->text(monat(1)), QStringLiteral("2.500,00"));
        QVERIFY(zeile(QStringLiteral("Gehalt"))->text(monat(2)).isEmpty());
        QCOMPARE(zeile(QStringLiteral("Haushalt"), QStringLiteral("Lebensmittel"))->text(monat(2)),
                 QStringLiteral("30,00"));
        QCOMPARE(zeile(QStringLiteral("Gehalt"))->text(TAuswertungsListe::SpalteMittel), QStringLiteral("208,33"));

        // The charts: the year's sums per month, and the worth at every month end of the book.
        const QList<QBarSet *> saetze = seite().diagramm().findChildren<QBarSet *>();
        QCOMPARE(saetze.size(), 2);
        QCOMPARE(saetze.at(0)->at(0), 2500.0);
        QCOMPARE(seite().diagramm().findChild<QLineSeries *>()->count(), 4);

        jahr->setCurrentIndex(1);
        Q_EMIT jahr->activated(1);
        QCOMPARE(seite().Jahr(), 2023);
        QCOMPARE(zeile(QStringLiteral("Gehalt"))->text(monat(12)), QStringLiteral("2.000,00"));
    }

    void comparisonAddsLastYearAndTheDifference()
    {
        zeigeAuswertung(QStringLiteral("Giro"));
        kind<QCheckBox>(&seite(), "cbVorjahr")->click();
        QCOMPARE(liste().columnCount(), TAuswertungsListe::SpalteDifferenz + 1);
        QCOMPARE(liste().headerItem()->text(TAuswertungsListe::SpalteVorjahr), QStringLiteral("Vorjahr"));
        QTreeWidgetItem *gehalt = zeile(QStringLiteral("Gehalt"));
        QCOMPARE(gehalt->text(TAuswertungsListe::SpalteVorjahr), QStringLiteral("2.000,00"));
        QCOMPARE(gehalt->text(TAuswertungsListe::SpalteDifferenz), QStringLiteral("500,00"));
    }

    void securitiesAccountHasNoEvaluation()
    {
        zeigeAuswertung(QStringLiteral("Giro"));
        waehle(QStringLiteral("Depot"));
        QVERIFY(!form->seiten().isTabVisible(TKontoSeiten::Auswertung));
        QCOMPARE(form->seiten().aktiv(), TKontoSeiten::KontoDaten);
        waehle(QStringLiteral("Haushalt"));
        QVERIFY(form->seiten().isTabVisible(TKontoSeiten::Auswertung));
    }

    void walkingTheTreeStaysOnThePageAndKeepsWhatWasComputed()
    {
        zeigeAuswertung(QStringLiteral("Giro"));
        waehle(QStringLiteral("Haushalt"));
        QCOMPARE(form->seiten().aktiv(), TKontoSeiten::Auswertung);
        QCOMPARE(zeile(QStringLiteral("Summe Umbuchungen"))->text(monat(3)), QStringLiteral("-1.500,00"));
        waehle(QStringLiteral("Giro"));
        QCOMPARE(form->seiten().aktiv(), TKontoSeiten::Auswertung);
        QCOMPARE(seite().cache().anzahl(), size_t(2));

        // A change of the data drops what was kept; the visible page computes its node again.
        form->seiten().datenGeaendert();
        QCOMPARE(seite().cache().anzahl(), size_t(1));
        QCOMPARE(zeile(QStringLiteral("Gehalt"))->text(monat(1)), QStringLiteral("2.500,00"));
    }

    void accountCellOpensTheFilteredBookingList()
    {
        zeigeAuswertung(QStringLiteral("Giro"));
        doppelklick(zeile(QStringLiteral("Haushalt")), monat(1));
        QCOMPARE(form->seiten().aktiv(), TKontoSeiten::KontoDaten);
        TBuchungsSeite &buchungen = form->seiten().kontoDaten();
        QVERIFY(buchungen.FilterAktiv());
        QVERIFY(kind<QAction>(form.get(), "miFilter")->isChecked());
        QCOMPARE(buchungen.Konto()->FilterListe().size(), size_t(1));
        QCOMPARE(buchungen.Konto()->FilterListe().front()->Betrag(), Currency::fromDouble(-80.25));
    }

    void cellsTheFilterCannotSayOpenTheirBookings_data()
    {
        QTest::addColumn<QString>("knoten");
        QTest::addColumn<QString>("kategorie");
        QTest::addColumn<QString>("unter");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<int>("anzahl");
        // clang-format off
        QTest::newRow("a transfer carries the category in February") << "Giro" << "Haushalt" << "" << monat(2) << 1;
        QTest::newRow("bookings without a category") << "Giro" << "(ohne Kategorie)" << "" << monat(1) << 1;
        QTest::newRow("folder, a subcategory converted from Franken") << "Haushalt" << "Haushalt" << "Drogerie" << monat(3) << 1;
        QTest::newRow("folder, the balance of the year") << "Haushalt" << "Saldo" << "" << int(TAuswertungsListe::SpalteSumme) << 9;
        QTest::newRow("folder, last year's balance") << "Haushalt" << "Saldo" << "" << int(TAuswertungsListe::SpalteVorjahr) << 3;
        // clang-format on
    }

    // Every cell equals the sum of the bookings its double-click shows.
    void cellsTheFilterCannotSayOpenTheirBookings()
    {
        QFETCH(QString, knoten);
        QFETCH(QString, kategorie);
        QFETCH(QString, unter);
        QFETCH(int, spalte);
        QFETCH(int, anzahl);
        zeigeAuswertung(knoten);
        kind<QCheckBox>(&seite(), "cbVorjahr")->click();
        QTreeWidgetItem *item = zeile(kategorie, unter);
        doppelklick(item, spalte);
        QCOMPARE(form->seiten().aktiv(), TKontoSeiten::Auswertung);
        TZellenBuchungenForm *zelle = offeneZelle();
        QVERIFY(zelle);
        QCOMPARE(zelle->liste()->topLevelItemCount(), anzahl);
        QCOMPARE(kind<QLabel>(zelle, "ctSumme")->text(), item->text(spalte));
        delete zelle;
    }

    void captionsAndTheMeanOpenNothing()
    {
        zeigeAuswertung(QStringLiteral("Giro"));
        doppelklick(zeile(QStringLiteral("Einnahmen")), monat(1));
        doppelklick(zeile(QStringLiteral("Gehalt")), TAuswertungsListe::SpalteMittel);
        QVERIFY(!offeneZelle());
        QCOMPARE(form->seiten().aktiv(), TKontoSeiten::Auswertung);
    }

    void printButtonOpensThePrintDialogForTheNodeAndYear()
    {
        zeigeAuswertung(QStringLiteral("Haushalt"));
        QString ziel;
        QString jahr;
        bool auswertung = false;
        UiFixture::whenModal([&](QDialog *d) {
            ziel = kind<QComboBox>(d, "cbAuswertung")->currentText();
            jahr = kind<QComboBox>(d, "cbAuswertungJahr")->currentText();
            auswertung = kind<QRadioButton>(d, "rbAuswertung")->isChecked();
            d->reject();
        });
        kind<QPushButton>(&seite(), "btAuswertungDrucken")->click();
        QVERIFY(auswertung);
        QCOMPARE(ziel, QStringLiteral("Kontos/Haushalt"));
        QCOMPARE(jahr, QStringLiteral("2024"));
    }

    void reloadingTheWorldLeavesAnEmptyPage()
    {
        zeigeAuswertung(QStringLiteral("Giro"));
        form->seiten().vergessen();
        QVERIFY(!seite().Knoten());
        QCOMPARE(liste().topLevelItemCount(), 0);
        QCOMPARE(kind<QComboBox>(&seite(), "cbJahr")->count(), 0);
    }
};

QTEST_MAIN(TestAuswertungsSeite)
#include "tst_auswertungsseite.moc"
