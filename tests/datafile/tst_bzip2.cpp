#include "datafile/Bzip2Blocks.h"
#include "datafile/Bzip2U.h"
#include "support/DocumentHelpers.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QTest>

#include <bit>

namespace {

constexpr quint64 BlockMagic = 0x314159265359;
// The bytes a block of the data file's compression level holds when the text has no runs.
constexpr qsizetype BlockBytes = 99981;
constexpr qsizetype Unlimited = qsizetype(1) << 30;

QByteArray compressed(QByteArrayView plain)
{
    TBufferSink out;
    TBzip2Sink bzip(out);
    bzip.write(plain.data(), size_t(plain.size()));
    bzip.finish();
    return out.buffer();
}

// Text without two equal bytes in a row, so that every block holds BlockBytes of it.
QByteArray text(qsizetype size)
{
    static const char letters[] = "abcdefghijklmnop <>/=\"0123456789";
    QRandomGenerator random(7);
    QByteArray bytes(size, Qt::Uninitialized);
    char previous = 0;
    for (char &c : bytes) {
        do
            c = letters[random.bounded(int(sizeof(letters) - 1))];
        while (c == previous);
        previous = c;
    }
    return bytes;
}

quint64 bitsAt(QByteArrayView data, qint64 bit, int count)
{
    quint64 value = 0;
    for (qint64 i = bit; i < bit + count; ++i)
        value = value << 1 | ((uchar(data[i / 8]) >> (7 - i % 8)) & 1);
    return value;
}

// A stream written bit by bit.
struct TBitWriter
{
    QByteArray bytes;
    qint64 size = 0;

