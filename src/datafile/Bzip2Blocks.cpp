#include "Bzip2Blocks.h"

#include "Bzip2U.h"
#include "core/GrosseSeiten.h"

#include <QtEndian>

#include <bzlib.h>

#include <array>
#include <bit>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr quint64 BlockMagic = 0x314159265359;
constexpr quint64 EndMagic = 0x177245385090;
constexpr int MagicBits = 48;
constexpr int CrcBits = 32;
// "BZh" and the block size digit.
constexpr qint64 StreamHeaderBits = 32;
// The block header and the end of the stream alike: a magic number and a CRC.
constexpr qint64 MarkBits = MagicBits + CrcBits;
constexpr qsizetype BlockSizeUnit = 100000;

// Where a block lies in the stream, in bits counted from the first byte's highest bit.
struct TBlock
{
    qint64 begin;
    qint64 end;
    quint32 crc;
};

struct TLayout
{
    char level;
    std::vector<TBlock> blocks;
};

// count (at most 57) bits from bit on; zeros beyond the data.
quint64 bitsAt(QByteArrayView data, qint64 bit, int count)
{
    const qsizetype first = qsizetype(bit / 8);
    quint64 word = 0;
    if (first + 8 <= data.size()) {
        word = qFromBigEndian<quint64>(data.data() + first);
    } else {
        for (qsizetype i = first; i < first + 8; ++i)
            word = word << 8 | (i < data.size() ? uchar(data[i]) : 0u);
    }
    return (word << (bit % 8)) >> (64 - count);
}

// The positions of the block magic between the stream header and end, at any bit.
std::vector<qint64> blockMagics(QByteArrayView data, qint64 end)
{
    // For each shift of the magic against the bytes, the byte it fills after its first one: only
    // where that byte fits is the whole magic compared.
    static constexpr std::array<quint8, 256> shiftsBySecondByte = [] {
        std::array<quint8, 256> shifts{};
        for (int shift = 0; shift < 8; ++shift)
            shifts[(BlockMagic >> (MagicBits - 16 + shift)) & 0xFF] |= quint8(1u << shift);
        return shifts;
    }();
    std::vector<qint64> starts;
    for (qsizetype i = StreamHeaderBits / 8; qint64(i) * 8 + MagicBits <= end; ++i) {
        for (unsigned shifts = shiftsBySecondByte[uchar(data[i + 1])]; shifts != 0; shifts &= shifts - 1) {
            const qint64 bit = qint64(i) * 8 + std::countr_zero(shifts);
            if (bit + MagicBits <= end && bitsAt(data, bit, MagicBits) == BlockMagic)
                starts.push_back(bit);
        }
    }
    return starts;
}

// The blocks of a single stream that ends where data ends, their CRCs adding up to the stream's.
// A magic number inside the compressed data shows as the start of a block of its own.
std::optional<TLayout> findBlocks(QByteArrayView data)
{
    if (data.size() < 4 + MarkBits / 8 || !data.startsWith("BZh") || data[3] < '1' || data[3] > '9')
        return {};
    // The end marker and the combined CRC, then less than a byte of padding.
    const qint64 bits = qint64(data.size()) * 8;
    qint64 end = bits - MarkBits - 7;
    while (end <= bits - MarkBits && bitsAt(data, end, MagicBits) != EndMagic)
        ++end;
    if (end > bits - MarkBits)
        return {};
    const std::vector<qint64> starts = blockMagics(data, end);
    if (starts.empty() || starts.front() != StreamHeaderBits)
        return {};
    TLayout layout{data[3], {}};
    quint32 combined = 0;
    for (size_t i = 0; i < starts.size(); ++i) {
        const qint64 blockEnd = i + 1 < starts.size() ? starts[i + 1] : end;
        if (blockEnd - starts[i] < MarkBits)
            return {};
        const auto crc = quint32(bitsAt(data, starts[i] + MagicBits, CrcBits));
        combined = std::rotl(combined, 1) ^ crc;
        layout.blocks.push_back({starts[i], blockEnd, crc});
    }
    if (combined != bitsAt(data, end + MagicBits, CrcBits))
        return {};
    return layout;
}

void putBits(uchar *to, qint64 bit, quint64 value, int count)
{
    for (int i = count - 1; i >= 0; --i, ++bit) {
        if ((value >> i) & 1)
            to[bit / 8] |= uchar(0x80u >> (bit % 8));
    }
}

// The block as a stream of its own: the header, the block's bits moved to a byte boundary and the
// end marker with the block's CRC as the stream's.
QByteArray blockStream(QByteArrayView data, char level, const TBlock &block)
{
    const qint64 bits = block.end - block.begin;
    QByteArray stream(4 + qsizetype((bits + MarkBits + 7) / 8), '\0');
    std::memcpy(stream.data(), "BZh", 3);
    stream[3] = level;
    auto *to = reinterpret_cast<uchar *>(stream.data()) + 4;
    const auto *from = reinterpret_cast<const uchar *>(data.data()) + block.begin / 8;
    const int shift = int(block.begin % 8);
    const qsizetype bytes = qsizetype((bits + 7) / 8);
    // The end marker follows every block, so from[bytes] is still in the data.
    for (qsizetype i = 0; i < bytes; ++i)
        to[i] = uchar(from[i] << shift | (shift != 0 ? from[i + 1] >> (8 - shift) : 0));
    if (bits % 8 != 0)
        to[bytes - 1] &= uchar(0xFF00u >> (bits % 8));
    putBits(to, bits, EndMagic, MagicBits);
    putBits(to, bits + MagicBits, block.crc, CrcBits);
    return stream;
}

