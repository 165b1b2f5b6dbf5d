#pragma once

#include "ByteSink.h"
#include "core/VuskError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

// A bzip2 failure; the message is the library's status name ("BZ_DATA_ERROR", ...).
class EBzip2Error : public EVuskError
{
public:
    explicit EBzip2Error(int status);
    // The status name followed by a German reason: "BZ_OUTBUFF_FULL: Die entpackten Daten ..."
    EBzip2Error(int status, const QString &reason);
    // BZ_OUTBUFF_FULL: the unpacked data would pass limit.
    static EBzip2Error TooLarge(qsizetype limit);
};

// Compresses what is written (block size 1, work factor 0, 32 KiB buffers) into another sink.
class TBzip2Sink : public TByteSink
{
public:
    explicit TBzip2Sink(TByteSink &out);
    ~TBzip2Sink() override;
    void write(const char *data, size_t size) override;
    // Ends the stream; nothing may be written afterwards.
    void finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
    TByteSink &m_out;
};

// Decompresses one bzip2 stream, or several written one after the other. More than limit bytes
// of output fail with BZ_OUTBUFF_FULL as soon as the output passes the limit. A single stream of
// several blocks is unpacked on all cores, with the result and the errors of the serial decoder.
QByteArray Bzip2Decompress(QByteArrayView data, qsizetype limit);

// The same on one thread, piece by piece.
QByteArray Bzip2DecompressSerial(QByteArrayView data, qsizetype limit);
