#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace pugi {
class xml_document;
}

// A data file read and parsed ahead, on a worker thread while the main window is being built,
// without touching any world: the file's bytes and, for plain XML or a container that is not
// encrypted, its parsed document. A load takes the document only while the file still holds the
// same bytes; whatever the worker could not do (a password, an error) the load does as always, so
// that it asks and reports exactly as without the worker.
struct TDokumentVorab
{
    TDokumentVorab();
    ~TDokumentVorab();

    QByteArray Inhalt;                        // the file as read
    QByteArray Dokument;                      // the buffer the parsed nodes point into
    std::unique_ptr<pugi::xml_document> Baum; // none when nothing was parsed
};

// Never throws; none when the file cannot be read.
std::shared_ptr<const TDokumentVorab> DokumentVorablesen(const QString &AFileName);
