/*
 * Implements vusk-cli auswertung. It picks an evaluation node: one account, a folder given by its
 * path, or the root of the account tree, always valued in the standard currency. It then prints
 * either the net worth as JSON or the yearly category table as JSON or CSV. The anonymous helpers
 * write through a JsonWriter on stdout in a fixed key order, each closing what it opens.
 * AuswertungBefehl rejects conflicting switches before the data file is loaded.
 */
#include "CliAuswertungBefehl.h"

#include "CliDatei.h"
#include "CliJson.h"
#include "CliSupport.h"
#include "analysis/AuswertungU.h"
#include "analysis/VermoegenU.h"
#include "datafile/WeltU.h"
#include "exchange/AuswertungCsvU.h"
#include "model/KontoBaumU.h"
#include "model/WaehrungenU.h"

#include <cstdio>

namespace {

const QString OrdnerOption = QStringLiteral("--ordner");
const QString KontoOption = QStringLiteral("--konto");
const QString JahrOptionName = QStringLiteral("--jahr");
const QString JsonSchalter = QStringLiteral("--json");
const QString CsvSchalter = QStringLiteral("--csv");
const QString VermoegenSchalter = QStringLiteral("--vermoegen");

// Writes the keys monate, summe and mittel into an object the caller has already opened. It opens
// and closes no object itself.
void schreibeWerte(JsonWriter &json, const TAuswertungsZeile &z)
{
    json.key("monate");
    json.beginArray();
    for (const Currency wert : z.Monate)
        json.betrag(wert);
    json.endArray();
    json.key("summe");
    json.betrag(z.Summe);
    json.key("mittel");
    json.betrag(z.Mittel);
}

// Rows whose key is not of kind Unterkategorie get a null unterkategorie, so category-level rows
// and subcategory rows share one shape.
void schreibeKategorien(JsonWriter &json, const std::vector<TAuswertungsZeile> &block)
{
    json.beginArray();
    for (const TAuswertungsZeile &z : block) {
        json.beginObject();
        json.key("kategorie");
        json.string(z.Kategorie);
        json.key("unterkategorie");
        if (z.Schluessel.Art == TZeilenArt::Unterkategorie)
            json.string(z.Unterkategorie);
        else
            json.null();
        schreibeWerte(json, z);
        json.endObject();
    }
    json.endArray();
}

// Output shape: {"knoten":…, "jahr":…, "waehrung":…, "einnahmen":[…], "ausgaben":[…],
// "umbuchungen":[…], "saldo":{"monate":[…], "summe":…, "mittel":…}}.
void schreibeTabelle(const TAuswertungsTabelle &t)
{
    JsonWriter json(stdout);
    json.beginObject();
    json.key("knoten");
    json.string(t.Knoten);
    json.key("jahr");
    json.integer(t.Jahr);
    json.key("waehrung");
    json.string(t.Waehrung);
    json.key("einnahmen");
    schreibeKategorien(json, t.Einnahmen);
    json.key("ausgaben");
    schreibeKategorien(json, t.Ausgaben);
    json.key("umbuchungen");
    json.beginArray();
    // Transfer rows name their counter-account through the row's Kategorie text. Only rows whose
    // key carries a Gegenkonto get a name; the others get null.
    for (const TAuswertungsZeile &z : t.Umbuchungen) {
        json.beginObject();
        json.key("gegenkonto");
        if (z.Schluessel.Gegenkonto)
            json.string(z.Kategorie);
        else
            json.null();
        schreibeWerte(json, z);
        json.endObject();
    }
    json.endArray();
    // The saldo needs its own object because schreibeWerte writes bare keys only.
    json.key("saldo");
    json.beginObject();
    schreibeWerte(json, t.Saldo);
    json.endObject();
    json.endObject();
    // finish is called once, after the outermost object is closed.
    json.finish();
}

void schreibeVermoegen(const TVermoegen &v)
{
    JsonWriter json(stdout);
    json.beginObject();
    json.key("waehrung");
    json.string(v.Waehrung);
    json.key("punkte");
    json.beginArray();
    for (const TVermoegensPunkt &p : v.Punkte) {
        json.beginObject();
        json.key("datum");
        json.datum(p.Datum);
        json.key("wert");
        json.betrag(p.Wert);
        json.endObject();
    }
    json.endArray();
    json.endObject();
    json.finish();
}

} // namespace

int AuswertungBefehl(const QStringList &args)
{
    const CliArgumente a = ParseArgumente(args, 1, {OrdnerOption, KontoOption, JahrOptionName},
                                          {JsonSchalter, CsvSchalter, VermoegenSchalter});
    // --ordner and --konto exclude each other; with neither of them the root of the account tree
    // is evaluated.
    if (a.hat(OrdnerOption) && a.hat(KontoOption))
        throw ECliAufruf(QStringLiteral("Es ist höchstens eines von --ordner PFAD und --konto NAME anzugeben."));
    const bool vermoegen = a.hat(VermoegenSchalter);
    // --vermoegen has a single output form, so combining it with --json or --csv is a usage error.
    if (vermoegen && (a.hat(JsonSchalter) || a.hat(CsvSchalter)))
        throw ECliAufruf(
            QStringLiteral("--vermoegen gibt immer JSON aus; --json und --csv gelten nur für die Tabelle."));
    if (a.hat(JsonSchalter) && a.hat(CsvSchalter))
        throw ECliAufruf(QStringLiteral("Es ist höchstens eines von --json und --csv anzugeben."));
    // This check guarantees that --jahr is present whenever --vermoegen is absent, which the *jahr
    // below relies on.
    if (!vermoegen && !a.hat(JahrOptionName))
        throw ECliAufruf(QStringLiteral("Es fehlt --jahr JJJJ oder --vermoegen."));
    // With --vermoegen the year may be missing, and BerechneVermoegen then receives nullopt.
    const std::optional<int> jahr = a.hat(JahrOptionName) ? std::optional(JahrOption(a, JahrOptionName)) : std::nullopt;

    TWelt welt;
    LadeDatei(welt, a.positionen.at(0));
    const TWaehrung *standard = welt.Waehrungen().Standard();
    const TAuswertungsKnoten knoten = a.hat(KontoOption)
                                          ? KontoKnoten(KontoNamens(welt, a.option(KontoOption)), standard)
                                          : OrdnerKnoten(a.hat(OrdnerOption)
                                                             ? OrdnerAusPfad(welt, a.option(OrdnerOption))
                                                             : welt.KontoBaum().Root(),
                                                         standard);
    // JsonWriter and fwrite write to stdout directly, so the buffered text stream is flushed first
    // to keep the output in order.
    out().flush();
    if (vermoegen) {
        schreibeVermoegen(BerechneVermoegen(knoten, jahr));
        return 0;
    }
    const TAuswertungsTabelle tabelle = TAuswertung(knoten).Tabelle(*jahr);
    // JSON is the default table format when neither --json nor --csv is given.
    if (!a.hat(CsvSchalter)) {
        schreibeTabelle(tabelle);
        return 0;
    }
    const QByteArray csv = AuswertungCsv(tabelle);
    // The CSV bytes go out unchanged, past the text stream's encoding.
    std::fwrite(csv.constData(), 1, size_t(csv.size()), stdout);
    std::fflush(stdout);
    return 0;
}
