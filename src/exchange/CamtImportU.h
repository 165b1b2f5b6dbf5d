#pragma once

#include "core/VuskError.h"

#include <QByteArrayView>
#include <QString>

class TSwiftMT940File;

// A bank statement in XML (camt) or a ZIP archive of them that cannot be read.
class ECamtError : public EVuskError
{
public:
    using EVuskError::EVuskError;
};

// Limits that keep a hostile file from taking the machine.
struct TCamtGrenzen
{
    qsizetype maxUmsaetze = 2'000'000;      // items of one document
    int maxZipDateien = 1000;               // files in one archive
    qint64 maxEntpackt = qint64(256) << 20; // bytes of all unpacked files together
};

// Reads a camt.052, camt.053 or camt.054 document (versions 001.01 to 001.08) into the cleared
// statement: header, balances and one item per entry, or per transaction of a batch entry
// whose transactions carry their amounts. Throws ECamtError.
void LeseCamt(QByteArrayView AXml, TSwiftMT940File &AAuszug, const TCamtGrenzen &AGrenzen = {});

// The same for a ZIP archive of camt documents, read in the order of their names.
void LeseCamtZip(QByteArrayView AZip, TSwiftMT940File &AAuszug, const TCamtGrenzen &AGrenzen = {});

enum class TAuszugsformat { CamtZip, Camt, BankCsv, MT940 };

// What kind of statement the file holds, told from its start; MT940 when nothing else fits.
TAuszugsformat KontoauszugsFormat(const QString &ADateiName);

// Any supported statement file: a ZIP archive or XML document of camt, a bank CSV export, otherwise MT940. Fills
// the statement and computes the running balances; after an error it holds what was read.
void LeseKontoauszug(const QString &ADateiName, TSwiftMT940File &AAuszug);
