#include "support/ModelFixture.h"

#include <QTest>

class TestKontoBaum : public QObject
{
    Q_OBJECT
    ModelFixture f;

    TKontoBaumList *ordner(TKontoBaumList &parent, const QString &name)
    {
        auto *o = new TKontoBaumList;
        o->SetName(name);
        parent.Add(o);
        return o;
    }

    QStringList names(const TKontoBaumList &folder)
    {
        QStringList result;
        for (const TKontoBaumItem *item : folder.ItemList())
            result << item->Name();
        return result;
    }

    QStringList texts(const TTreeView &view)
    {
        QStringList result;
        for (const TTreeNode *node : view.Nodes())
            result << node->Text;
        return result;
    }

    TKontoBaumList &root() { return f.welt->KontoBaum().Root(); }

private Q_SLOTS:
    void initTestCase() { ModelFixture::pinGermanLocale(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void folderBalanceIsInTheDefaultCurrency()
    {
        TWaehrung *zwei = f.waehrung(QStringLiteral("Zwei"), 2);
        TKonto *a = f.konto(QStringLiteral("A"));
        TKonto *b = f.konto(QStringLiteral("B"), ktKonto, zwei);
        TKontoBaumList *unter = ordner(root(), QStringLiteral("Unter"));
        TKonto *c = f.konto(QStringLiteral("C"));
        unter->Add(c->KontoBaumKonto());
        f.buche(a, f.datum(2024, 1, 1), "100");
        f.buche(b, f.datum(2024, 1, 1), "50");
        f.buche(c, f.datum(2024, 1, 1), "10");
        f.welt->Kontos().Refresh();
        QCOMPARE(root().Bestand(), Currency::fromInt(135));

        TWaehrung *faktor11 = f.waehrung(QStringLiteral("Elf"), 1.1);
        TKonto *d = f.konto(QStringLiteral("D"), ktKonto, faktor11);
        f.buche(d, f.datum(2024, 1, 1), "110");
        f.welt->Kontos().Refresh();
        QCOMPARE(root().Bestand(), Currency::fromInt(235));
    }

    void sortPutsFoldersFirstThenNames()
    {
        f.konto(QStringLiteral("Bar"));
        ordner(root(), QStringLiteral("Zeta"));
        f.konto(QStringLiteral("Anlage"));
        f.konto(QStringLiteral("bar"));
        f.welt->KontoBaum().Sort();
        QCOMPARE(names(root()), (QStringList{"Zeta", "Anlage", "bar", "Bar"}));
    }

    void writingTheTree()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        TKontoBaumList *banken = ordner(root(), QStringLiteral("Banken"));
        TKonto *spar = f.konto(QStringLiteral("Spar"));
        banken->Add(spar->KontoBaumKonto());
        root().SetName(QStringLiteral("Irgendwas"));
        f.welt->KontoBaum().Sort();

        TTreeView view;
        f.welt->KontoBaum().WriteToTreeView(view, true);
        QCOMPARE(texts(view), (QStringList{"Kontos", "Banken", "Spar", "Giro"}));
        const TTreeNode *first = view.TopLevel().front().get();
        QVERIFY(first->Expanded);
        QCOMPARE(first->ImageIndex, 1);
        QCOMPARE(first->Children.back()->ImageIndex, 0);
        QCOMPARE(TKontoBaum::FindKontoInTreeView(view, spar)->Text, QStringLiteral("Spar"));

        f.welt->KontoBaum().WriteToTreeView(view, false);
        QCOMPARE(texts(view), (QStringList{"Kontos", "Banken"}));
        QCOMPARE(TKontoBaum::FindKontoInTreeView(view, giro), nullptr);
    }

    void getListByNameLooksAtDirectFoldersOnly()
    {
        TKontoBaumList *urlaub = ordner(root(), QStringLiteral("Urlaub"));
        TKontoBaumList *tief = ordner(*urlaub, QStringLiteral("Tief"));
        f.konto(QStringLiteral("urlaub"));
        QCOMPARE(root().GetListByName(QStringLiteral("urlaub")), urlaub);
        QCOMPARE(root().GetListByName(QStringLiteral("tief")), nullptr);
        QCOMPARE(urlaub->GetListByName(QStringLiteral("TIEF")), tief);
    }

    void deletingAFolderDeletesEverythingBelow()
    {
        TKontoBaumList *ordnerA = ordner(root(), QStringLiteral("A"));
        TKontoBaumList *tief = ordner(*ordnerA, QStringLiteral("Tief"));
        TKonto *innen = f.konto(QStringLiteral("Innen"));
        tief->Add(innen->KontoBaumKonto());
        TKonto *draussen = f.konto(QStringLiteral("Draußen"));
        f.buche(innen, f.datum(2024, 1, 1), "10");
        auto [quelle, gegen] = f.umbuchung(draussen, innen, f.datum(2024, 1, 2), "-5");
        TKontoBuchung *ungepaart = f.buche(draussen, f.datum(2024, 1, 3), "-7", btUmbuchung);
        ungepaart->SetZielKonto(innen);

        f.welt->KontoBaum().DeleteItem(ordnerA);

        QCOMPARE(f.welt->Kontos().Count(), 1);
        QCOMPARE(names(root()), QStringList{"Draußen"});
        QCOMPARE(f.welt->Buchungen().Count(), 2);
        QCOMPARE(quelle->Typ(), btAusEingang);
        QCOMPARE(quelle->Link(), nullptr);
        QCOMPARE(quelle->ZielKonto(), nullptr);
        QCOMPARE(quelle->Betrag(), Currency::fromInt(-5));
        // A transfer into the deleted account without partner becomes a plain booking too.
        QCOMPARE(ungepaart->ZielKonto(), nullptr);
        QCOMPARE(ungepaart->Typ(), btAusEingang);
        Q_UNUSED(gegen);
    }

    void deletingByCurrencyKeepsFolders()
    {
        TWaehrung *usd = f.waehrung(QStringLiteral("US-Dollar"), 1.1);
        TKontoBaumList *ordnerA = ordner(root(), QStringLiteral("A"));
        TKontoBaumList *tief = ordner(*ordnerA, QStringLiteral("Tief"));
        TKonto *dollarTief = f.konto(QStringLiteral("DollarTief"), ktKonto, usd);
        tief->Add(dollarTief->KontoBaumKonto());
        f.konto(QStringLiteral("DollarOben"), ktKonto, usd);
        TKonto *euroTief = f.konto(QStringLiteral("EuroTief"));
        tief->Add(euroTief->KontoBaumKonto());
        f.buche(dollarTief, f.datum(2024, 1, 1), "1");

        f.welt->DeleteWaehrung(usd);

        QCOMPARE(f.welt->Kontos().Count(), 1);
        QCOMPARE(f.welt->Waehrungen().Count(), 1);
        QCOMPARE(names(root()), QStringList{"A"});
        QCOMPARE(names(*tief), QStringList{"EuroTief"});
        QCOMPARE(f.welt->Buchungen().Count(), 0);
    }

    void deletingTheDefaultCurrencyLeavesNone()
    {
        f.konto(QStringLiteral("Giro"));
        f.welt->DeleteWaehrung(f.euro);
        QCOMPARE(f.welt->Waehrungen().Standard(), nullptr);
        QCOMPARE(f.welt->Kontos().Count(), 0);
        QCOMPARE(root().Count(), 0);
    }

    void movingAnItem()
    {
        TKontoBaumList *ziel = ordner(root(), QStringLiteral("Ziel"));
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        f.welt->SetChanged(false);
        HandlerCounter counter;
        f.welt->KontoBaum().AddHandler(counter.event());

        ziel->MoveItem(giro->KontoBaumKonto(), &root());
        QCOMPARE(names(*ziel), QStringList{"Giro"});
        QCOMPARE(giro->KontoBaumKonto()->Parent(), ziel);
        QVERIFY(f.welt->Changed());
        QCOMPARE(counter.calls, 1);

        // From a folder that does not hold it: nothing moves, but it marks and refreshes.
        f.welt->SetChanged(false);
        root().MoveItem(giro->KontoBaumKonto(), &root());
        QCOMPARE(names(*ziel), QStringList{"Giro"});
        QVERIFY(f.welt->KontoBaum().Changed());
        QCOMPARE(counter.calls, 2);
    }

    void aFolderCannotMoveIntoItself()
    {
        TKontoBaumList *a = ordner(root(), QStringLiteral("A"));
        TKontoBaumList *b = ordner(*a, QStringLiteral("B"));
        QVERIFY_THROWS_EXCEPTION(EVuskModelError, a->MoveItem(a, &root()));
        QVERIFY_THROWS_EXCEPTION(EVuskModelError, b->MoveItem(a, &root()));
        QCOMPARE(a->Parent(), &root());
        QCOMPARE(b->Parent(), a);
    }

    void deletingTheRootOnlyEmptiesIt()
    {
        f.konto(QStringLiteral("Giro"));
        f.welt->KontoBaum().DeleteItem(&root());
        QCOMPARE(root().Count(), 0);
        QCOMPARE(f.welt->Kontos().Count(), 0);
    }

    void deletingAnAccountFromTheListAlsoRemovesItsLeaf()
    {
        TKontoBaumList *a = ordner(root(), QStringLiteral("A"));
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        a->Add(giro->KontoBaumKonto());
        f.welt->Kontos().DeleteKonto(giro);
        QCOMPARE(a->Count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestKontoBaum)
#include "tst_kontobaum.moc"
