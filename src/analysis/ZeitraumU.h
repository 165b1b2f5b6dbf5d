#pragma once

#include "core/DateTime.h"

#include <QStringList>

// The items of the period box of the chart page, by index.
QStringList ZeitraumTexte();

inline constexpr int AlleBuchungenZeitraum = 0;
inline constexpr int FreierZeitraum = 9;

// Start and end of the period with this index: from the first to the last point for "Alle
// Buchungen", a number of days up to today, or the free period from AVon to ABis. An index
// outside the box counts as "Alle Buchungen".
void ZeitraumGrenzen(int AIndex, TDateTime AErsterTag, TDateTime ALetzterTag, TDateTime AHeute, TDateTime AVon,
                     TDateTime ABis, TDateTime &AStart, TDateTime &AEnde);
