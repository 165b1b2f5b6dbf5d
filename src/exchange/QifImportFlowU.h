#pragma once

#include "DoppelteU.h"

#include <QString>
#include <QStringList>

#include <vector>

class TWelt;

// What the import tells the user about one file.
struct TImportMeldung
{
    enum Art { Information, Warnung, Fehler };
    Art art;
    QString text;
};

// The QIF import of the main window, file by file: each file goes into the account it names, or
// into a new money account in the default currency that joins the world (and the root folder of
// the tree) when it received bookings. One message per file; the world is refreshed at the end.
// With a question, records already booked in an existing account may be skipped (asked per file).
std::vector<TImportMeldung> ImportiereQifDateien(TWelt &welt, const QStringList &dateien,
                                                 const TDoppelteFrage &frage = {});
