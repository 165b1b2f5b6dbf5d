#pragma once

#include "core/Currency.h"
#include "core/DateTime.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

// The date forms of bank files: day.month.year (two or four digits), ISO, day.month. without
// year, and day and month with slashes in either order.
enum class TCsvDatum { TMJ, JMT, TM, TMJSchraeg, MTJSchraeg };

std::optional<TCsvDatum> CsvDatumAusForm(QStringView AForm);
QString CsvDatumsform(TCsvDatum ADatum);

// Reads a date in the given form; AJahr is the year of a date without one. A time of day after a
// blank is ignored.
bool LeseCsvDatum(QStringView AText, TCsvDatum AForm, int AJahr, TDateTime &AErgebnis);

// Reads an amount with the given decimal separator; the other of full stop and comma (and the
// apostrophe) may group thousands. A sign in front or behind, blanks, "€" and "EUR" are allowed.
bool LeseCsvBetrag(QStringView AText, QChar ADezimal, Currency &AErgebnis);

// What a single amount tells about the decimal separator: a comma, a full stop, or nothing
// (null) when it holds neither or could be read either way ("1.234").
QChar CsvDezimalHinweis(QStringView AText);