    void put(quint64 value, int count)
    {
        for (int i = count - 1; i >= 0; --i, ++size) {
            if (size % 8 == 0)
                bytes.append('\0');
            if ((value >> i) & 1)
                bytes[size / 8] = char(uchar(bytes[size / 8]) | (0x80 >> (size % 8)));
        }
    }
    void copy(QByteArrayView from, qint64 begin, qint64 end)
    {
        for (qint64 bit = begin; bit < end; ++bit)
            put(bitsAt(from, bit, 1), 1);
    }
};

// Where the blocks of a stream begin; the magic does not occur by chance in these tests' streams.
QList<qint64> blockStarts(QByteArrayView stream)
{
    QList<qint64> starts;
    quint64 window = 0;
    for (qint64 bit = 0; bit < stream.size() * 8; ++bit) {
        window = ((window << 1) | bitsAt(stream, bit, 1)) & ((quint64(1) << 48) - 1);
        if (bit >= 32 + 47 && window == BlockMagic)
            starts.append(bit - 47);
    }
    return starts;
}

// Where a block's count of selectors stands, and the bit after its selectors (each selector is a
// unary number ended by a zero).
struct TSelectors
{
    qint64 countField;
    quint64 count;
    qint64 end;
};

TSelectors selectorsOf(QByteArrayView stream, qint64 block)
{
    // Magic, CRC, randomised flag, origin; the map of used bytes; the number of Huffman tables.
    qint64 bit = block + 48 + 32 + 1 + 24;
    bit += 16 + 16 * std::popcount(bitsAt(stream, bit, 16)) + 3;
    TSelectors selectors{bit, bitsAt(stream, bit, 15), bit + 15};
    for (quint64 i = 0; i < selectors.count; ++i) {
        while (bitsAt(stream, selectors.end, 1) == 1)
            ++selectors.end;
        ++selectors.end;
    }
    return selectors;
}

// The stream with count bits (a multiple of 8) added as selectors that no group of symbols uses.
QByteArray withSelectorsAdded(QByteArrayView stream, const TSelectors &selectors, quint64 bits, int count)
{
    quint64 added = 0;
    for (int i = 0; i < count; ++i)
        added += ((bits >> i) & 1) == 0;
    TBitWriter out;
    out.copy(stream, 0, selectors.countField);
    out.put(selectors.count + added, 15);
    out.copy(stream, selectors.countField + 15, selectors.end);
    out.put(bits, count);
    out.copy(stream, selectors.end, stream.size() * 8);
    return out.bytes.first(stream.size() + count / 8);
}

// The block magic at every shift against the bytes.
QByteArray magicAtEveryShift()
{
    QByteArray bytes;
    for (int shift = 0; shift < 8; ++shift) {
        const quint64 value = BlockMagic << (16 - shift);
        for (int i = 56; i >= 0; i -= 8)
            bytes.append(char(value >> i));
    }
    return bytes;
}

// What a decoder gave: the bytes or the message; nothing when the block decoder gave up.
struct Outcome
{
    bool answered = false;
    QByteArray bytes;
    QString error;
};

template<class Decode>
Outcome outcomeOf(Decode decode)
{
    try {
        return decode();
    } catch (const EBzip2Error &e) {
        return {true, {}, e.message()};
    }
}

Outcome serialOutcome(QByteArrayView stream, qsizetype limit)
{
    return outcomeOf([&] { return Outcome{true, Bzip2DecompressSerial(stream, limit), {}}; });
}

Outcome blockOutcome(QByteArrayView stream, qsizetype limit, int threads)
{
    return outcomeOf([&] {
        const std::optional<QByteArray> bytes = Bzip2DecompressBlocks(stream, limit, threads);
        return bytes ? Outcome{true, *bytes, {}} : Outcome{};
    });
}

Outcome wholeOutcome(QByteArrayView stream, qsizetype limit)
{
    return outcomeOf([&] { return Outcome{true, Bzip2Decompress(stream, limit), {}}; });
}

bool sameOutcome(const Outcome &a, const Outcome &b)
{
    return a.error == b.error && a.bytes == b.bytes;
}

struct Comparison
{
    bool same = true;
    bool answered = true;
};

// The block decoder on one to three threads, and Bzip2Decompress, against the serial decoder.
Comparison compareWithSerial(QByteArrayView stream, qsizetype limit)
{
    const Outcome expected = serialOutcome(stream, limit);
    Comparison comparison;
    const auto check = [&](const Outcome &outcome, const char *what) {
        if (outcome.answered && !sameOutcome(outcome, expected)) {
            qWarning() << what << outcome.bytes.size() << outcome.error << "instead of" << expected.bytes.size()
                       << expected.error;
            comparison.same = false;
        }
    };
    for (int threads = 1; threads <= 3; ++threads) {
        const Outcome blocks = blockOutcome(stream, limit, threads);
        comparison.answered = comparison.answered && blocks.answered;
        check(blocks, "block decoder:");
    }
    check(wholeOutcome(stream, limit), "Bzip2Decompress:");
    return comparison;
}

enum Damage {
    Intact,
    BlockCrc,
    BlockData,
    OriginBeyondBlock,
    StreamCrc,
    CutInBlock,
    CutInEndMarker,
    TrailingBytes,
    TwoStreams,
    StreamAfterEmptyOne,
    Nothing,
    HeaderOnly,
    LevelZero,
};

constexpr qsizetype SixBlocks = 5 * BlockBytes + 5000;
constexpr int DamagedBlock = 2;

// A stream of six blocks; a damaged block is the third.
QByteArray damaged(Damage damage)
{
    QByteArray stream = compressed(text(SixBlocks));
    const qint64 start = blockStarts(stream)[DamagedBlock];
    const auto flip = [&](qint64 bit) { stream[bit / 8] = char(stream[bit / 8] ^ (0x80 >> (bit % 8))); };
    switch (damage) {
    case Intact: break;
    case BlockCrc: flip(start + 48 + 5); break;
    case BlockData: flip(start + 4000); break;
    case OriginBeyondBlock:
        for (qint64 bit = start + 48 + 32 + 1; bit < start + 48 + 32 + 1 + 24; ++bit)
            stream[bit / 8] = char(stream[bit / 8] | (0x80 >> (bit % 8)));
        break;
    case StreamCrc: flip(stream.size() * 8 - 12); break;
    case CutInBlock: stream.truncate(stream.size() / 2); break;
    case CutInEndMarker: stream.chop(3); break;
    case TrailingBytes: stream.append("\0\0BZ", 4); break;
    case TwoStreams: stream += compressed(text(3 * BlockBytes)); break;
    case StreamAfterEmptyOne: stream.prepend(compressed({})); break;
    case Nothing: stream.clear(); break;
    case HeaderOnly: stream.truncate(4); break;
    case LevelZero: stream[3] = '0'; break;
    }
    return stream;
}

QString statusOf(const QString &error)
{
    return error.section(u':', 0, 0);
}

} // namespace

