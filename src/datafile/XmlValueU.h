#pragma once

#include "core/Currency.h"
#include "core/DateTime.h"
#include "core/FormatSettings.h"

#include <QString>

#include <string>
#include <string_view>

// Replaces the five references and numeric character references; any other ampersand stays.
// A value that is not empty before and empty after fails with "Lese-Fehler in XML-Datei".
QString DecodeXMLValue(QStringView value);

// Reads the values of a data document, given as they stand in the document (UTF-8, references
// not yet replaced), with the document's own conventions.
class TDocumentValues
{
public:
    explicit TDocumentValues(const TFormatSettings &fs);

    QString Text(const char *raw) const;
    // Exact decimal amount (money bookings and currencies).
    Currency Betrag(const char *raw) const;
    // Through a floating-point number, halves to even (securities bookings).
    Currency DepotBetrag(const char *raw) const;
    // In the pattern of the document, month names of any language included; else as typed.
    TDateTime Datum(const char *raw) const;
    int Integer(const char *raw) const;
    // Any number other than 0 or the word True: true; everything else false.
    bool Boolean(const char *raw) const;

private:
    TFormatSettings m_fs;
    TDateFormat m_dateFormat;
};

// Writes the values of a data document with the document's own conventions; month names, if
// the pattern has any, in English.
class TDocumentFormat
{
public:
    explicit TDocumentFormat(const TFormatSettings &fs);

    // The conventions to write with: those given, unless a date or an amount written with them
    // would not read back (a file may bring any pattern); then the German date pattern or
    // decimal separator stands in.
    static TFormatSettings Writable(const TFormatSettings &fs);

    QString Betrag(Currency value) const { return value.toPlainString(m_fs.DecimalSeparator); }
    QString Datum(TDateTime value) const { return m_dateFormat.format(DateOf(value)); }
    static QString Boolean(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

private:
    TFormatSettings m_fs;
    TDateFormat m_dateFormat;
};

QString LeseFehler();