// The block's bytes; nothing when the stream does not end exactly after it or it passes limit.
std::optional<QByteArray> decodeStream(const QByteArray &stream, qsizetype expected, qsizetype limit)
{
    bz_stream s;
    std::memset(&s, 0, sizeof(s));
    if (BZ2_bzDecompressInit(&s, 0, 0) != BZ_OK)
        return {};
    s.next_in = const_cast<char *>(stream.data());
    s.avail_in = unsigned(stream.size());
    QByteArray out(qMin(expected, limit + 1), Qt::Uninitialized);
    qsizetype produced = 0;
    int status = BZ_OK;
    while (status == BZ_OK) {
        if (produced == out.size()) {
            if (produced > limit)
                break;
            out.resize(qMin(out.size() * 2, limit + 1));
        }
        const qsizetype room = qMin<qsizetype>(out.size() - produced, UINT_MAX);
        s.next_out = out.data() + produced;
        s.avail_out = unsigned(room);
        status = BZ2_bzDecompress(&s);
        produced += room - qsizetype(s.avail_out);
        // Unused room means that the input ran out.
        if (status == BZ_OK && s.avail_out != 0)
            break;
    }
    BZ2_bzDecompressEnd(&s);
    if (status != BZ_STREAM_END || s.avail_in != 0 || produced > limit)
        return {};
    out.truncate(produced);
    return out;
}

// Unpacks the blocks on worker threads and the caller's, at most a few blocks ahead of the one the
// caller takes next, so that memory stays bounded by the output.
class TBlockDecoder
{
public:
    TBlockDecoder(QByteArrayView data, const TLayout &layout, qsizetype limit, int threads)
        : m_data(data), m_layout(layout), m_limit(limit), m_ahead(2 * size_t(qMax(threads, 1))),
          m_done(layout.blocks.size()), m_ready(layout.blocks.size(), false)
    {
        try {
            for (int i = 1; i < threads; ++i)
                m_threads.emplace_back([this] { work(); });
        } catch (const std::system_error &) {
            // Fewer threads do the same work; the caller's own one always takes part.
        }
    }

    ~TBlockDecoder()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }

    TBlockDecoder(const TBlockDecoder &) = delete;
    TBlockDecoder &operator=(const TBlockDecoder &) = delete;

    // Block i; blocks are taken in order. While it is under way, this thread unpacks the next ones.
    std::optional<QByteArray> take(size_t i)
    {
        std::unique_lock lock(m_mutex);
        while (!m_ready[i]) {
            if (canBegin())
                decodeNext(lock);
            else
                m_changed.wait(lock);
        }
        std::optional<QByteArray> bytes = std::move(m_done[i]);
        m_taken = i + 1;
        lock.unlock();
        m_changed.notify_all();
        return bytes;
    }

private:
    bool canBegin() const { return m_next < m_layout.blocks.size() && m_next < m_taken + m_ahead; }

    // Begins the next block, unlocked while it is unpacked.
    void decodeNext(std::unique_lock<std::mutex> &lock)
    {
        const size_t i = m_next++;
        lock.unlock();
        std::optional<QByteArray> bytes;
        try {
            const TBlock &block = m_layout.blocks[i];
            bytes = decodeStream(blockStream(m_data, m_layout.level, block), BlockSizeUnit * (m_layout.level - '0'),
                                 m_limit);
        } catch (const std::bad_alloc &) {
            // Left to the serial decoder, which needs less memory.
        }
        lock.lock();
        m_done[i] = std::move(bytes);
        m_ready[i] = true;
        m_changed.notify_all();
    }

    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_stop || m_next >= m_layout.blocks.size() || canBegin(); });
            if (m_stop || m_next >= m_layout.blocks.size())
                return;
            decodeNext(lock);
        }
    }

    const QByteArrayView m_data;
    const TLayout &m_layout;
    const qsizetype m_limit;
    const size_t m_ahead;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // The first block no one has begun, and the number of blocks taken.
    size_t m_next = 0;
    size_t m_taken = 0;
    bool m_stop = false;
    std::vector<std::optional<QByteArray>> m_done;
    std::vector<bool> m_ready;
    std::vector<std::thread> m_threads;
};

} // namespace

std::optional<QByteArray> Bzip2DecompressBlocks(QByteArrayView data, qsizetype limit, int threads)
{
    const std::optional<TLayout> layout = findBlocks(data);
    if (!layout)
        return {};
    // Once the output passes the limit, the serial decoder still finishes its piece, and a block
    // that begins up to the piece's end is read before the limit is checked: its error comes first.
    const qsizetype lastPieceEnd = (limit / Bzip2OutputPiece + 1) * Bzip2OutputPiece;
    TBlockDecoder decoder(data, *layout, limit, threads);
    QByteArray result;
    result.reserve(qMin(limit, qsizetype(layout->blocks.size()) * BlockSizeUnit * (layout->level - '0')));
    GrosseSeitenErbitten(result.data(), size_t(result.capacity()));
    qsizetype size = 0;
    for (size_t i = 0; i < layout->blocks.size() && size <= lastPieceEnd; ++i) {
        const std::optional<QByteArray> bytes = decoder.take(i);
        if (!bytes)
            return {};
        size += bytes->size();
        if (size <= limit)
            Bzip2AppendWithin(result, *bytes, limit);
        else
            result.clear();
    }
    if (size > limit)
        throw EBzip2Error::TooLarge(limit);
    return result;
}
