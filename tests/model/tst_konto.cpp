#include "model/SaldenAufschub.h"
#include "support/ModelFixture.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <random>

class TestKonto : public QObject
{
    Q_OBJECT
    ModelFixture f;

    QList<Currency> salden(const TKonto *k)
    {
        QList<Currency> result;
        for (const TBuchung *b : k->Buchungen())
            result << b->Saldo();
        return result;
    }

private Q_SLOTS:
    void initTestCase() { ModelFixture::pinGermanLocale(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void emptyAccountHasNoBalance() { QCOMPARE(f.konto(QStringLiteral("Giro"))->Bestand(), Currency()); }

    void onlyPaymentsAndTransfersCountInAMoneyAccount()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        f.buche(giro, f.datum(2024, 1, 1), "100", btAusEingang);
        f.buche(giro, f.datum(2024, 1, 2), "-30", btUmbuchung);
        f.buche(giro, f.datum(2024, 1, 3), "50", btUnbekannt);
        giro->RefreshBuchungsSalden();
        QCOMPARE(salden(giro), (QList<Currency>{Currency::fromInt(100), Currency::fromInt(70), Currency::fromInt(70)}));
        QCOMPARE(giro->Bestand(), Currency::fromInt(70));
    }

    void deferredAmountsRecomputeOnceAtTheOuterEnd()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        TKonto *spar = f.konto(QStringLiteral("Spar"));
        TBuchung *a = f.buche(giro, f.datum(2024, 1, 1), "10");
        TBuchung *b = f.buche(giro, f.datum(2024, 1, 2), "20");
        TBuchung *c = f.buche(spar, f.datum(2024, 1, 1), "5");
        f.welt->Kontos().Refresh();
        {
            TSaldenAufschub aussen;
            {
                TSaldenAufschub innen;
                a->SetBetrag(Currency::fromInt(1));
                c->SetBetrag(Currency::fromInt(2));
            }
            b->SetBetrag(Currency::fromInt(3));
            QCOMPARE(salden(giro), (QList<Currency>{Currency::fromInt(10), Currency::fromInt(30)}));
            QCOMPARE(aussen.Konten(), (std::vector<TKonto *>{giro, spar}));
        }
        QCOMPARE(salden(giro), (QList<Currency>{Currency::fromInt(1), Currency::fromInt(4)}));
        QCOMPARE(spar->Bestand(), Currency::fromInt(2));
        // Without one, the amount setter recomputes at once, as before.
        a->SetBetrag(Currency::fromInt(7));
        QCOMPARE(giro->Bestand(), Currency::fromInt(10));
    }

