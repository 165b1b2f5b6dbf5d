#pragma once

#include "BankCsvZuordnungU.h"
#include "core/VuskError.h"

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// A bank's CSV file that cannot be read; nothing of it is taken.
class EBankCsvError : public EVuskError
{
public:
    using EVuskError::EVuskError;
};

// Limits that keep a hostile file from taking the machine.
struct TCsvGrenzen
{
    qsizetype maxBytes = qsizetype(256) << 20;
    qsizetype maxZeilen = 2'000'000;
    qsizetype maxSpalten = 1000;
};

// One record of the file and the line it starts on, counted from 1.
struct TCsvZeile
{
    int Zeile = 0;
    QStringList Zellen;
    bool Fremd = false; // a quote inside an unquoted cell: the separator may be the wrong one

    bool IstLeer() const;
};

// Refuses what is plainly no text table (an archive, an XML document, binary data) with a
// German message.
void PruefeCsvBytes(QByteArrayView ABytes, const TCsvGrenzen &AGrenzen);

// The text of the file: a byte-order mark selects UTF-8 or UTF-16; without one, valid UTF-8 is
// read as such and anything else in the single-byte code page. AGefunden tells which applied.
QString DekodiereCsv(QByteArrayView ABytes, TCsvKodierung AKodierung, TCsvKodierung *AGefunden = nullptr);

// The separator (semicolon, tab or comma) that cuts the most lines into the same number of
// cells; null when none does.
QChar FindeCsvTrenner(QStringView AText);

// Cuts the text into records (RFC 4180: quoted cells, doubled quotes, line breaks inside quotes).
// Throws EBankCsvError for a quote that is never closed and for the limits.
std::vector<TCsvZeile> ZerlegeCsv(QStringView AText, QChar ATrenner, const TCsvGrenzen &AGrenzen);
