/*
 * TNamenListe::Empfaenger gives a shared item model over the world's payees. Changes made through
 * TEmpfaengers reach the model only when CallHandler runs. A QAbstractItemModelTester watches
 * every resulting change signal and reports an inconsistency as a test failure. The order ignores
 * case and sorts "ä" with "a", so "Bäckerei" comes before "brenner", and "apotheke" before "Bank".
 */
#include "model/EmpfaengerU.h"
#include "support/UiFixture.h"
#include "ui/widgets/NamenListe.h"

#include <QAbstractItemModelTester>
#include <QTest>

// The sorted payee list that every combo box of a world shares, checked as an item model while
// payees are added, renamed and removed.
class TestNamenListe : public QObject
{
    Q_OBJECT

    UiFixture fixture;

    // Reads the display text of every row, top to bottom.
    static QStringList namen(const TNamenListe &liste)
    {
        QStringList result;
        for (int i = 0; i < liste.rowCount(); ++i)
            result << liste.data(liste.index(i)).toString();
        return result;
    }

private Q_SLOTS:
    void initTestCase() { UiFixture::initOnce(); }
    void init() { fixture.setUp(); }
    void cleanup() { fixture.tearDown(); }

    void payeesStayASortedConsistentModel()
    {
        TEmpfaengers &empfaenger = fixture.welt->Empfaengers();
        // Added before the list exists, so it must show up in the list's first fill.
        empfaenger.Add(QStringLiteral("Zeitung"));
        const std::shared_ptr<TNamenListe> liste = TNamenListe::Empfaenger(*fixture.welt);
        // Attached before any change, so every insert, move, remove and reset below is checked.
        QAbstractItemModelTester tester(liste.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        empfaenger.Add(QStringLiteral("brenner"));
        TEmpfaenger *baecker = empfaenger.Add(QStringLiteral("Bäckerei"));
        empfaenger.CallHandler();
        QCOMPARE(namen(*liste), (QStringList{"Bäckerei", "brenner", "Zeitung"}));

        // A rename moves the row: "Zahnarzt" now sorts after "brenner", so the same payee is found
        // at row 1.
        baecker->SetName(QStringLiteral("Zahnarzt"));
        empfaenger.CallHandler();
        QCOMPARE(namen(*liste), (QStringList{"brenner", "Zahnarzt", "Zeitung"}));
        QCOMPARE(liste->Zeile(baecker), 1);

        empfaenger.Remove(baecker);
        empfaenger.CallHandler();
        QCOMPARE(namen(*liste), (QStringList{"brenner", "Zeitung"}));

        // Clearing everything must leave an empty model, not stale rows.
        empfaenger.Clear();
        empfaenger.CallHandler();
        QCOMPARE(liste->rowCount(), 0);

        // Filled again from empty, as when a file is loaded.
        for (const char *name : {"Miete", "apotheke", "Bank", "Zoo"})
            empfaenger.Add(QString::fromLatin1(name));
        empfaenger.CallHandler();
        QCOMPARE(namen(*liste), (QStringList{"apotheke", "Bank", "Miete", "Zoo"}));
        // "Miete" is at row 2, after "apotheke" and "Bank".
        QCOMPARE(liste->Zeile(empfaenger.Find(QStringLiteral("Miete"))), 2);
    }
};

QTEST_MAIN(TestNamenListe)
#include "tst_namenliste.moc"
