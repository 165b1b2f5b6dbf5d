/*
 * Exercises pugixml's allocation and deallocation functions as PugiSpeicherEinrichten leaves them,
 * plus LiesGanzeDatei. The random test takes blocks of mixed sizes and frees them in random order,
 * checking that live blocks keep their fill bytes and are 16-byte aligned. Two further tests hand
 * the deallocator a block from std::malloc and keep a small document alive while a large one is
 * destroyed. The data-driven test writes known bytes to a file, seeks, and compares what
 * LiesGanzeDatei returns with the rest of the content.
 */
#include "core/GrosseSeiten.h"
#include "datafile/PugiSpeicher.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// One live allocation and the byte it was filled with, so an overlapping write by another block
// shows up as a changed byte.
struct Block
{
    unsigned char *daten;
    size_t groesse;
    unsigned char muster;
};

bool unversehrt(const Block &b)
{
    // Samples every 997th byte to keep 6000 steps fast, so a 300-byte block checks only byte 0
    // here and byte 299 below.
    for (size_t i = 0; i < b.groesse; i += 997) {
        if (b.daten[i] != b.muster)
            return false;
    }
    // The stride can skip the last byte, so it is checked on its own; groesse must be at least 1,
    // which every size the test asks for is.
    return b.daten[b.groesse - 1] == b.muster;
}

} // namespace

class TestGrosseSeiten : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the test functions, so every get_memory_*_function call below returns the
    // functions installed here.
    void initTestCase() { PugiSpeicherEinrichten(); }

    // Blocks of pugixml's page size, small strings and a few larger than half a region, taken
    // and given back in random order: no two live blocks share a byte, also once emptied regions
    // are reused.
    void bloeckeUeberlappenNicht()
    {
        const auto anfordern = pugi::get_memory_allocation_function();
        const auto zurueckgeben = pugi::get_memory_deallocation_function();
        // A fixed seed makes the sequence of sizes and frees the same on every run.
        QRandomGenerator zufall(4711);
        std::vector<Block> lebend;
        for (int schritt = 0; schritt < 6000; ++schritt) {
            // About one step in three frees a random live block after checking it, so later
            // requests can land in freed space.
            if (!lebend.empty() && zufall.bounded(3) == 0) {
                const size_t i = zufall.bounded(quint32(lebend.size()));
                QVERIFY2(unversehrt(lebend[i]), "ein Block wurde überschrieben");
                zurueckgeben(lebend[i].daten);
                lebend.erase(lebend.begin() + qsizetype(i));
                continue;
            }
            const quint32 art = zufall.bounded(100);
            // art 0 (1 in 100) asks for 17 MiB, art 1 to 69 for 32 KiB plus 40 bytes, and the rest
            // for 1 to 300 bytes.
            const size_t groesse = art == 0 ? (size_t(17) << 20) : art < 70 ? 32 * 1024 + 40 : 1 + zufall.bounded(300);
            auto *daten = static_cast<unsigned char *>(anfordern(groesse));
            QVERIFY(daten);
            QCOMPARE(reinterpret_cast<uintptr_t>(daten) % 16, uintptr_t(0));
            // The step number cut to a byte, so neighbouring blocks differ in fill; blocks 256
            // steps apart share one.
            const auto muster = static_cast<unsigned char>(schritt);
            std::memset(daten, muster, groesse);
            lebend.push_back({daten, groesse, muster});
        }
        for (const Block &b : lebend) {
            QVERIFY2(unversehrt(b), "ein Block wurde überschrieben");
            zurueckgeben(b.daten);
        }
    }

    // Memory pugixml took from the C library before its functions were replaced.
    void fremdeBloeckeGehenAnDieBibliothek()
    {
        void *alt = std::malloc(64);
        // Has no check of its own: the test passes as long as this call returns normally.
        pugi::get_memory_deallocation_function()(alt);
    }

    void dokumenteLebenNebeneinander()
    {
        QByteArray text = "<Welt>";
        for (int i = 0; i < 200000; ++i)
            text += "<B N=\"" + QByteArray::number(i) + "\"/>";
        text += "</Welt>";
        auto erstes = std::make_unique<pugi::xml_document>();
        QVERIFY(erstes->load_buffer(text.constData(), size_t(text.size())));
        pugi::xml_document zweites;
        QVERIFY(zweites.load_string("<Welt><B N=\"x\"/></Welt>"));
        // The large document is destroyed first; the small one must still read its attribute
        // afterwards.
        erstes.reset();
        QCOMPARE(QByteArray(zweites.document_element().first_child().attribute("N").value()), QByteArray("x"));
    }

    void ganzeDateiGelesen_data()
    {
        QTest::addColumn<qsizetype>("groesse");
        QTest::addColumn<qsizetype>("ab");
        // clang-format off
        QTest::newRow("empty") << qsizetype(0) << qsizetype(0);
        QTest::newRow("small") << qsizetype(1000) << qsizetype(0);
        // 5 << 20 is 5242880 bytes; the extra 123 leave a tail shorter than a MiB.
        QTest::newRow("several huge pages") << qsizetype(5 << 20) + 123 << qsizetype(0);
        QTest::newRow("from a position") << qsizetype(5 << 20) << qsizetype(16);
        // clang-format on
    }

    void ganzeDateiGelesen()
    {
        QFETCH(qsizetype, groesse);
        QFETCH(qsizetype, ab);
        QTemporaryDir ordner;
        QByteArray inhalt(groesse, Qt::Uninitialized);
        for (qsizetype i = 0; i < groesse; ++i)
            inhalt[i] = char(i * 31 % 251);
        QFile datei(ordner.filePath(QStringLiteral("d")));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        QCOMPARE(datei.write(inhalt), groesse);
        datei.close();
        QVERIFY(datei.open(QIODevice::ReadOnly));
        // The expected result starts at the seek position, so LiesGanzeDatei must read from the
        // current position rather than the file start.
        QVERIFY(datei.seek(ab));
        QVERIFY(LiesGanzeDatei(datei) == inhalt.mid(ab));
    }
};

QTEST_GUILESS_MAIN(TestGrosseSeiten)
#include "tst_grosseseiten.moc"
