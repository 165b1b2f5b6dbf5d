/*
 * Turns the text of CSV cells into dates and amounts. Date forms map between their format strings
 * and TCsvDatum; LeseCsvDatum cuts a cell into digit groups with zahlen, checks their digit counts
 * for the form and hands day, month and year to TryEncodeDate. kern strips blanks, currency and
 * sign for both LeseCsvBetrag, which builds a raw Currency value with a four-digit fraction and
 * exact thousands groups, and CsvDezimalHinweis, which guesses the decimal mark from one cell.
 */
#include "BankCsvWerteU.h"

#include <array>

std::optional<TCsvDatum> CsvDatumAusForm(QStringView AForm)
{
    // Both day-first dotted forms map to TMJ, whose reader takes two- or four-digit years; any
    // other text, matched exactly, gives nullopt.
    if (AForm == u"dd.MM.yyyy" || AForm == u"dd.MM.yy")
        return TCsvDatum::TMJ;
    if (AForm == u"yyyy-MM-dd")
        return TCsvDatum::JMT;
    if (AForm == u"dd.MM.")
        return TCsvDatum::TM;
    if (AForm == u"dd/MM/yyyy")
        return TCsvDatum::TMJSchraeg;
    if (AForm == u"MM/dd/yyyy")
        return TCsvDatum::MTJSchraeg;
    return std::nullopt;
}

QString CsvDatumsform(TCsvDatum ADatum)
{
    switch (ADatum) {
    // TMJ always gives the four-digit form, so dd.MM.yy comes back as dd.MM.yyyy.
    case TCsvDatum::TMJ: return QStringLiteral("dd.MM.yyyy");
    case TCsvDatum::JMT: return QStringLiteral("yyyy-MM-dd");
    case TCsvDatum::TM: return QStringLiteral("dd.MM.");
    case TCsvDatum::TMJSchraeg: return QStringLiteral("dd/MM/yyyy");
    case TCsvDatum::MTJSchraeg: return QStringLiteral("MM/dd/yyyy");
    }
    return QString();
}

namespace {

// Up to three groups of digits between the separator; the number of groups, or -1.
int zahlen(QStringView text, QChar trenner, std::array<int, 3> &werte, std::array<int, 3> &stellen)
{
    // Example: "05.03.2024" with '.' gives 3 groups, values {5, 3, 2024} and digits {2, 2, 4};
    // "05.03." also gives 3, the last with no digits, and a fourth group gives -1.
    int gruppe = 0;
    werte = {0, 0, 0};
    stellen = {0, 0, 0};
    for (const QChar c : text) {
        if (c == trenner) {
            if (++gruppe > 2)
                return -1;
        } else if (c >= u'0' && c <= u'9') {
            if (++stellen[size_t(gruppe)] > 4)
                return -1;
            werte[size_t(gruppe)] = werte[size_t(gruppe)] * 10 + (c.unicode() - u'0');
        } else {
            return -1;
        }
    }
    return gruppe + 1;
}

} // namespace

bool LeseCsvDatum(QStringView AText, TCsvDatum AForm, int AJahr, TDateTime &AErgebnis)
{
    QStringView text = AText.trimmed();
    // Anything after the first blank, such as a time, is dropped: "05.03.2024 10:15" reads as
    // "05.03.2024"; an ISO time after T is cut the same way.
    const qsizetype blank = text.indexOf(u' ');
    if (blank > 0)
        text = text.first(blank);
    if (AForm == TCsvDatum::JMT && text.size() > 10 && text[10] == u'T')
        text = text.first(10);
    std::array<int, 3> w, s;
    int tag = 0, monat = 0, jahr = 0;
    switch (AForm) {
    case TCsvDatum::TMJ:
        if (zahlen(text, u'.', w, s) != 3 || s[0] == 0 || s[0] > 2 || s[1] == 0 || s[1] > 2 || (s[2] != 2 && s[2] != 4))
            return false;
        // A two-digit year counts from 2000: "05.03.24" gives 2024.
        tag = w[0], monat = w[1], jahr = s[2] == 2 ? 2000 + w[2] : w[2];
        break;
    case TCsvDatum::TM: {
        const int gruppen = zahlen(text, u'.', w, s);
        // "05.03" and "05.03." both pass and take AJahr, while "05.03.2024" fails on the digits in
        // its third group.
        if ((gruppen != 2 && gruppen != 3) || s[0] == 0 || s[0] > 2 || s[1] == 0 || s[1] > 2 || s[2] != 0)
            return false;
        tag = w[0], monat = w[1], jahr = AJahr;
        break;
    }
    case TCsvDatum::JMT:
        if (zahlen(text, u'-', w, s) != 3 || s[0] != 4 || s[1] == 0 || s[1] > 2 || s[2] == 0 || s[2] > 2)
            return false;
        jahr = w[0], monat = w[1], tag = w[2];
        break;
    case TCsvDatum::TMJSchraeg:
    case TCsvDatum::MTJSchraeg:
        if (zahlen(text, u'/', w, s) != 3 || s[0] == 0 || s[0] > 2 || s[1] == 0 || s[1] > 2 || s[2] != 4)
            return false;
        // The slash forms differ only in order: "03/05/2024" is 3 May as TMJSchraeg and 5 March as
        // MTJSchraeg.
        tag = AForm == TCsvDatum::TMJSchraeg ? w[0] : w[1];
        monat = AForm == TCsvDatum::TMJSchraeg ? w[1] : w[0];
        jahr = w[2];
        break;
    }
    return TryEncodeDate(jahr, monat, tag, AErgebnis);
}

