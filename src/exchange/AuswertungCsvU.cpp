/*
 * Renders a yearly evaluation table as one CSV text. It writes a header line, the rows of the
 * income, expense and transfer blocks in that order, and a closing balance row, then encodes the
 * whole text with EncodeCodePage. Every row goes through the same formatting in zeile.
 */
#include "AuswertungCsvU.h"

#include "analysis/AuswertungU.h"
#include "core/CodePage.h"
#include "core/FormatSettings.h"

namespace {

// No quoting is done, so a semicolon inside a name would split the column; it becomes a blank
// instead, turning "Haus;Garten" into "Haus Garten".
QString feld(QString text)
{
    text.replace(u';', u' ');
    return text;
}

QString zeile(const QString &bereich, const TAuswertungsZeile &z)
{
    // The decimal separator is read from the current regional settings for each row. Amounts get
    // two decimals, so with ',' an amount of 12.5 is written as "12,50".
    const QChar dezimal = FormatSettings().DecimalSeparator;
    QString text = bereich + u';' + feld(z.Kategorie) + u';' + feld(z.Unterkategorie);
    // There is one column per entry in Monate, and the header expects twelve.
    for (const Currency wert : z.Monate)
        text += u';' + wert.toFixed(2, dezimal);
    return text + u';' + z.Summe.toFixed(2, dezimal) + u';' + z.Mittel.toFixed(2, dezimal) + QStringLiteral("\r\n");
}

} // namespace

QByteArray AuswertungCsv(const TAuswertungsTabelle &ATabelle)
{
    QString text = QStringLiteral(
        "Bereich;Kategorie;Unterkategorie;Jan;Feb;Mär;Apr;Mai;Jun;Jul;Aug;Sep;Okt;Nov;Dez;Summe;Ø Monat\r\n");
    for (const auto &[bereich, block] : {std::pair(QStringLiteral("Einnahmen"), &ATabelle.Einnahmen),
                                         std::pair(QStringLiteral("Ausgaben"), &ATabelle.Ausgaben),
                                         std::pair(QStringLiteral("Umbuchungen"), &ATabelle.Umbuchungen)}) {
        for (const TAuswertungsZeile &z : *block)
            text += zeile(bereich, z);
    }
    // A copy, so the table itself is left untouched. Its Kategorie is cleared, so the balance row
    // leaves that column empty.
    TAuswertungsZeile saldo = ATabelle.Saldo;
    saldo.Kategorie.clear();
    text += zeile(QStringLiteral("Saldo"), saldo);
    return EncodeCodePage(text);
}
