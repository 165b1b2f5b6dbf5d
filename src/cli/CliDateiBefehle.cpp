/*
 * Implements the commands that work on a data file. Each command parses its arguments, builds a
 * fresh TWelt, loads or creates the file through the CliDatei helpers, and then prints or saves
 * the result. Loading goes through LadeDatei, which installs the password and notice callbacks
 * first, so every loading command can open an encrypted file. Before Save, the saving commands
 * call WaehlePasswort so that the target gets the password chosen in the environment. Success
 * returns 0 and PruefenBefehl returns 3 for missing links; every failure leaves as an exception.
 */
#include "CliDateiBefehle.h"

#include "CliDatei.h"
#include "CliJson.h"
#include "CliSupport.h"
#include "datafile/WeltU.h"
#include "model/BuchungenU.h"
#include "model/EmpfaengerU.h"
#include "model/KategorienU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"

#include <QFileInfo>

#include <cstdio>

namespace {

const QString FormatOption = QStringLiteral("--format");

// Any form other than ffCompressed is named "XML", ffNone included.
QString formName(TFileFormat form)
{
    return form == ffCompressed ? QStringLiteral("Komprimiert") : QStringLiteral("XML");
}

} // namespace

int InfoBefehl(const QStringList &args)
{
    const CliArgumente a = ParseArgumente(args, 1);
    TWelt welt;
    LadeDatei(welt, a.positionen.at(0));
    out() << "Format: " << formName(welt.LastFileFormat()) << "\n"
          << "Verschlüsselt: " << (welt.PasswortGesetzt() ? "ja" : "nein") << "\n"
          << "Version: " << VersionsName(welt.DateiVersion()) << "\n"
          << "Währungen: " << welt.Waehrungen().Count() << "\n"
          << "Kategorien: " << welt.Kategorien().Count() << "\n"
          << "Empfänger: " << welt.Empfaengers().Count() << "\n"
          << "Konten: " << welt.Kontos().Count() << "\n"
          << "Buchungen: " << welt.Buchungen().Count() << "\n";
    out().flush();
    return 0;
}

int JsonBefehl(const QStringList &args)
{
    const CliArgumente a = ParseArgumente(args, 1);
    TWelt welt;
    LadeDatei(welt, a.positionen.at(0));
    // Text still buffered in out() is written before the JSON goes straight to stdout through C
    // stdio, so it cannot land after or inside the document.
    out().flush();
    SchreibeWeltAlsJson(welt, stdout);
    return 0;
}

int PruefenBefehl(const QStringList &args)
{
    const CliArgumente a = ParseArgumente(args, 1);
    TWelt welt;
    LadeDatei(welt, a.positionen.at(0));
    QStringList bericht;
    welt.Konsistenzpruefung(bericht);
    bool fehlt = false;
    for (const QString &zeile : bericht) {
        out() << Zeilen(zeile) << "\n";
        // Only lines starting with "Fehlende Verknüpfung" set the status to 3. Other report lines
        // are printed but leave it at 0.
        fehlt = fehlt || zeile.startsWith(QStringLiteral("Fehlende Verknüpfung"));
    }
    out().flush();
    return fehlt ? 3 : 0;
}

int SpeichernBefehl(const QStringList &args)
{
    // Two positional arguments: the file to read and the file to write.
    const CliArgumente a = ParseArgumente(args, 2, {FormatOption});
    const bool formGegeben = a.hat(FormatOption);
    // The ffNone placeholder is never used, because form below takes gewuenscht only when --format
    // was given.
    const TFileFormat gewuenscht = formGegeben ? ParseFormat(a.option(FormatOption)) : ffNone;
    TWelt welt;
    LadeDatei(welt, a.positionen.at(0));
    // Without a form the file keeps the one it was read in.
    const TFileFormat form = formGegeben ? gewuenscht
                                         : (welt.LastFileFormat() == ffCompressed ? ffCompressed : ffPureXML);
    // This runs after the load. When VUSK_NEUES_PASSWORT is unset, WaehlePasswort keeps the
    // password the loaded world already has.
    WaehlePasswort(welt, form);
    welt.Save(a.positionen.at(1), form);
    return 0;
}

int NeuBefehl(const QStringList &args)
{
    const CliArgumente a = ParseArgumente(args, 1, {FormatOption});
    // A new file is compressed unless --format says otherwise.
    const TFileFormat form = a.hat(FormatOption) ? ParseFormat(a.option(FormatOption)) : ffCompressed;
    const QString datei = a.positionen.at(0);
    // An existing file is never overwritten.
    if (QFileInfo::exists(datei))
        throw EVuskError(QStringLiteral("Die Datei %1 existiert bereits.").arg(datei));
    TWelt welt;
    // Nothing is loaded here, but the warning and notice callbacks are still installed for Save.
    RichteWeltEin(welt);
    welt.Waehrungen().AddEuroStandard();
    WaehlePasswort(welt, form);
    welt.Save(datei, form);
    return 0;
}
