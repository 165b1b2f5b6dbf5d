#pragma once

#include "DoppelteU.h"

#include <QString>

class TKonto;

// The account name a QIF file announces: the account block that selects the account of its
// bookings, else its first bracketed category line, else "Importiertes Konto".
QString GetKontoNameFromQIF(const QString &FileName);

// What one QIF file gave.
struct TQifErgebnis
{
    int buchungen = 0;             // bookings added
    int listenEintraege = 0;       // entries of lists without bookings (categories, classes, ...)
    int doppelteUebersprungen = 0; // records skipped as already booked
};

// Reads every record of a QIF file as one booking into the account. With a question, records
// that match bookings of the account may be skipped. Bookings read before an error are added;
// the error passes on.
TQifErgebnis ReadFromQIF(TKonto &Konto, const QString &FileName, const TDoppelteFrage &frage = {});