    void sortingIgnoresTheTimeOfDayAndUsesTheId()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        const TDateTime maiDrei = f.datum(2024, 5, 3);
        TKontoBuchung *abends = f.buche(giro, maiDrei + 0.75, "1");   // Id 0, 18:00
        TKontoBuchung *morgens = f.buche(giro, maiDrei + 0.375, "2"); // Id 1, 09:00
        TKontoBuchung *vorher = f.buche(giro, f.datum(2024, 5, 2) + 0.9, "3");
        giro->SortByDate();
        QCOMPARE(giro->Buchungen(), (std::vector<TBuchung *>{vorher, abends, morgens}));
    }

    // A booking added to a sorted account moves into its place; anything else is sorted whole.
    // Both give what a stable sort of the list gives, on random accounts.
    void sortingAfterAddingEqualsAFullSort()
    {
        std::mt19937 zufall(4711);
        for (int runde = 0; runde < 50; ++runde) {
            TKonto *giro = f.konto(QStringLiteral("Giro %1").arg(runde));
            const int anzahl = 1 + int(zufall() % 40);
            for (int i = 0; i < anzahl; ++i)
                f.buche(giro, f.datum(2024, 1, 1) + double(zufall() % 20) + double(zufall() % 4) / 4, "1");
            giro->SortByDate();
            const int neue = runde % 3 == 0 ? 2 : 1;
            for (int i = 0; i < neue; ++i)
                f.buche(giro, f.datum(2024, 1, 1) + double(zufall() % 22), "2");
            std::vector<TBuchung *> erwartet = giro->Buchungen();
            std::stable_sort(erwartet.begin(), erwartet.end(), [](const TBuchung *a, const TBuchung *b) {
                const double da = std::trunc(a->Datum());
                const double db = std::trunc(b->Datum());
                return da != db ? da < db : a->Id() < b->Id();
            });
            giro->SortByDate();
            QCOMPARE(giro->Buchungen(), erwartet);
        }
    }

    void securitiesBalanceIsTheHoldingAtTheLastPrice()
    {
        TKonto *depot = f.konto(QStringLiteral("Depot"), ktDepot);
        f.bucheDepot(depot, f.datum(2024, 1, 1), "10", "20");
        f.bucheDepot(depot, f.datum(2024, 2, 1), "5", "30");
        depot->RefreshBuchungsSalden();
        QCOMPARE(salden(depot), (QList<Currency>{Currency::fromInt(200), Currency::fromInt(450)}));
        QCOMPARE(depot->Buchungen().back()->AnteileSaldo(), Currency::fromInt(15));
        QCOMPARE(depot->Bestand(), Currency::fromInt(450));
    }

    void filterLimitsTheView()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        TKategorie *kat = f.welt->Kategorien().Add(QStringLiteral("Lebensmittel"));
        f.buche(giro, f.datum(2024, 3, 1), "100");
        TKontoBuchung *b = f.buche(giro, f.datum(2024, 3, 31), "-20", btAusEingang, QStringLiteral("Bäcker"));
        b->SetKategorie(kat);
        f.buche(giro, f.datum(2024, 4, 1), "-5", btAusEingang, QStringLiteral("Bäcker"));

        TFilterOptions o;
        o.DatumTyp = 1;
        o.Datum = f.datum(2024, 3, 31);
        giro->SetFilterOptions(o);
        giro->SetFilterActive(true);
        QCOMPARE(giro->Count(), 2);

        o.DatumTyp = 3;
        o.Datum2 = f.datum(2024, 3, 31);
        o.Datum = f.datum(2024, 4, 1);
        o.EmpfSender = QStringLiteral("Bäcker");
        giro->SetFilterOptions(o);
        giro->SetFilterActive(true);
        giro->RefreshBuchungsSalden();
        QCOMPARE(giro->Count(), 2);
        QCOMPARE(giro->Bestand(), Currency::fromInt(-25));

        o.Kategorie = kat;
        giro->SetFilterOptions(o);
        giro->SetFilterActive(true);
        QCOMPARE(giro->Count(), 1);

        o = TFilterOptions();
        o.EmpfSender = QStringLiteral("bäcker");
        giro->SetFilterOptions(o);
        giro->SetFilterActive(true);
        QCOMPARE(giro->Count(), 0);

        giro->SetFilterActive(false);
        giro->RefreshBuchungsSalden();
        QCOMPARE(giro->Count(), 3);
        QCOMPARE(giro->Bestand(), Currency::fromInt(75));

        TKonto *depot = f.konto(QStringLiteral("Depot"), ktDepot);
        f.bucheDepot(depot, f.datum(2024, 1, 1), "1", "1");
        depot->SetFilterActive(true);
        QCOMPARE(depot->Count(), 0);
    }

    // Bookings added out of order are sorted before the filter list is made from them.
    void filterListIsInDateOrder()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        TKontoBuchung *spaet = f.buche(giro, f.datum(2024, 3, 9), "-1");
        TKontoBuchung *frueh = f.buche(giro, f.datum(2024, 3, 1), "-2");
        f.buche(giro, f.datum(2024, 3, 5), "3");
        TFilterOptions o;
        o.DatumTyp = 2;
        o.Datum = f.datum(2024, 1, 1);
        o.EmpfSender = QString();
        giro->SetFilterOptions(o);
        giro->SetFilterActive(true);
        giro->RefreshBuchungsSalden();
        QCOMPARE(giro->Count(), 3);
        QCOMPARE(giro->Buchungen().front(), frueh);
        QCOMPARE(giro->Buchungen().back(), spaet);
        QCOMPARE(salden(giro), (QList<Currency>{Currency::fromInt(-2), Currency::fromInt(1), Currency::fromInt(0)}));
    }

    void deletingAFilteredBookingLeavesTheFilterList()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        TKontoBuchung *b = f.buche(giro, f.datum(2024, 3, 1), "100");
        giro->SetFilterActive(true);
        QCOMPARE(giro->Count(), 1);
        b->Delete();
        QCOMPARE(giro->Count(), 0);
    }

    void lastBookingUpToADayScansTheViewFromItsEnd()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        QCOMPARE(giro->LetzteBuchungBis(f.datum(2030, 1, 1)), nullptr);
        TKontoBuchung *erste = f.buche(giro, f.datum(2024, 1, 1), "1");
        f.buche(giro, f.datum(2024, 1, 3) + 0.5, "2");
        TKontoBuchung *dritte = f.buche(giro, f.datum(2024, 1, 3), "3");
        TKontoBuchung *letzte = f.buche(giro, f.datum(2024, 1, 5), "4");
        giro->RefreshBuchungsSalden();
        QCOMPARE(giro->LetzteBuchungBis(f.datum(2023, 12, 31)), nullptr);
        QCOMPARE(giro->LetzteBuchungBis(f.datum(2024, 1, 1)), erste);
        QCOMPARE(giro->LetzteBuchungBis(f.datum(2024, 1, 2)), erste);
        // The date value counts, time of day included; the view's order decides among the rest.
        QCOMPARE(giro->LetzteBuchungBis(f.datum(2024, 1, 3)), dritte);
        QCOMPARE(giro->LetzteBuchungBis(f.datum(2024, 1, 3) + 0.5), dritte);
        QCOMPARE(giro->LetzteBuchungBis(f.datum(2024, 1, 4)), dritte);
        QCOMPARE(giro->LetzteBuchungBis(f.datum(2024, 1, 5)), letzte);

        TFilterOptions o;
        o.DatumTyp = 1;
        o.Datum = f.datum(2024, 1, 3) + 0.5;
        giro->SetFilterOptions(o);
        giro->SetFilterActive(true);
        QCOMPARE(giro->LetzteBuchungBis(f.datum(2024, 1, 9)), dritte);
    }

    void findByNameExactOrInUpperCase()
    {
        TKonto *giro = f.konto(QStringLiteral("Girokonto"));
        QCOMPARE(f.welt->Kontos().Find(QStringLiteral("girokonto"), true), giro);
        QCOMPARE(f.welt->Kontos().Find(QStringLiteral("girokonto"), false), nullptr);
        QCOMPARE(f.welt->Kontos().Find(QStringLiteral("Girokonto"), false), giro);
    }

    void comboBoxListsAllFirstThenAccountsByName()
    {
        TKonto *z = f.konto(QStringLiteral("zins"));
        TKonto *a = f.konto(QStringLiteral("Anlage"));
        TKonto *b = f.konto(QStringLiteral("Bargeld"));
        TObjectStrings<TKonto *> box;
        f.welt->Kontos().FillComboBox(box, true);
        QCOMPARE(box.Count(), 4);
        QCOMPARE(box.Strings(0), QStringLiteral("<alle Konten>"));
        QCOMPARE(box.Objects(0), nullptr);
        QCOMPARE(box.Objects(1), a);
        QCOMPARE(box.Objects(2), b);
        QCOMPARE(box.Objects(3), z);
    }

    void addConvertsFromTheGivenCurrency()
    {
        TWaehrung *zwei = f.waehrung(QStringLiteral("Zwei"), 2);
        TKonto *k = f.konto(QStringLiteral("K"), ktKonto, zwei);
        auto *b = new TKontoBuchung;
        b->SetBetrag(Currency::fromInt(10));
        k->Add(b, f.euro, true);
        QCOMPARE(b->Betrag(), Currency::fromInt(20));
        QCOMPARE(b->Konto(), k);
        QVERIFY(f.welt->Buchungen().Contains(b));
    }

    void betragFromBuchungRefusesForeignBookings()
    {
        TKonto *a = f.konto(QStringLiteral("A"));
        TKonto *b = f.konto(QStringLiteral("B"));
        TKontoBuchung *x = f.buche(a, f.datum(2024, 1, 1), "5");
        try {
            b->BetragFromBuchung(x);
            QFAIL("no error");
        } catch (const EVuskModelError &e) {
            QCOMPARE(e.message(), QStringLiteral("TKonto.BetragFromBuchung: Buchung gehört nicht zu Konto!"));
        }
    }

    void columnsFollowTheKind()
    {
        std::vector<TListColumn> columns{{QStringLiteral("alt"), 1, TAlignment::taCenter}};
        f.konto(QStringLiteral("Giro"))->SetLVColumns(columns);
        QCOMPARE(columns.size(), size_t(6));
        QCOMPARE(columns[1], (TListColumn{QStringLiteral("Empfänger/Sender"), 200, TAlignment::taLeftJustify, true}));
        QCOMPARE(columns[5], (TListColumn{QStringLiteral("Bestand"), 100, TAlignment::taRightJustify}));
        f.konto(QStringLiteral("Depot"), ktDepot)->SetLVColumns(columns);
        QCOMPARE(columns.size(), size_t(9));
        QCOMPARE(columns[4], (TListColumn{QStringLiteral("Anteile Verkauf"), 80, TAlignment::taLeftJustify}));
    }

    void chartSettingsMarkOnlyOnChange()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        QVERIFY(giro->Einstellungen().AlleBuchungen());
        f.welt->SetChanged(false);
        giro->Einstellungen().SetAlleBuchungen(true);
        QVERIFY(!f.welt->Changed());
        giro->Einstellungen().SetKurs(true);
        QVERIFY(f.welt->Kontos().Changed());
        f.welt->SetChanged(false);
        f.welt->KontoBaum().Root().Einstellungen().SetDreiMonateDurchschnitt(true);
        QVERIFY(f.welt->Kontos().Changed());
    }

    void kindCannotChangeWhileBookingsExist()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        giro->SetTyp(ktDepot);
        giro->SetTyp(ktKonto);
        f.buche(giro, f.datum(2024, 1, 1), "1");
        QVERIFY_THROWS_EXCEPTION(EVuskModelError, giro->SetTyp(ktDepot));
        QCOMPARE(giro->Typ(), ktKonto);
    }

    void currencyCannotBeRemoved()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        giro->SetWaehrung(nullptr);
        QCOMPARE(giro->Waehrung(), f.euro);
    }

    void renamingUpdatesTheLeaf()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        giro->SetName(QStringLiteral("Girokonto"));
        QCOMPARE(giro->KontoBaumKonto()->Name(), QStringLiteral("Girokonto"));
    }
};

QTEST_GUILESS_MAIN(TestKonto)
#include "tst_konto.moc"
