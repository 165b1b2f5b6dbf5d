#pragma once

#include <QString>

class TKonto;

// The account name a QIF file announces (its first bracketed category line), or
// "Importiertes Konto".
QString GetKontoNameFromQIF(const QString &FileName);

// Reads every record of a QIF file as one booking into the account. Bookings added before an
// error stay; the error passes on.
void ReadFromQIF(TKonto &Konto, const QString &FileName);
