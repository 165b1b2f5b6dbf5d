#include "datafile/UpdateBracket.h"
#include "support/ModelFixture.h"

#include <QTest>

class TestWelt : public QObject
{
    Q_OBJECT
    ModelFixture f;

    std::vector<THandlerList *> lists()
    {
        TWelt &w = *f.welt;
        return {&w.Kontos(),     &w.KontoBaum(), &w.Kategorien(), &w.Empfaengers(),
                &w.Waehrungen(), &w.Buchungen(), &w.HandlerList()};
    }

private Q_SLOTS:
    void initTestCase() { ModelFixture::pinGermanLocale(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void nestedBracketsCallTheGeneralChannelOnce()
    {
        HandlerCounter general;
        HandlerCounter konten;
        f.welt->HandlerList().AddHandler(general.event());
        f.welt->Kontos().AddHandler(konten.event());

        f.welt->BeginUpdate();
        f.welt->BeginUpdate();
        f.konto(QStringLiteral("Giro"));
        f.welt->EndUpdate();
        for (THandlerList *list : lists())
            QVERIFY(list->Updating());
        f.welt->Refresh();
        QCOMPARE(general.calls, 0);
        QCOMPARE(konten.calls, 0);

        f.welt->EndUpdate();
        for (THandlerList *list : lists())
            QVERIFY(!list->Updating());
        QCOMPARE(general.calls, 1);
        QCOMPARE(konten.calls, 0);

        f.welt->Refresh();
        QCOMPARE(general.calls, 2);
        QCOMPARE(konten.calls, 1);
    }

    void bracketEndsTheUpdateOnEveryPath()
    {
        HandlerCounter konten;
        f.welt->Kontos().AddHandler(konten.event());
        {
            TUpdateBracket bracket(*f.welt);
            f.konto(QStringLiteral("Giro"));
            QVERIFY(f.welt->Kontos().Updating());
        }
        QVERIFY(!f.welt->Kontos().Updating());
        QCOMPARE(konten.calls, 0);

        // A failure inside ends the update and refreshes; the failure itself passes through.
        try {
            TUpdateBracket bracket(*f.welt, TUpdateBracket::ThenRefresh);
            f.konto(QStringLiteral("Tagesgeld"));
            throw EVuskError(QStringLiteral("Abbruch"));
        } catch (const EVuskError &e) {
            QCOMPARE(e.message(), QStringLiteral("Abbruch"));
        }
        for (THandlerList *list : lists())
            QVERIFY(!list->Updating());
        QCOMPARE(konten.calls, 1);
    }

    void endUpdateWithoutBeginStillEndsAndCalls()
    {
        HandlerCounter general;
        f.welt->HandlerList().AddHandler(general.event());
        f.welt->Kontos().BeginUpdate();
        f.welt->EndUpdate();
        QVERIFY(!f.welt->Kontos().Updating());
        QCOMPARE(general.calls, 1);
        f.welt->BeginUpdate();
        QVERIFY(f.welt->Kontos().Updating());
        f.welt->EndUpdate();
        QVERIFY(!f.welt->Kontos().Updating());
    }

    void clearEmptiesEverythingAndResetsTheMarks()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        f.buche(giro, f.datum(2024, 1, 1), "1", btAusEingang, QStringLiteral("Meier"));
        f.welt->Kategorien().Add(QStringLiteral("Auto"));
        f.welt->SetPasswort(QStringLiteral("geheim"));
        HandlerCounter konten;
        f.welt->Kontos().AddHandler(konten.event());

        f.welt->Clear();
        QVERIFY(!f.welt->Changed());
        QVERIFY(!f.welt->PasswortGesetzt());
        for (THandlerList *list : lists())
            QVERIFY(!list->Updating());
        QCOMPARE(f.welt->Kontos().Count(), 0);
        QCOMPARE(f.welt->Buchungen().Count(), 0);
        QCOMPARE(f.welt->Empfaengers().Count(), 0);
        QCOMPARE(f.welt->Waehrungen().Count(), 0);
        QCOMPARE(f.welt->KontoBaum().Root().Count(), 0);
        // The collections stay, with their listeners.
        QCOMPARE(konten.calls, 1);
    }

    void changedCoversTheSixCollections()
    {
        QVERIFY(!f.welt->Changed());
        f.welt->KontoBaum().SetChanged(true);
        QVERIFY(f.welt->Changed());
        f.welt->SetChanged(false);
        f.welt->HandlerList().SetChanged(true);
        QVERIFY(!f.welt->Changed());
        f.welt->SetChanged(true);
        QVERIFY(f.welt->Empfaengers().Changed());
    }

    void versionName() { QCOMPARE(TWelt::VersionsName(), QStringLiteral("1.4.0a")); }

    void changePasswort()
    {
        QVERIFY(!f.welt->ChangePasswort());

        QList<TPasswortModus> modes;
        QString offered;
        bool confirm = true;
        QString entered = QStringLiteral("neu");
        f.welt->SetOnRequestPasswort([&](TWelt *sender, TPasswortModus modus, QString &passwort, bool &changed) {
            QCOMPARE(sender, f.welt.get());
            QVERIFY(!changed);
            modes << modus;
            offered = passwort;
            if (confirm) {
                passwort = entered;
                changed = true;
            }
        });

        QVERIFY(f.welt->ChangePasswort());
        QVERIFY(f.welt->PasswortGesetzt());
        QVERIFY(f.welt->Changed());

        f.welt->SetChanged(false);
        confirm = false;
        QVERIFY(!f.welt->ChangePasswort());
        QVERIFY(!f.welt->Changed());
        QCOMPARE(offered, QStringLiteral("neu"));

        // Confirming an empty password removes it.
        confirm = true;
        entered.clear();
        QVERIFY(f.welt->ChangePasswort());
        QVERIFY(!f.welt->PasswortGesetzt());
        QCOMPARE(modes, (QList<TPasswortModus>{pmErstellen, pmAendern, pmAendern}));
    }

    void fillTypenStringsReplacesTheEntries()
    {
        TObjectStrings<TKontoTyp> strings;
        strings.Add(QStringLiteral("alt"), ktDepot);
        TWelt::FillTypenStrings(strings);
        QCOMPARE(strings.Count(), 2);
        QCOMPARE(strings.Strings(0), QStringLiteral("Konto"));
        QCOMPARE(strings.Objects(0), ktKonto);
        QCOMPARE(strings.Strings(1), QStringLiteral("Depot"));
        QCOMPARE(strings.Objects(1), ktDepot);
    }

    void destroyingAWorldInAnyStateIsSafe()
    {
        TKonto *a = f.konto(QStringLiteral("A"));
        TKonto *b = f.konto(QStringLiteral("B"));
        f.umbuchung(a, b, f.datum(2024, 1, 1), "-5");
        f.welt->Kategorien().Add(QStringLiteral("X"));
        f.welt.reset();
        QCOMPARE(TWeltListen::Current(), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestWelt)
#include "tst_welt.moc"
