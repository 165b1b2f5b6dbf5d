/*
 * Converts between the data document's attribute text and program values. DecodeXMLValue replaces
 * character references in a single pass. TDocumentValues reads raw UTF-8 attribute values, taking
 * a copy-free path for short ASCII values and decoding everything else first. TDocumentFormat
 * writes values with a chosen TFormatSettings. Writable picks those settings by writing sample
 * dates and amounts with TDocumentFormat and reading them back with TDocumentValues.
 */
#include "XmlValueU.h"

#include "core/Convert.h"
#include "core/VuskError.h"

#include <cmath>
#include <cstring>

// The message of the read error thrown when decoding turns a non-empty value into an empty one.
QString LeseFehler()
{
    return QStringLiteral("Lese-Fehler in XML-Datei");
}

namespace {

// The character of a reference starting after '&' and ending at ';'; -1 when it is none.
// A numeric reference to 0 or to no character yields nothing (0).
long referenceValue(QStringView name)
{
    if (name == u"quot")
        return u'"';
    if (name == u"amp")
        return u'&';
    if (name == u"apos")
        return u'\'';
    if (name == u"lt")
        return u'<';
    if (name == u"gt")
        return u'>';
    // When none of the five names matches, only a numeric reference remains possible: '#' followed
    // by decimal digits, or 'x' followed by hex digits.
    if (name.size() < 2 || name[0] != u'#')
        return -1;
    // Only a lowercase x marks hex. In "&#X41;" the 'X' stands where a digit must be, so it is no
    // reference and stays as it is.
    const bool hex = name[1] == u'x';
    const QStringView digits = name.mid(hex ? 2 : 1);
    // More than eight digits is no reference either, which keeps the accumulated value small.
    if (digits.isEmpty() || digits.size() > 8)
        return -1;
    long value = 0;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        int d;
        if (u >= u'0' && u <= u'9')
            d = u - u'0';
        else if (hex && u >= u'a' && u <= u'f')
            d = u - u'a' + 10;
        else if (hex && u >= u'A' && u <= u'F')
            d = u - u'A' + 10;
        else
            return -1;
        value = value * (hex ? 16 : 10) + d;
    }
    // A value past the last code point or inside the surrogate range yields 0, which the caller
    // drops like a reference to 0; for example, "&#xD800;" adds nothing.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return value;
}

} // namespace

// Text before each reference is copied in one piece, starting from plain. Example: in "A &amp; B"
// the '&' at index 2 finds ';' at 6. "amp" gives '&', so "A " is appended and then '&', and plain
// moves to 7. The result is "A & B".
QString DecodeXMLValue(QStringView value)
{
    qsizetype i = value.indexOf(u'&');
    if (i < 0)
        return value.toString();
    QString result;
    result.reserve(value.size());
    qsizetype plain = 0;
    for (; i >= 0; i = value.indexOf(u'&', i + 1)) {
        // A reference is short: its end is looked for only nearby, so a value full of bare
        // ampersands is still read in one pass.
        const qsizetype end = value.first(qMin(value.size(), i + 12)).indexOf(u';', i + 1);
        // If there is no ';' within the window, or the text is "&;" with an empty name, the
        // ampersand stays and is copied along with the plain text after it.
        if (end <= i + 1)
            continue;
        const long c = referenceValue(value.mid(i + 1, end - i - 1));
        if (c < 0)
            continue;
        result += value.mid(plain, i - plain);
        // Code points above the BMP become a surrogate pair, since QString holds UTF-16.
        if (c > 0xFFFF) {
            result += QChar::highSurrogate(char32_t(c));
            result += QChar::lowSurrogate(char32_t(c));
        } else if (c > 0) {
            result += QChar(char16_t(c));
        }
        plain = end + 1;
        // The next search starts after the reference. Searching always runs over the input, so a
        // decoded '&' is never read again.
        i = end;
    }
    result += value.mid(plain);
    // For example, "&#0;" decodes to nothing and throws, whereas an empty input returns early and
    // never gets here.
    if (result.isEmpty())
        throw EVuskError(LeseFehler());
    return result;
}

TDocumentValues::TDocumentValues(const TFormatSettings &fs) : m_fs(fs), m_dateFormat(fs.ShortDateFormat, fs)
{
}

// Without an '&' there can be no reference, so the UTF-8 text is taken as it stands.
QString TDocumentValues::Text(const char *raw) const
{
    if (!std::strchr(raw, '&'))
        return QString::fromUtf8(raw);
    return DecodeXMLValue(QString::fromUtf8(raw));
}

