/*
 * Builds the CSV export of one account. CsvText picks the header from the kind of the first
 * booking and appends each booking's own WriteToString line, optionally limited to a day range. It
 * encodes the text to the code page in pieces. WriteToCSV then hands the bytes to a QSaveFile, so
 * the target is replaced only after a complete write and commit.
 */
#include "VuskExportU.h"

#include "core/CodePage.h"
#include "core/VuskError.h"
#include "model/BuchungU.h"
#include "model/KontoU.h"

#include <QSaveFile>

QByteArray CsvText(const TKonto &Konto, int ATyp, TDateTime AFrom, TDateTime ATo, const TOnProgress &AOnProgress)
{
    const std::vector<TBuchung *> &buchungen = Konto.Buchungen();
    if (buchungen.empty())
        return {};
    // The header follows the first booking only: a money account gets eight columns, any other
    // kind the six securities columns.
    QString text =
        buchungen.front()->KontoTyp() == ktKonto
            ? QStringLiteral(
                "Datum;Empfänger/Sender;Verwendungszweck;Kategorie;Unterkategorie;Zielkonto;Betrag;Bestand\r\n")
            : QStringLiteral("Datum;Verwendungszweck;Anteile;Betrag;Kurs;Bestand\r\n");
    QByteArray result;
    const double von = DateOf(AFrom);
    const double bis = DateOf(ATo);
    const int max = int(buchungen.size());
    int pos = 0;
    for (const TBuchung *b : buchungen) {
        const double tag = DateOf(b->Datum());
        // With ATyp 0 the range is ignored; otherwise both ends are inclusive, compared as whole
        // days.
        if (ATyp == 0 || (tag >= von && tag <= bis)) {
            text += b->WriteToString();
            text += QStringLiteral("\r\n");
        }
        // Encode in pieces: the text of a million rows never has to exist twice.
        if (text.size() > 1 << 16) {
            result += EncodeCodePage(text);
            text.clear();
        }
        // Progress counts every booking, filtered out or not, so Pos reaches Max.
        if (AOnProgress)
            AOnProgress(++pos, max);
    }
    result += EncodeCodePage(text);
    return result;
}

void WriteToCSV(const TKonto &Konto, const QString &AFileName, int ATyp, TDateTime AFrom, TDateTime ATo,
                const TOnProgress &AOnProgress)
{
    const QByteArray text = CsvText(Konto, ATyp, AFrom, ATo, AOnProgress);
    if (text.isEmpty())
        return;
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw EVuskError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(AFileName));
}
