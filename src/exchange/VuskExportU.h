#pragma once

#include "core/DateTime.h"

#include <QString>

#include <functional>

class TKonto;

// Progress of a long task: Pos of Max done.
using TOnProgress = std::function<void(int Pos, int Max)>;

// The bookings of an account as CSV text in the code page, CR LF after every line; empty when
// the account presents no bookings. ATyp 0: all bookings; 1: those from AFrom to ATo (days).
QByteArray CsvText(const TKonto &Konto, int ATyp, TDateTime AFrom, TDateTime ATo, const TOnProgress &AOnProgress = {});

// Writes CsvText to a file, replacing it; no file for an account without bookings.
void WriteToCSV(const TKonto &Konto, const QString &AFileName, int ATyp, TDateTime AFrom, TDateTime ATo,
                const TOnProgress &AOnProgress = {});
