#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>

class QFile;
class QStringDecoder;

// Buffers of a whole document (tens to hundreds of megabytes) cost one page fault per 4 KiB when
// first written, which on some machines takes longer than reading the document. Huge pages cut
// that by 512; where the system has none, these are plain buffers.

// Asks for huge pages for the aligned interior of memory not yet written.
void GrosseSeitenErbitten(void *ADaten, size_t AGroesse);

// A mapping of AGroesse bytes (rounded up to whole huge pages), aligned to a huge page and in
// huge pages where possible; null when the system has no memory for it.
void *GrosserBereich(size_t &AGroesse);
// Gives back a mapping of GrosserBereich with the size it reported.
void GrosserBereichFreigeben(void *ABereich, size_t AGroesse);

// A buffer of AGroesse bytes, not yet written, in huge pages where possible.
QByteArray GrosserPuffer(qsizetype AGroesse);

// The text of big input, decoded into such a buffer.
QString DekodiereGross(QStringDecoder &ADecoder, QByteArrayView ABytes);

// All of an open file from its current position, read into such a buffer.
QByteArray LiesGanzeDatei(QFile &ADatei);
