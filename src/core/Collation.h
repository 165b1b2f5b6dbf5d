#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

// The locale of the program's regional settings: QLocale::system() unless replaced
// (tests, `--locale`). Replacing it also replaces FormatSettings().
QLocale ProgramLocale();
void SetProgramLocale(const QLocale &locale);

// Locale-aware comparisons: negative, 0 or positive.
int CompareStr(QStringView a, QStringView b);  // case-sensitive
int CompareText(QStringView a, QStringView b); // without regard to case
// The key under which names are looked up without regard to case.
QString UpperKey(const QString &text);
