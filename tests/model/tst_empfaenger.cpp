#include "support/ModelFixture.h"

#include <QTest>

class TestEmpfaenger : public QObject
{
    Q_OBJECT
    ModelFixture f;

    QStringList names(const std::vector<TEmpfaenger *> &list)
    {
        QStringList result;
        for (TEmpfaenger *e : list)
            result << e->Name();
        return result;
    }

private Q_SLOTS:
    void initTestCase() { ModelFixture::pinGermanLocale(); }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void payeesAreFoundWithoutRegardToCase()
    {
        TEmpfaengers &liste = f.welt->Empfaengers();
        TEmpfaenger *meier = liste.Add(QStringLiteral("Meier"));
        QCOMPARE(liste.Add(QStringLiteral("MEIER")), meier);
        QCOMPARE(meier->Name(), QStringLiteral("Meier"));
        QCOMPARE(liste.Find(QStringLiteral("meier")), meier);
        QCOMPARE(liste.Count(), 1);
    }

    void bookingsShareOnePayeePerName()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        TKontoBuchung *a = f.buche(giro, f.datum(2024, 1, 1), "-1", btAusEingang, QStringLiteral("Bäcker"));
        TKontoBuchung *b = f.buche(giro, f.datum(2024, 1, 2), "-1", btAusEingang, QStringLiteral("BÄCKER"));
        QCOMPARE(a->EmpfaengerObjekt(), b->EmpfaengerObjekt());
        QCOMPARE(b->Empfaenger(), QStringLiteral("Bäcker"));

        // The empty name is a payee like any other.
        TKontoBuchung *c = f.buche(giro, f.datum(2024, 1, 3), "-1");
        TKontoBuchung *d = f.buche(giro, f.datum(2024, 1, 4), "-1");
        QVERIFY(c->EmpfaengerObjekt() != nullptr);
        QCOMPARE(c->EmpfaengerObjekt(), d->EmpfaengerObjekt());
        QCOMPARE(c->Empfaenger(), QString());
        QCOMPARE(f.welt->Empfaengers().Count(), 2);
    }

    void writingANewPayeeRefreshesTheList()
    {
        HandlerCounter counter;
        f.welt->Empfaengers().AddHandler(counter.event());
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        TKontoBuchung *b = f.buche(giro, f.datum(2024, 1, 1), "-1", btAusEingang, QStringLiteral("Neu"));
        const int afterNew = counter.calls;
        QVERIFY(afterNew >= 1);
        b->SetEmpfaenger(QStringLiteral("neu"));
        QCOMPARE(counter.calls, afterNew);
    }

    void sortedArrayFollowsTheLocale()
    {
        QVERIFY(f.welt->Empfaengers().AsSortedArray().empty());
        for (const char *name : {"Zahnarzt", "Bäcker", "Apotheke"})
            f.welt->Empfaengers().Add(QString::fromUtf8(name));
        QCOMPARE(names(f.welt->Empfaengers().AsSortedArray()),
                 (QStringList{QStringLiteral("Apotheke"), QStringLiteral("Bäcker"), QStringLiteral("Zahnarzt")}));
    }

    void clearForgetsEveryName()
    {
        f.welt->Empfaengers().Add(QStringLiteral("Meier"));
        f.welt->Empfaengers().Clear();
        QCOMPARE(f.welt->Empfaengers().Find(QStringLiteral("Meier")), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestEmpfaenger)
#include "tst_empfaenger.moc"
