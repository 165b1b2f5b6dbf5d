#include "support/ModelFixture.h"

#include <QTest>

class TestKategorien : public QObject
{
    Q_OBJECT
    ModelFixture f;

private Q_SLOTS:
    void initTestCase() { ModelFixture::pinGermanLocale(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void categoriesAreFoundWithoutRegardToCase()
    {
        TKategorienList &liste = f.welt->Kategorien();
        TKategorie *haushalt = liste.Add(QStringLiteral("Haushalt"));
        QCOMPARE(liste.Add(QStringLiteral("HAUSHALT")), haushalt);
        QCOMPARE(haushalt->Name(), QStringLiteral("Haushalt"));
        QCOMPARE(liste.Find(QStringLiteral("haushalt")), haushalt);
        QCOMPARE(liste.Count(), 1);
        QCOMPARE(liste.Find(QStringLiteral("Ärger")), nullptr);
        TKategorie *umlaut = liste.Add(QStringLiteral("Ärger"));
        QCOMPARE(liste.Find(QStringLiteral("ärger")), umlaut);
    }

    void subcategoriesAreExactWithinTheirCategory()
    {
        TKategorie *wohnen = f.welt->Kategorien().Add(QStringLiteral("Wohnen"));
        TUnterkategorie *strom = wohnen->UnterKategorien().Add(QStringLiteral("Strom"));
        TUnterkategorie *klein = wohnen->UnterKategorien().Add(QStringLiteral("strom"));
        QVERIFY(strom != klein);
        QCOMPARE(wohnen->UnterKategorien().Add(QStringLiteral("Strom")), strom);
        QCOMPARE(strom->Parent(), wohnen);
        QCOMPARE(wohnen->UnterKategorien().Count(), 2);
    }

    void deletingACategoryDetachesItFromBookings()
    {
        TKategorienList &liste = f.welt->Kategorien();
        TKategorie *a = liste.Add(QStringLiteral("A"));
        TUnterkategorie *a1 = a->UnterKategorien().Add(QStringLiteral("A1"));
        TKategorie *b = liste.Add(QStringLiteral("B"));
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        TKontoBuchung *mitA = f.buche(giro, f.datum(2024, 1, 1), "-1");
        mitA->SetKategorie(a);
        mitA->SetUnterKategorie(a1);
        TKontoBuchung *mitB = f.buche(giro, f.datum(2024, 1, 2), "-1");
        mitB->SetKategorie(b);
        // The model does not check that a subcategory belongs to the category.
        TKontoBuchung *gemischt = f.buche(giro, f.datum(2024, 1, 3), "-1");
        gemischt->SetKategorie(b);
        gemischt->SetUnterKategorie(a1);

        liste.DeleteKategorie(a);
        liste.Remove(a);

        QCOMPARE(mitA->Kategorie(), nullptr);
        QCOMPARE(mitA->UnterKategorie(), nullptr);
        QCOMPARE(mitB->Kategorie(), b);
        QCOMPARE(gemischt->Kategorie(), b);
        QCOMPARE(gemischt->UnterKategorie(), nullptr);
        QCOMPARE(liste.Find(QStringLiteral("a")), nullptr);
        TKategorie *neu = liste.Add(QStringLiteral("A"));
        QVERIFY(neu != nullptr);
        QCOMPARE(liste.Count(), 2);
    }

    void removingACategoryDirectlyStillDetachesIt()
    {
        TKategorie *a = f.welt->Kategorien().Add(QStringLiteral("A"));
        TKontoBuchung *b = f.buche(f.konto(QStringLiteral("Giro")), f.datum(2024, 1, 1), "-1");
        b->SetKategorie(a);
        f.welt->Kategorien().Remove(a);
        QCOMPARE(b->Kategorie(), nullptr);
        QCOMPARE(f.welt->Kategorien().Find(QStringLiteral("A")), nullptr);
    }

    void deletingASubcategoryThroughEitherOverload()
    {
        TKategorie *a = f.welt->Kategorien().Add(QStringLiteral("A"));
        TKategorie *b = f.welt->Kategorien().Add(QStringLiteral("B"));
        TUnterkategorie *a1 = a->UnterKategorien().Add(QStringLiteral("A1"));
        TUnterkategorie *a2 = a->UnterKategorien().Add(QStringLiteral("A2"));
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        TKontoBuchung *x = f.buche(giro, f.datum(2024, 1, 1), "-1");
        x->SetKategorie(a);
        x->SetUnterKategorie(a1);
        TKontoBuchung *y = f.buche(giro, f.datum(2024, 1, 1), "-1");
        y->SetKategorie(a);
        y->SetUnterKategorie(a2);

        f.welt->Kategorien().DeleteUnterkategorie(a1);
        QCOMPARE(x->UnterKategorie(), nullptr);
        QCOMPARE(x->Kategorie(), a);
        QCOMPARE(a->UnterKategorien().Count(), 1);

        // With a category that does not hold it: bookings lose it, nothing is removed.
        f.welt->Kategorien().DeleteUnterkategorie(b, a2);
        QCOMPARE(y->UnterKategorie(), nullptr);
        QCOMPARE(a->UnterKategorien().Count(), 1);

        f.welt->Kategorien().DeleteUnterkategorie(a, a2);
        QCOMPARE(a->UnterKategorien().Count(), 0);
    }

    void deletingACategoryClearsAFilterThatUsesIt()
    {
        TKategorie *a = f.welt->Kategorien().Add(QStringLiteral("A"));
        TUnterkategorie *a1 = a->UnterKategorien().Add(QStringLiteral("A1"));
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        TFilterOptions options;
        options.Kategorie = a;
        options.Unterkategorie = a1;
        giro->SetFilterOptions(options);
        f.welt->Kategorien().DeleteKategorie(a);
        f.welt->Kategorien().Remove(a);
        QCOMPARE(giro->FilterOptions().Kategorie, nullptr);
        QCOMPARE(giro->FilterOptions().Unterkategorie, nullptr);
    }

    void renamingReKeysTheIndex()
    {
        TKategorie *alt = f.welt->Kategorien().Add(QStringLiteral("Auto"));
        f.welt->SetChanged(false);
        alt->SetName(QStringLiteral("Fahrzeug"));
        QCOMPARE(f.welt->Kategorien().Find(QStringLiteral("fahrzeug")), alt);
        QCOMPARE(f.welt->Kategorien().Find(QStringLiteral("Auto")), nullptr);
        QVERIFY(!f.welt->Changed());
    }

    void addNotifiesAndDeleteRefreshes()
    {
        HandlerCounter counter;
        f.welt->Kategorien().AddHandler(counter.event());
        TKategorie *a = f.welt->Kategorien().Add(QStringLiteral("A"));
        QCOMPARE(counter.calls, 1);
        QCOMPARE(counter.lastSender, &f.welt->Kategorien());
        f.welt->Kategorien().Add(QStringLiteral("a"));
        QCOMPARE(counter.calls, 1);
        f.welt->Kategorien().DeleteKategorie(a);
        QCOMPARE(counter.calls, 2);
    }
};

QTEST_GUILESS_MAIN(TestKategorien)
#include "tst_kategorien.moc"
