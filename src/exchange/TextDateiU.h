#pragma once

#include <QByteArray>
#include <QByteArrayView>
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

// Decides, over bytes given in pieces, whether a text without byte-order mark is UTF-8: valid
// UTF-8 that holds at least one byte above 127 (plain ASCII reads the same either way).
class TUtf8Pruefung
{
public:
    void add(QByteArrayView bytes);
    bool isUtf8() const { return m_valid && m_pending == 0 && m_nonAscii; }

private:
    bool m_valid = true;
    bool m_nonAscii = false;
    int m_pending = 0;        // continuation bytes still expected
    unsigned char m_lead = 0; // lead byte of the sequence being read, for its first continuation
};
