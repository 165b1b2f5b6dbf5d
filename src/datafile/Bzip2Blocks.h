#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The serial decoder unpacks into pieces of this size and checks the size limit after each. Which
// error it reports for data beyond the limit depends on it, so the block decoder follows it too.
inline constexpr qsizetype Bzip2OutputPiece = 32 * 1024;

// Appends bytes to out, which stays within limit: out grows by doubling, but never beyond it.
void Bzip2AppendWithin(QByteArray &out, QByteArrayView bytes, qsizetype limit);

// Unpacks one bzip2 stream block by block on the given number of threads: the blocks are found by
// their magic number and each is unpacked as a stream of its own. Gives up (nullopt) on anything
// else than a single well-formed stream that fills data, and on a block that alone passes the
// limit; otherwise returns what Bzip2DecompressSerial returns, or throws its BZ_OUTBUFF_FULL error.
std::optional<QByteArray> Bzip2DecompressBlocks(QByteArrayView data, qsizetype limit, int threads);
