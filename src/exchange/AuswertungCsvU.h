#pragma once

#include <QByteArray>

struct TAuswertungsTabelle;

// The yearly table as CSV in the export's conventions: the code page, CR LF after every line,
// two decimals with the decimal separator of the regional settings and no grouping, no quotes
// (a semicolon in a name becomes a blank). Columns Bereich;Kategorie;Unterkategorie, the twelve
// months, Summe and Ø Monat; Bereich is Einnahmen, Ausgaben, Umbuchungen (the target account
// under Kategorie) or Saldo.
QByteArray AuswertungCsv(const TAuswertungsTabelle &ATabelle);
