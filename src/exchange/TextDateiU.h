#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads a whole file; a file that cannot be opened raises a German EVuskError.
QByteArray ReadFileBytes(const QString &fileName);

// Text of a file: a byte-order mark selects UTF-8 or UTF-16, otherwise the single-byte code page.
// Control characters come back as blanks (BlankControlChars).
QString DecodeText(const QByteArray &bytes);

// Turns every control character other than tab, CR and LF into a blank: what a bank file holds
// must never put into the world a character that the data file cannot carry.
void BlankControlChars(QString &text);

// Lines ending at CR, LF or CR LF; a line end at the very end adds no empty line.
QStringList SplitLines(const QString &text);
