/*
 * Implements the exchange commands of vusk-cli: it imports QIF files and a StarMoney text export
 * into a data file, and exports one account's bookings as CSV. Each command parses its arguments
 * with ParseArgumente and loads the data file into a TWelt with LadeDatei. The imports then write
 * that world back to the same path with SpeichereWieGelesen. Wrong usage is thrown as ECliAufruf.
 * Both imports share the --doppelte option, which doppelteAntwort turns into the TDoppelteFrage
 * callback they pass to the importer.
 */
#include "CliAustauschBefehle.h"

#include "CliDatei.h"
#include "CliSupport.h"
#include "core/DateTime.h"
#include "core/FormatSettings.h"
#include "datafile/WeltU.h"
#include "exchange/QifImportFlowU.h"
#include "exchange/StarMoneyImportU.h"
#include "exchange/VuskExportU.h"
#include "model/KontoU.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

const QString KontoOption = QStringLiteral("--konto");
const QString VonOption = QStringLiteral("--von");
const QString BisOption = QStringLiteral("--bis");
const QString AusgabeOption = QStringLiteral("--ausgabe");
const QString DoppelteOption = QStringLiteral("--doppelte");

// --doppelte ueberspringen answers the question about records already booked with yes,
// behalten (the default) with no.
TDoppelteFrage doppelteAntwort(const CliArgumente &a)
{
    // When --doppelte is absent the value is behalten, so duplicates are kept by default.
    const QString wert = a.hat(DoppelteOption) ? a.option(DoppelteOption) : QStringLiteral("behalten");
    if (wert != u"ueberspringen" && wert != u"behalten")
        throw ECliAufruf(QStringLiteral("--doppelte erwartet ueberspringen oder behalten, nicht %1.").arg(wert));
    // For behalten the function returns a default-constructed, empty TDoppelteFrage instead of a
    // callback.
    if (wert == u"behalten")
        return {};
    // The ueberspringen callback echoes the duplicate question with the answer Ja on stderr, so
    // the run log shows the decision. It answers true whatever the count.
    return [](int anzahl) {
        err() << DoppelteFrageText(anzahl) << " Ja\n";
        err().flush();
        return true;
    };
}

} // namespace

int ImportQifBefehl(const QStringList &args)
{
    // The size check below, not this call, requires the data file plus at least one QIF file.
    const CliArgumente a = ParseArgumente(args, -1, {DoppelteOption});
    if (a.positionen.size() < 2)
        throw ECliAufruf(QStringLiteral("Es fehlt die Datendatei oder eine QIF-Datei."));
    // The option is validated before the data file is loaded, so a wrong --doppelte value fails
    // before any file is read.
    const TDoppelteFrage frage = doppelteAntwort(a);
    TWelt welt;
    LadeDatei(welt, a.positionen.at(0));
    const QStringList qifDateien = a.positionen.mid(1);
    // The loop below pairs message i with QIF file i, relying on one message per file in argument
    // order.
    const std::vector<TImportMeldung> meldungen = ImportiereQifDateien(welt, qifDateien, frage);
    bool fehler = false;
    for (size_t i = 0; i < meldungen.size(); ++i) {
        // Only the file name, without its directory, prefixes each message line.
        const QString zeile = QFileInfo(qifDateien.at(qsizetype(i))).fileName() + QStringLiteral(": ")
                              + Zeilen(meldungen[i].text);
        if (meldungen[i].art == TImportMeldung::Fehler) {
            fehler = true;
            err() << zeile << "\n";
        } else {
            out() << zeile << "\n";
        }
    }
    // Both streams are flushed before the summary line, so the per-file lines appear before it.
    out().flush();
    err().flush();
    // The data file changes only when every file was read without error.
    if (fehler) {
        err() << "Die Datei " << a.positionen.at(0) << " wurde nicht geändert.\n";
        err().flush();
        return 1;
    }
    SpeichereWieGelesen(welt, a.positionen.at(0));
    return 0;
}

int ImportStarMoneyBefehl(const QStringList &args)
{
    // Exactly two positional arguments are taken: the data file and the StarMoney text export.
    const CliArgumente a = ParseArgumente(args, 2, {KontoOption, DoppelteOption});
    if (!a.hat(KontoOption))
        throw ECliAufruf(QStringLiteral("Es fehlt --konto NAME."));
    const TDoppelteFrage frage = doppelteAntwort(a);
    TWelt welt;
    LadeDatei(welt, a.positionen.at(0));
    // A nonzero return is the number of duplicates that were skipped; nothing is printed when it
    // is zero.
    if (const int ausgelassen = ReadFromStarMoneyTxt(KontoNamens(welt, a.option(KontoOption)), a.positionen.at(1),
                                                     frage))
        out() << ausgelassen << " schon vorhandene Buchungen wurden übersprungen.\n";
    welt.Refresh();
    SpeichereWieGelesen(welt, a.positionen.at(0));
    return 0;
}

int ExportCsvBefehl(const QStringList &args)
{
    const CliArgumente a = ParseArgumente(args, 1, {KontoOption, VonOption, BisOption, AusgabeOption});
    if (!a.hat(KontoOption))
        throw ECliAufruf(QStringLiteral("Es fehlt --konto NAME."));
    // --von and --bis must both be given or both be left out; one alone is a usage error.
    if (a.hat(VonOption) != a.hat(BisOption))
        throw ECliAufruf(QStringLiteral("--von und --bis gehören zusammen."));
    const bool bereich = a.hat(VonOption);
    // Without a range, both dates are 0 and the range flag passed on is 0. With --von and --bis
    // the flag is 1 and both dates are parsed.
    const TDateTime von = bereich ? DatumOption(a, VonOption) : 0;
    const TDateTime bis = bereich ? DatumOption(a, BisOption) : 0;
    TWelt welt;
    LadeDatei(welt, a.positionen.at(0));
    const TKonto &konto = KontoNamens(welt, a.option(KontoOption));
    if (a.hat(AusgabeOption)) {
        WriteToCSV(konto, a.option(AusgabeOption), bereich ? 1 : 0, von, bis);
        return 0;
    }
    const QByteArray text = CsvText(konto, bereich ? 1 : 0, von, bis);
    // Pending text in out() is flushed before the raw bytes go to stdout, so nothing buffered
    // appears inside or after the CSV.
    out().flush();
    // The CSV bytes are written unchanged with fwrite, bypassing the text stream's encoding.
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
    return 0;
}
