#include "core/ObjektVorrat.h"

#include <QRandomGenerator>
#include <QTest>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Block
{
    unsigned char *daten;
    size_t groesse;
    unsigned char muster;

    bool unversehrt() const
    {
        for (size_t i = 0; i < groesse; ++i) {
            if (daten[i] != muster)
                return false;
        }
        return true;
    }
};

Block nimm(size_t groesse, unsigned char muster)
{
    auto *daten = static_cast<unsigned char *>(ObjektVorrat::Anfordern(groesse));
    std::memset(daten, muster, groesse);
    return {daten, groesse, muster};
}

} // namespace

// The store behind the bookings: blocks of every size class and larger ones, taken and given
// back in any order, never share a byte while they live.
class TestObjektVorrat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bloeckeUeberlappenNicht()
    {
        QRandomGenerator zufall(1234);
        std::vector<Block> lebend;
        for (int schritt = 0; schritt < 20000; ++schritt) {
            if (!lebend.empty() && zufall.bounded(3) == 0) {
                const size_t i = zufall.bounded(quint32(lebend.size()));
                QVERIFY2(lebend[i].unversehrt(), "ein Block wurde überschrieben");
                ObjektVorrat::Zurueckgeben(lebend[i].daten, lebend[i].groesse);
                lebend[i] = lebend.back();
                lebend.pop_back();
                continue;
            }
            const size_t groesse = 1 + zufall.bounded(quint32(ObjektVorrat::GroessterBlock + 100));
            lebend.push_back(nimm(groesse, static_cast<unsigned char>(schritt)));
            QCOMPARE(reinterpret_cast<uintptr_t>(lebend.back().daten) % alignof(std::max_align_t), uintptr_t(0));
        }
        for (const Block &b : lebend) {
            QVERIFY2(b.unversehrt(), "ein Block wurde überschrieben");
            ObjektVorrat::Zurueckgeben(b.daten, b.groesse);
        }
    }

    // More live blocks than one region holds: the next region is taken, the old ones stay valid.
    void vieleBloeckeFuellenMehrereBereiche()
    {
        std::vector<Block> lebend;
        for (int i = 0; i < 70000; ++i)
            lebend.push_back(nimm(ObjektVorrat::GroessterBlock, static_cast<unsigned char>(i)));
        for (const Block &b : lebend) {
            QVERIFY2(b.unversehrt(), "ein Block wurde überschrieben");
            ObjektVorrat::Zurueckgeben(b.daten, b.groesse);
        }
    }

    // A block given back serves the next request of its size class, not of another one, and
    // counts as in use only while it is taken.
    void freierBlockDientDerGleichenGroesse()
    {
        const size_t vorher = ObjektVorrat::ImGebrauch();
        void *erster = ObjektVorrat::Anfordern(152);
        QCOMPARE(ObjektVorrat::ImGebrauch(), vorher + 160);
        ObjektVorrat::Zurueckgeben(erster, 152);
        QCOMPARE(ObjektVorrat::ImGebrauch(), vorher);
        void *andereKlasse = ObjektVorrat::Anfordern(168);
        QVERIFY(andereKlasse != erster);
        void *gleicheKlasse = ObjektVorrat::Anfordern(160);
        QCOMPARE(gleicheKlasse, erster);
        ObjektVorrat::Zurueckgeben(gleicheKlasse, 160);
        ObjektVorrat::Zurueckgeben(andereKlasse, 168);
    }
};

QTEST_MAIN(TestObjektVorrat)
#include "tst_objektvorrat.moc"
