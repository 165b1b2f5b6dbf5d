#pragma once

#include "datafile/ByteSink.h"
#include "datafile/WeltU.h"

#include <QFile>
#include <QTemporaryDir>

inline QByteArray writeDocument(TWelt &welt)
{
    TBufferSink sink;
    welt.WriteToXML(sink);
    return sink.buffer();
}

// Reads a document given as text; lines may be written with "\n", they become CR LF.
inline bool readDocument(TWelt &welt, const char *text)
{
    QByteArray document = QByteArray(text).replace("\n", "\r\n");
    return welt.ReadFromXML(document);
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A new file in the folder holding the bytes, named after the pattern (with %1 for a number).
inline QString newFile(const QTemporaryDir &dir, const QString &pattern, const QByteArray &bytes)
{
    static int n = 0;
    const QString file = dir.filePath(pattern.arg(++n));
    writeFile(file, bytes);
    return file;
}
