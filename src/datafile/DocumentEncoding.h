#pragma once

#include <QByteArray>

// Brings the bytes of a data document into UTF-8 without byte-order mark: the encoding comes from
// a byte-order mark, otherwise from the declaration's encoding, otherwise it is the single-byte
// code page. The buffer is replaced only when it has to be converted.
void DocumentToUtf8(QByteArray &document);
