#pragma once

#include <QString>

class TKonto;

// Reads a StarMoney text export into a money account: every line after the header becomes one
// booking. A securities account is refused before anything is read. Bookings added before an
// error stay; the error passes on.
void ReadFromStarMoneyTxt(TKonto &Konto, const QString &FileName);
