// libFuzzer target: the block decoder against the serial one. The first three bytes set the size
// limit, the rest is the stream. Where the block decoder answers, its result or message must be
// the serial decoder's; a difference aborts.

#include "datafile/Bzip2Blocks.h"
#include "datafile/Bzip2U.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Outcome
{
    QByteArray bytes;
    QString error;
};

template<class Decode>
Outcome outcomeOf(Decode decode)
{
    try {
        return {decode(), {}};
    } catch (const EBzip2Error &e) {
        return {{}, e.message()};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const qsizetype limit = qsizetype(data[0]) << 16 | qsizetype(data[1]) << 8 | data[2];
    const QByteArrayView stream(reinterpret_cast<const char *>(data) + 3, qsizetype(size - 3));
    bool answered = true;
    const Outcome blocks = outcomeOf([&] {
        std::optional<QByteArray> bytes = Bzip2DecompressBlocks(stream, limit, 2);
        answered = bytes.has_value();
        return bytes.value_or(QByteArray());
    });
    if (!answered)
        return 0;
    const Outcome serial = outcomeOf([&] { return Bzip2DecompressSerial(stream, limit); });
    if (blocks.error != serial.error || blocks.bytes != serial.bytes) {
        std::fprintf(stderr, "block decoder: %lld bytes, \"%s\"; serial: %lld bytes, \"%s\"\n",
                     static_cast<long long>(blocks.bytes.size()), qPrintable(blocks.error),
                     static_cast<long long>(serial.bytes.size()), qPrintable(serial.error));
        std::abort();
    }
    return 0;
}
