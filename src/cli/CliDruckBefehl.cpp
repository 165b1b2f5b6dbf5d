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

} // namespace

int DruckenBefehl(const QStringList &args)
{
    const CliArgumente a = ParseArgumente(args, 1, {KontoOption, VonOption, BisOption, PdfOption},
                                          {UebersichtSchalter, AlleSchalter, QuerSchalter});
    if (int(a.hat(UebersichtSchalter)) + int(a.hat(KontoOption)) + int(a.hat(AlleSchalter)) != 1)
        throw ECliAufruf(QStringLiteral("Es ist genau eines von --uebersicht, --konto NAME und --alle anzugeben."));
    if (!a.hat(PdfOption))
        throw ECliAufruf(QStringLiteral("Es fehlt --pdf AUSGABE.pdf."));
    if (a.hat(VonOption) != a.hat(BisOption))
        throw ECliAufruf(QStringLiteral("--von und --bis gehören zusammen."));
    if (a.hat(UebersichtSchalter) && a.hat(VonOption))
        throw ECliAufruf(QStringLiteral("Die Kontoübersicht kennt keinen Datumsbereich."));
    // The dialog offers landscape only for a single account.
    if (a.hat(QuerSchalter) && !a.hat(KontoOption))
        throw ECliAufruf(QStringLiteral("--quer gilt nur mit --konto NAME."));

    TDruckWahl wahl;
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
        wahl.Was = a.hat(AlleSchalter) ? TDruckWahl::AlleKonten : TDruckWahl::Uebersicht;
    }
    TPdfDruckZiel ziel(a.option(PdfOption));
    if (Drucke(welt, wahl, ziel) == 0)
        throw EVuskError(NichtsGedrucktText(wahl));
    return 0;
}
