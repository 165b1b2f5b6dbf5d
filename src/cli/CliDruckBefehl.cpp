/*
 * Implements the print command, which turns a data file into an A4 PDF. DruckenBefehl checks the
 * combination of options before loading anything and fills a TDruckWahl with what to print. It
 * then loads the file, resolves account or folder names against it, and hands everything to Drucke
 * with a TPdfDruckZiel. The --auswertung switch branches off into a separate path for the yearly
 * table, which has its own option rules. A print that produces nothing is reported as an error.
 */
#include "CliDruckBefehl.h"

#include "CliDatei.h"
#include "CliSupport.h"
#include "datafile/WeltU.h"
#include "model/KontoU.h"
#include "print/DruckAuftrag.h"
#include "print/PdfDruckZiel.h"

namespace {

const QString UebersichtSchalter = QStringLiteral("--uebersicht");
const QString KontoOption = QStringLiteral("--konto");
const QString AlleSchalter = QStringLiteral("--alle");
const QString QuerSchalter = QStringLiteral("--quer");
const QString VonOption = QStringLiteral("--von");
const QString BisOption = QStringLiteral("--bis");
const QString PdfOption = QStringLiteral("--pdf");
const QString AuswertungSchalter = QStringLiteral("--auswertung");
const QString OrdnerOption = QStringLiteral("--ordner");
const QString JahrOptionName = QStringLiteral("--jahr");

// The options of the yearly table: --jahr, --ordner or --konto; none of the booking reports'.
void pruefeAuswertung(const CliArgumente &a)
{
    // Every switch or option that belongs to the booking reports is rejected with --auswertung.
    if (a.hat(UebersichtSchalter) || a.hat(AlleSchalter) || a.hat(QuerSchalter) || a.hat(VonOption) || a.hat(BisOption))
        throw ECliAufruf(QStringLiteral("--auswertung gilt nur mit --jahr JJJJ und --ordner PFAD oder --konto NAME."));
    if (a.hat(OrdnerOption) && a.hat(KontoOption))
        throw ECliAufruf(QStringLiteral("Es ist höchstens eines von --ordner PFAD und --konto NAME anzugeben."));
    // --ordner and --konto are both optional. With neither, wahl keeps its Konto and Ordner unset.
    if (!a.hat(JahrOptionName))
        throw ECliAufruf(QStringLiteral("Es fehlt --jahr JJJJ."));
}

int druckeNachPdf(TWelt &welt, const TDruckWahl &wahl, const QString &pdf)
{
    TPdfDruckZiel ziel(pdf);
    // Drucke returns how much it printed. Zero turns into an EVuskError whose text
    // NichtsGedrucktText builds from the choice.
    if (Drucke(welt, wahl, ziel) == 0)
        throw EVuskError(NichtsGedrucktText(wahl));
    return 0;
}

int druckeAuswertung(const CliArgumente &a)
{
    pruefeAuswertung(a);
    TDruckWahl wahl;
    wahl.Was = TDruckWahl::Auswertung;
    wahl.Jahr = JahrOption(a, JahrOptionName);
    // The current time goes into the choice before the file is loaded.
    wahl.Jetzt = Now();
    TWelt welt;
    LadeDatei(welt, a.positionen.at(0));
    // Names are resolved only after the load. An unknown account or folder fails with an
    // EVuskError naming it, and at most one branch applies because pruefeAuswertung already
    // excluded both together.
    if (a.hat(KontoOption))
        wahl.Konto = &KontoNamens(welt, a.option(KontoOption));
    else if (a.hat(OrdnerOption))
        wahl.Ordner = &OrdnerAusPfad(welt, a.option(OrdnerOption));
    return druckeNachPdf(welt, wahl, a.option(PdfOption));
}

} // namespace

int DruckenBefehl(const QStringList &args)
{
    const CliArgumente a = ParseArgumente(args, 1,
                                          {KontoOption, VonOption, BisOption, PdfOption, OrdnerOption, JahrOptionName},
                                          {UebersichtSchalter, AlleSchalter, QuerSchalter, AuswertungSchalter});
    // --pdf is required on both paths, so it is checked before the --auswertung branch.
    if (!a.hat(PdfOption))
        throw ECliAufruf(QStringLiteral("Es fehlt --pdf AUSGABE.pdf."));
    if (a.hat(AuswertungSchalter))
        return druckeAuswertung(a);
    if (a.hat(OrdnerOption) || a.hat(JahrOptionName))
        throw ECliAufruf(QStringLiteral("--ordner und --jahr gelten nur mit --auswertung."));
    // Counts the three report kinds as integers; for example, --konto X together with --alle gives
    // 2 and is rejected.
    if (int(a.hat(UebersichtSchalter)) + int(a.hat(KontoOption)) + int(a.hat(AlleSchalter)) != 1)
        throw ECliAufruf(QStringLiteral("Es ist genau eines von --uebersicht, --konto NAME und --alle anzugeben."));
    // Comparing the two flags accepts both or neither. For example, only --von given is rejected.
    if (a.hat(VonOption) != a.hat(BisOption))
        throw ECliAufruf(QStringLiteral("--von und --bis gehören zusammen."));
    if (a.hat(UebersichtSchalter) && a.hat(VonOption))
        throw ECliAufruf(QStringLiteral("Die Kontoübersicht kennt keinen Datumsbereich."));
    // The dialog offers landscape only for a single account.
    if (a.hat(QuerSchalter) && !a.hat(KontoOption))
        throw ECliAufruf(QStringLiteral("--quer gilt nur mit --konto NAME."));

    TDruckWahl wahl;
    // Without a range, Alles is set and Von and Bis stay 0. DatumOption is called only when the
    // dates were given.
    wahl.Alles = !a.hat(VonOption);
    wahl.Von = wahl.Alles ? 0 : DatumOption(a, VonOption);
    wahl.Bis = wahl.Alles ? 0 : DatumOption(a, BisOption);
    wahl.Querformat = a.hat(QuerSchalter);
    wahl.Jetzt = Now();
    TWelt welt;
    LadeDatei(welt, a.positionen.at(0));
    if (a.hat(KontoOption)) {
        wahl.Was = TDruckWahl::EinKonto;
        wahl.Konto = &KontoNamens(welt, a.option(KontoOption));
    } else {
        // After the exactly-one check, a missing --konto leaves exactly one of --alle and
        // --uebersicht.
        wahl.Was = a.hat(AlleSchalter) ? TDruckWahl::AlleKonten : TDruckWahl::Uebersicht;
    }
    return druckeNachPdf(welt, wahl, a.option(PdfOption));
}
