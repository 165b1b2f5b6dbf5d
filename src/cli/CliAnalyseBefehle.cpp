#include "CliAnalyseBefehle.h"

#include "CliDatei.h"
#include "CliSupport.h"
#include "analysis/DiagrammU.h"
#include "analysis/KategorienZaehlerU.h"
#include "analysis/ZeitraumU.h"
#include "core/Collation.h"
#include "core/FormatSettings.h"
#include "datafile/WeltU.h"
#include "model/KategorienU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"

#include <algorithm>
#include <optional>

namespace {

const QString KontoOption = QStringLiteral("--konto");
const QString OrdnerOption = QStringLiteral("--ordner");
const QString ZeitraumOption = QStringLiteral("--zeitraum");
const QString VonOption = QStringLiteral("--von");
const QString BisOption = QStringLiteral("--bis");
const QString HeuteOption = QStringLiteral("--heute");

// A tree entry as the category editor captions it: with its count only when bookings use it.
struct Eintrag
{
    QString name;
    std::optional<uint32_t> anzahl;
    QString beschriftung;
    TKategorie *kategorie = nullptr;
};

Eintrag eintrag(const QString &name, std::optional<uint32_t> anzahl, TKategorie *kategorie = nullptr)
{
    const QString beschriftung = anzahl ? QStringLiteral("%1 (%2)").arg(name).arg(*anzahl) : name;
    return {name, anzahl, beschriftung, kategorie};
}

// The editor's tree sorts by the captions.
void sortiere(std::vector<Eintrag> &eintraege)
{
    std::stable_sort(eintraege.begin(), eintraege.end(),
                     [](const Eintrag &a, const Eintrag &b) { return CompareStr(a.beschriftung, b.beschriftung) < 0; });
}

QString zeile(const Eintrag &e)
{
    return QStringLiteral("%1 (%2)").arg(e.name).arg(e.anzahl.value_or(0));
}

int zeitraumOption(const CliArgumente &a)
{
    const QString text = a.option(ZeitraumOption);
    if (text.size() != 1 || text[0] < u'0' || text[0] > u'9')
        throw ECliAufruf(QStringLiteral("%1 erwartet eine Zahl von 0 bis 9.").arg(ZeitraumOption));
    return text[0].unicode() - u'0';
}

} // namespace

int KategorienBefehl(const QStringList &args)
{
    const CliArgumente a = ParseArgumente(args, 1);
    TWelt welt;
    LadeDatei(welt, a.positionen.at(0));
    TKategorienAnzahlList anzahlen;
    TKategorienZaehler::ZaehleKategorien(welt.Buchungen(), anzahlen);

    std::vector<Eintrag> kategorien;
    for (TKategorie *k : welt.Kategorien()) {
        const TKategorienAnzahl *anzahl = anzahlen.Find(k);
        kategorien.push_back(eintrag(k->Name(), anzahl ? std::optional(anzahl->Anzahl()) : std::nullopt, k));
    }
    sortiere(kategorien);
    for (const Eintrag &k : kategorien) {
        out() << zeile(k) << "\n";
        if (!k.kategorie->HasUnterKategorien())
            continue;
        std::vector<Eintrag> unter;
        for (TUnterkategorie *u : k.kategorie->UnterKategorien()) {
            const TUnterkategorienAnzahl *anzahl = anzahlen.FindUnterkategorienAnzahl(k.kategorie, u);
            unter.push_back(eintrag(u->Name(), anzahl ? std::optional(anzahl->Anzahl()) : std::nullopt));
        }
        sortiere(unter);
        for (const Eintrag &u : unter)
            out() << "  " << zeile(u) << "\n";
    }
    out().flush();
    return 0;
}

int DiagrammBefehl(const QStringList &args)
{
    const CliArgumente a = ParseArgumente(args, 1,
                                          {KontoOption, OrdnerOption, ZeitraumOption, VonOption, BisOption,
                                           HeuteOption});
    if (a.hat(KontoOption) == a.hat(OrdnerOption))
        throw ECliAufruf(QStringLiteral("Es braucht genau eines von --konto NAME und --ordner PFAD."));
    if (a.hat(VonOption) != a.hat(BisOption))
        throw ECliAufruf(QStringLiteral("--von und --bis gehören zusammen."));
    // -1: no period given.
    const int zeitraum = a.hat(ZeitraumOption) ? zeitraumOption(a) : -1;
    const bool frei = a.hat(VonOption);
    if (frei && zeitraum >= 0 && zeitraum != FreierZeitraum)
        throw ECliAufruf(QStringLiteral("--von und --bis gelten nur für den freien Zeitraum (--zeitraum 9)."));
    const TDateTime von = frei ? DatumOption(a, VonOption) : 0;
    const TDateTime bis = frei ? DatumOption(a, BisOption) : 0;
    const TDateTime heute = a.hat(HeuteOption) ? DatumOption(a, HeuteOption) : Today();

    TWelt welt;
    LadeDatei(welt, a.positionen.at(0));
    TKonto *konto = nullptr;
    TKontoBaumList *ordner = nullptr;
    if (a.hat(KontoOption)) {
        konto = &KontoNamens(welt, a.option(KontoOption));
    } else {
        ordner = &OrdnerAusPfad(welt, a.option(OrdnerOption));
    }

    // The node's stored settings, as the page loads them; the options replace the period.
    TDiagrammEingaben eingaben = TDiagrammEingaben::Aus(konto ? konto->Einstellungen() : ordner->Einstellungen(),
                                                        heute);
    if (eingaben.Zeitraum < 0 || eingaben.Zeitraum > FreierZeitraum)
        eingaben.Zeitraum = AlleBuchungenZeitraum;
    if (zeitraum >= 0)
        eingaben.Zeitraum = zeitraum;
    else if (frei)
        eingaben.Zeitraum = FreierZeitraum;
    if (frei) {
        eingaben.DatumVon = von;
        eingaben.DatumBis = bis;
    }
    if (eingaben.Zeitraum == FreierZeitraum && (eingaben.DatumVon <= 0 || eingaben.DatumBis <= 0))
        throw ECliAufruf(QStringLiteral("Für den freien Zeitraum fehlen --von und --bis."));

    const TDiagramm d = konto ? BerechneKontoDiagramm(*konto, eingaben) : BerechneOrdnerDiagramm(*ordner, eingaben);

    // Dates as the options take them; numbers with the decimal separator of the regional settings.
    const TFormatSettings datumsForm = TFormatSettings::german();
    const QChar dezimal = FormatSettings().DecimalSeparator;
    const auto zahl = [&](std::optional<Currency> wert) { return wert ? wert->toFixed(2, dezimal) : QString(); };
    QTextStream &s = out();
    s << "Datum;Saldo;Durchschnitt30;Durchschnitt90;Durchschnitt365;Eingezahlt;Kurs\n";
    for (const TDiagrammTag &tag : d.Tage) {
        s << FormatListDate(tag.Datum, datumsForm) << ';'
          << zahl(tag.ImZeitraum ? std::optional(tag.Saldo) : std::nullopt) << ';' << zahl(tag.Durchschnitt30) << ';'
          << zahl(tag.Durchschnitt90) << ';' << zahl(tag.Durchschnitt365) << ';'
          << zahl(d.DepotWerte ? std::optional(tag.Eingezahlt) : std::nullopt) << ';'
          << zahl(d.DepotWerte ? std::optional(tag.Kurs) : std::nullopt) << '\n';
    }
    s.flush();
    return 0;
}