namespace {

bool istZiffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The amount without blanks, currency and sign; false when nothing is left.
bool kern(QStringView text, QStringView &zahl, bool &negativ)
{
    text = text.trimmed();
    negativ = false;
    auto weg = [&](QStringView s) {
        bool gefunden = false;
        if (text.startsWith(s, Qt::CaseInsensitive)) {
            text = text.sliced(s.size()).trimmed();
            gefunden = true;
        }
        if (text.endsWith(s, Qt::CaseInsensitive)) {
            text = text.chopped(s.size()).trimmed();
            gefunden = true;
        }
        return gefunden;
    };
    // Each mark is removed at most once at each end, EUR before €, so "-12,50 EUR" leaves
    // "-12,50".
    weg(u"EUR");
    weg(u"€");
    weg(u"\u00A0");
    text = text.trimmed();
    // Parentheses mark a negative amount; a minus inside them flips it back.
    if (text.startsWith(u'(') && text.endsWith(u')')) {
        negativ = true;
        text = text.sliced(1, text.size() - 2);
    }
    // A leading sign wins; a trailing minus, as in "12,50-", counts only when there is none.
    if (text.startsWith(u'-') || text.startsWith(u'\u2212')) {
        negativ = !negativ;
        text = text.sliced(1);
    } else if (text.startsWith(u'+')) {
        text = text.sliced(1);
    } else if (text.endsWith(u'-')) {
        negativ = !negativ;
        text = text.chopped(1);
    }
    zahl = text.trimmed();
    return !zahl.isEmpty();
}

} // namespace

bool LeseCsvBetrag(QStringView AText, QChar ADezimal, Currency &AErgebnis)
{
    QStringView zahl;
    bool negativ = false;
    if (!kern(AText, zahl, negativ))
        return false;
    // Only the last decimal mark splits; any earlier one in the whole part is rejected below, so
    // "1,234,56" with ',' fails.
    const qsizetype dezimal = zahl.lastIndexOf(ADezimal);
    const QStringView ganz = dezimal < 0 ? zahl : zahl.first(dezimal);
    const QStringView bruch = dezimal < 0 ? QStringView() : zahl.sliced(dezimal + 1);
    if (bruch.size() > 4 || ganz.isEmpty() || !istZiffer(ganz.front()))
        return false;
    int64_t wert = 0;
    int stellen = 0;
    int gruppe = -1; // digits since the last thousands separator; -1 before the first
    for (const QChar c : ganz) {
        if (istZiffer(c)) {
            if (++stellen > 14)
                return false;
            wert = wert * 10 + (c.unicode() - u'0');
            if (gruppe >= 0)
                ++gruppe;
        } else if (c == u'.' || c == u',' || c == u'\'' || c == u' ' || c == u'\u00A0' || c == u'\u202F') {
            // Besides the decimal mark, this rejects two separators in a row and any group after
            // the first that has other than three digits.
            if (c == ADezimal || gruppe == 0 || (gruppe > 0 && gruppe != 3))
                return false;
            gruppe = 0;
        } else {
            return false;
        }
    }
    // The last group must also be complete: with ',' as decimal mark "12.34" and "12." fail, while
    // "1.234.567,89" gives whole part 1234567 and fraction 89.
    if (gruppe >= 0 && gruppe != 3)
        return false;
    int64_t teil = 0;
    for (const QChar c : bruch) {
        if (!istZiffer(c))
            return false;
        teil = teil * 10 + (c.unicode() - u'0');
    }
    // Pads the fraction to four digits: 89 becomes 8900, 5 becomes 5000.
    for (qsizetype i = bruch.size(); i < 4; ++i)
        teil *= 10;
    const int64_t roh = wert * Currency::Scale + teil;
    AErgebnis = Currency::fromRaw(negativ ? -roh : roh);
    return true;
}

QChar CsvDezimalHinweis(QStringView AText)
{
    QStringView zahl;
    bool negativ = false;
    if (!kern(AText, zahl, negativ))
        return {};
    const qsizetype punkt = zahl.lastIndexOf(u'.');
    const qsizetype komma = zahl.lastIndexOf(u',');
    // With both marks the later one is decimal: "1.234,56" gives ','.
    if (punkt >= 0 && komma >= 0)
        return punkt > komma ? QChar(u'.') : QChar(u',');
    const qsizetype pos = std::max(punkt, komma);
    if (pos < 0)
        return {};
    const QChar zeichen = zahl[pos];
    // Two of the same mark can only group thousands.
    if (zahl.indexOf(zeichen) != pos)
        return zeichen == u'.' ? QChar(u',') : QChar(u'.');
    // One mark with exactly three digits after it, as in "1.234", could be either, so no hint is
    // given; "12,5" gives ','.
    if (zahl.size() - pos - 1 == 3)
        return {};
    return zeichen;
}
