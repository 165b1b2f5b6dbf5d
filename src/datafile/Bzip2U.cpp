#include "Bzip2U.h"

#include "Bzip2Blocks.h"
#include "DokumentGrenze.h"
#include "core/GrosseSeiten.h"

#include <QThread>

#include <bzlib.h>

#include <climits>
#include <cstring>

namespace {

constexpr unsigned BufferSize = 32 * 1024;
// Below about four blocks of a document the threads cost more than they save.
constexpr qsizetype SmallStream = 32 * 1024;

const char *statusName(int status)
{
    switch (status) {
    case BZ_SEQUENCE_ERROR: return "BZ_SEQUENCE_ERROR";
    case BZ_PARAM_ERROR: return "BZ_PARAM_ERROR";
    case BZ_MEM_ERROR: return "BZ_MEM_ERROR";
    case BZ_DATA_ERROR: return "BZ_DATA_ERROR";
    case BZ_DATA_ERROR_MAGIC: return "BZ_DATA_ERROR_MAGIC";
    case BZ_IO_ERROR: return "BZ_IO_ERROR";
    case BZ_UNEXPECTED_EOF: return "BZ_UNEXPECTED_EOF";
    case BZ_OUTBUFF_FULL: return "BZ_OUTBUFF_FULL";
    default: return "BZ_UNKNOWN_ERROR";
    }
}

} // namespace

EBzip2Error::EBzip2Error(int status) : EVuskError(QString::fromLatin1(statusName(status)))
{
}

EBzip2Error::EBzip2Error(int status, const QString &reason)
    : EVuskError(QString::fromLatin1(statusName(status)) + QStringLiteral(": ") + reason)
{
}

EBzip2Error EBzip2Error::TooLarge(qsizetype limit)
{
    return EBzip2Error(BZ_OUTBUFF_FULL,
                       QStringLiteral("Die entpackten Daten wären größer als %1.").arg(DokumentGrenze::AlsText(limit)));
}

struct TBzip2Sink::State
{
    bz_stream stream;
    char buffer[BufferSize];
    bool finished = false;
};

TBzip2Sink::TBzip2Sink(TByteSink &out) : m_state(std::make_unique<State>()), m_out(out)
{
    std::memset(&m_state->stream, 0, sizeof(bz_stream));
    const int status = BZ2_bzCompressInit(&m_state->stream, 1, 0, 0);
    if (status != BZ_OK)
        throw EBzip2Error(status);
}

TBzip2Sink::~TBzip2Sink()
{
    BZ2_bzCompressEnd(&m_state->stream);
}

void TBzip2Sink::write(const char *data, size_t size)
{
    bz_stream &s = m_state->stream;
    while (size > 0) {
        const unsigned chunk = size > UINT_MAX ? UINT_MAX : unsigned(size);
        s.next_in = const_cast<char *>(data);
        s.avail_in = chunk;
        while (s.avail_in > 0) {
            s.next_out = m_state->buffer;
            s.avail_out = BufferSize;
            const int status = BZ2_bzCompress(&s, BZ_RUN);
            if (status != BZ_RUN_OK)
                throw EBzip2Error(status);
            if (s.avail_out < BufferSize)
                m_out.write(m_state->buffer, BufferSize - s.avail_out);
        }
        data += chunk;
        size -= chunk;
    }
}

void TBzip2Sink::finish()
{
    bz_stream &s = m_state->stream;
    s.next_in = nullptr;
    s.avail_in = 0;
    int status;
    do {
        s.next_out = m_state->buffer;
        s.avail_out = BufferSize;
        status = BZ2_bzCompress(&s, BZ_FINISH);
        if (status != BZ_FINISH_OK && status != BZ_STREAM_END)
            throw EBzip2Error(status);
        if (s.avail_out < BufferSize)
            m_out.write(m_state->buffer, BufferSize - s.avail_out);
    } while (status != BZ_STREAM_END);
}

void Bzip2AppendWithin(QByteArray &out, QByteArrayView bytes, qsizetype limit)
{
    const qsizetype needed = out.size() + bytes.size();
    if (needed > out.capacity())
        out.reserve(qMin(limit, qMax(needed, out.capacity() * 2)));
    out.append(bytes);
}

QByteArray Bzip2Decompress(QByteArrayView data, qsizetype limit)
{
    const int threads = QThread::idealThreadCount();
    if (threads > 1 && data.size() >= SmallStream) {
        if (std::optional<QByteArray> result = Bzip2DecompressBlocks(data, limit, threads))
            return *std::move(result);
    }
    return Bzip2DecompressSerial(data, limit);
}

QByteArray Bzip2DecompressSerial(QByteArrayView data, qsizetype limit)
{
    QByteArray result;
    // Documents compress about twelvefold; pages reserved beyond the text are never touched.
    result.reserve(qMin<qsizetype>(data.size() * 20, limit));
    GrosseSeitenErbitten(result.data(), size_t(result.capacity()));
    const char *next = data.data();
    qsizetype remaining = data.size();
    char buffer[Bzip2OutputPiece];
    do {
        bz_stream s;
        std::memset(&s, 0, sizeof(s));
        int status = BZ2_bzDecompressInit(&s, 0, 0);
        if (status != BZ_OK)
            throw EBzip2Error(status);
        try {
            do {
                const unsigned chunk = remaining > qsizetype(UINT_MAX) ? UINT_MAX : unsigned(remaining);
                s.next_in = const_cast<char *>(next);
                s.avail_in = chunk;
                s.next_out = buffer;
                s.avail_out = Bzip2OutputPiece;
                status = BZ2_bzDecompress(&s);
                if (status != BZ_OK && status != BZ_STREAM_END)
                    throw EBzip2Error(status);
                const qsizetype produced = qsizetype(Bzip2OutputPiece - s.avail_out);
                if (result.size() + produced > limit)
                    throw EBzip2Error::TooLarge(limit);
                Bzip2AppendWithin(result, QByteArrayView(buffer, produced), limit);
                const qsizetype used = qsizetype(chunk - s.avail_in);
                next += used;
                remaining -= used;
                if (status == BZ_OK && used == 0 && s.avail_out == Bzip2OutputPiece)
                    throw EBzip2Error(BZ_UNEXPECTED_EOF);
            } while (status != BZ_STREAM_END);
        } catch (...) {
            BZ2_bzDecompressEnd(&s);
            throw;
        }
        BZ2_bzDecompressEnd(&s);
        // Another stream may follow (parallel compressors write several).
    } while (remaining >= 4 && std::memcmp(next, "BZh", 3) == 0);
    return result;
}
