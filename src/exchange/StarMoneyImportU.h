#pragma once

#include "DoppelteU.h"

#include <QString>

class TKonto;

// Reads a StarMoney text export into a money account: every line after the header becomes one
// booking. A securities account is refused before anything is read. With a question, lines
// that match bookings of the account may be left out; returns how many were. Bookings read
// before an error are added; the error passes on.
int ReadFromStarMoneyTxt(TKonto &Konto, const QString &FileName, const TDoppelteFrage &frage = {});