class TestBzip2 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // clang-format off
    void streamsDecodeAlike_data()
    {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<bool>("byBlocks");
        QTest::newRow("one block") << text(BlockBytes - 10) << true;
        QTest::newRow("many blocks") << text(12 * BlockBytes + 17) << true;
        QTest::newRow("blocks of long runs") << QByteArray(12 << 20, 'x') << true;
        QTest::newRow("the block magic in the document") << (text(2 * BlockBytes) + magicAtEveryShift().repeated(2000)) << true;
        QTest::newRow("empty document") << QByteArray() << false;
    }
    // clang-format on

    void streamsDecodeAlike()
    {
        QFETCH(QByteArray, plain);
        QFETCH(bool, byBlocks);
        const QByteArray stream = compressed(plain);
        QVERIFY(Bzip2DecompressSerial(stream, Unlimited) == plain);
        const Comparison comparison = compareWithSerial(stream, Unlimited);
        QVERIFY(comparison.same);
        QCOMPARE(comparison.answered, byBlocks);
    }

    // Every data file and document the other tests read, as the data file holds it.
    void theProjectsFilesDecodeAlike()
    {
        int files = 0;
        for (const QString &folder : {QStringLiteral(VUSK_TEST_DATA), QStringLiteral(VUSK_SOURCE_DIR "/beispiele")}) {
            QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QByteArray bytes = fileBytes(path);
                const bool container = bytes.startsWith(QByteArrayView("ZZ\x0c\x00VUSK", 8));
                QVERIFY2(!container || bytes[14] == 0, qPrintable(path));
                const QByteArray stream = container ? bytes.sliced(16) : compressed(bytes);
                QVERIFY2(statusOf(serialOutcome(stream, Unlimited).error).isEmpty(), qPrintable(path));
                const Comparison comparison = compareWithSerial(stream, Unlimited);
                QVERIFY2(comparison.same && comparison.answered, qPrintable(path));
                ++files;
            }
        }
        QVERIFY(files > 0);
    }

    // The magic number of a block inside the compressed data, at every shift against the bytes, as
    // unused selectors: the stream stays valid, and the block decoder must not cut it there.
    void aBlockMagicInsideABlock_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("shift");
        for (int shift = 0; shift < 8; ++shift)
            QTest::addRow("middle block, shift %d", shift) << 1 << shift;
        QTest::newRow("first block") << 0 << 3;
        QTest::newRow("last block") << 2 << 6;
    }

    void aBlockMagicInsideABlock()
    {
        QFETCH(int, block);
        QFETCH(int, shift);
        const QByteArray plain = text(3 * BlockBytes - 100);
        const QByteArray original = compressed(plain);
        const TSelectors selectors = selectorsOf(original, blockStarts(original)[block]);
        // Zeros around the magic keep it whole and the stream's padding as it was.
        const int before = int((shift - selectors.end % 8 + 8) % 8);
        const QByteArray stream = withSelectorsAdded(original, selectors, BlockMagic << (8 - before), 56);
        QCOMPARE(bitsAt(stream, selectors.end + before, 48), BlockMagic);
        QCOMPARE(int((selectors.end + before) % 8), shift);
        QCOMPARE(blockStarts(stream).size(), 4);

        QVERIFY(Bzip2DecompressSerial(stream, Unlimited) == plain);
        const Comparison comparison = compareWithSerial(stream, Unlimited);
        QVERIFY(comparison.same);
        QVERIFY(!comparison.answered);
    }

    // clang-format off
    void damagedStreamsFailAlike_data()
    {
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("status");
        QTest::newRow("block CRC") << int(BlockCrc) << "BZ_DATA_ERROR";
        QTest::newRow("block data") << int(BlockData) << "BZ_DATA_ERROR";
        QTest::newRow("origin beyond the block") << int(OriginBeyondBlock) << "BZ_DATA_ERROR";
        QTest::newRow("stream CRC") << int(StreamCrc) << "BZ_DATA_ERROR";
        QTest::newRow("cut in a block") << int(CutInBlock) << "BZ_UNEXPECTED_EOF";
        QTest::newRow("cut in the end marker") << int(CutInEndMarker) << "BZ_UNEXPECTED_EOF";
        QTest::newRow("bytes after the stream") << int(TrailingBytes) << "";
        QTest::newRow("two streams") << int(TwoStreams) << "";
        QTest::newRow("a stream after an empty one") << int(StreamAfterEmptyOne) << "";
        QTest::newRow("nothing") << int(Nothing) << "BZ_UNEXPECTED_EOF";
        QTest::newRow("header only") << int(HeaderOnly) << "BZ_UNEXPECTED_EOF";
        QTest::newRow("level zero") << int(LevelZero) << "BZ_DATA_ERROR_MAGIC";
    }
    // clang-format on

    void damagedStreamsFailAlike()
    {
        QFETCH(int, damage);
        QFETCH(QString, status);
        const QByteArray stream = damaged(Damage(damage));
        QCOMPARE(statusOf(serialOutcome(stream, Unlimited).error), status);
        const Comparison comparison = compareWithSerial(stream, Unlimited);
        QVERIFY(comparison.same);
        QVERIFY(!comparison.answered);
    }

    // The limit at the whole and at the blocks. Past the limit the serial decoder finishes its piece
    // of output, reading a block that begins in it, and reports that block's damage first.
    // clang-format off
    void theSizeLimitAtItsBorder_data()
    {
        QTest::addColumn<int>("damage");
        QTest::addColumn<qsizetype>("limit");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("byBlocks");
        const qsizetype damagedFrom = DamagedBlock * BlockBytes;
        const qsizetype pieceBefore = (damagedFrom - 1) / Bzip2OutputPiece * Bzip2OutputPiece;
        QTest::newRow("one byte short") << int(Intact) << SixBlocks - 1 << "BZ_OUTBUFF_FULL" << true;
        QTest::newRow("the whole") << int(Intact) << SixBlocks << "" << true;
        QTest::newRow("one byte more") << int(Intact) << SixBlocks + 1 << "" << true;
        QTest::newRow("zero, below one block") << int(Intact) << qsizetype(0) << "BZ_OUTBUFF_FULL" << false;
        QTest::newRow("two blocks") << int(Intact) << 2 * BlockBytes << "BZ_OUTBUFF_FULL" << true;
        QTest::newRow("one byte short of two blocks") << int(Intact) << 2 * BlockBytes - 1 << "BZ_OUTBUFF_FULL" << true;
        QTest::newRow("last piece before a broken block") << int(OriginBeyondBlock) << pieceBefore - 1 << "BZ_OUTBUFF_FULL" << true;
        QTest::newRow("last piece reaching a broken block") << int(OriginBeyondBlock) << pieceBefore << "BZ_DATA_ERROR" << false;
        QTest::newRow("up to a broken block") << int(OriginBeyondBlock) << damagedFrom << "BZ_DATA_ERROR" << false;
        QTest::newRow("last piece reaching a wrong CRC") << int(BlockCrc) << pieceBefore << "BZ_OUTBUFF_FULL" << false;
        QTest::newRow("into a block with a wrong CRC") << int(BlockCrc) << damagedFrom + 1000 << "BZ_OUTBUFF_FULL" << false;
        QTest::newRow("past a block with a wrong CRC") << int(BlockCrc) << damagedFrom + BlockBytes << "BZ_DATA_ERROR" << false;
    }
    // clang-format on

    void theSizeLimitAtItsBorder()
    {
        QFETCH(int, damage);
        QFETCH(qsizetype, limit);
        QFETCH(QString, status);
        QFETCH(bool, byBlocks);
        const QByteArray stream = damaged(Damage(damage));
        QCOMPARE(statusOf(serialOutcome(stream, limit).error), status);
        const Comparison comparison = compareWithSerial(stream, limit);
        QVERIFY(comparison.same);
        QCOMPARE(comparison.answered, byBlocks);
    }
};

QTEST_GUILESS_MAIN(TestBzip2)
#include "tst_bzip2.moc"