namespace {

// Short plain ASCII values (numbers, dates) are read without allocating.
template<class F>
auto withView(const char *raw, F f)
{
    // Up to 64 ASCII characters are widened into this stack buffer. A non-ASCII byte, an '&' or a
    // longer value stops the copy.
    char16_t buffer[64];
    size_t n = 0;
    for (; raw[n] && n < 64; ++n) {
        const unsigned char c = static_cast<unsigned char>(raw[n]);
        if (c >= 0x80 || c == '&')
            break;
        buffer[n] = c;
    }
    // If the copy reached the terminating NUL, the view over the buffer is the whole value.
    // Otherwise the whole raw text is decoded and parsed from the decoded string.
    if (!raw[n])
        return f(QStringView(buffer, qsizetype(n)));
    const QString decoded = DecodeXMLValue(QString::fromUtf8(raw));
    return f(QStringView(decoded));
}

} // namespace

Currency TDocumentValues::Betrag(const char *raw) const
{
    // Parsed straight into an exact Currency, using the document's decimal separator.
    return withView(raw, [&](QStringView v) { return StrToCurr(v, m_fs.DecimalSeparator); });
}

Currency TDocumentValues::DepotBetrag(const char *raw) const
{
    return withView(raw,
                    [&](QStringView v) { return Currency::fromDoubleProduct(StrToFloat(v, m_fs.DecimalSeparator)); });
}

TDateTime TDocumentValues::Datum(const char *raw) const
{
    return withView(raw, [&](QStringView v) {
        TDateTime date;
        // The document's pattern is tried first; a value it rejects goes to StrToDate with the
        // document's settings.
        return m_dateFormat.parse(v, date) ? date : StrToDate(v, m_fs);
    });
}

int TDocumentValues::Integer(const char *raw) const
{
    return withView(raw, [&](QStringView v) { return StrToInt(v); });
}

bool TDocumentValues::Boolean(const char *raw) const
{
    // The text is trimmed before testing. "-1" and "0", as TDocumentFormat::Boolean writes them,
    // read back as true and false. A word such as "yes" is no number and reads as false.
    return withView(raw, [&](QStringView v) {
        const QStringView t = v.trimmed();
        if (t.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        if (const std::optional<double> number = TryStrToFloat(t, m_fs.DecimalSeparator))
            return *number != 0;
        return false;
    });
}

// The C locale fixes the month names that are written, whatever the system language.
TDocumentFormat::TDocumentFormat(const TFormatSettings &fs)
    : m_fs(fs), m_dateFormat(fs.ShortDateFormat, fs, QLocale::c())
{
}

namespace {

// Returns false as soon as one probe date, written and read back, differs or fails to read.
bool datesReadBack(const TFormatSettings &fs)
{
    const TDocumentFormat writer(fs);
    const TDocumentValues reader(fs);
    for (TDateTime probe : {EncodeDate(2024, 11, 23), EncodeDate(2003, 2, 1), TDateTime(0), EncodeDate(9999, 12, 31)}) {
        try {
            if (reader.Datum(writer.Datum(probe).toUtf8().constData()) != probe)
                return false;
        } catch (const EVuskError &) {
            return false;
        }
    }
    return true;
}

// Every probe must come back unchanged through both readers, the exact one and the floating-point
// one, the negative amount included.
bool amountsReadBack(const TFormatSettings &fs)
{
    const TDocumentFormat writer(fs);
    const TDocumentValues reader(fs);
    for (Currency probe : {Currency::fromRaw(-12345678), Currency::fromRaw(5000), Currency::fromRaw(1000000)}) {
        try {
            const QByteArray text = writer.Betrag(probe).toUtf8();
            if (reader.Betrag(text.constData()) != probe || reader.DepotBetrag(text.constData()) != probe)
                return false;
        } catch (const EVuskError &) {
            return false;
        }
    }
    return true;
}

} // namespace

// Dates and amounts are checked separately, and only the failing part is replaced. Settings whose
// dates do not read back get the German date pattern and date separator but keep their own decimal
// separator.
TFormatSettings TDocumentFormat::Writable(const TFormatSettings &fs)
{
    const TFormatSettings german = TFormatSettings::german();
    TFormatSettings result = fs;
    if (!datesReadBack(result)) {
        result.ShortDateFormat = german.ShortDateFormat;
        result.DateSeparator = german.DateSeparator;
    }
    if (!amountsReadBack(result))
        result.DecimalSeparator = german.DecimalSeparator;
    return result;
}
