/*
 * Implements the mt940 and auszug commands, which read a bank statement and print it as JSON on
 * stdout. Mt940Befehl parses an MT940 file through TImportSwiftMT940 into a TSwiftMT940File.
 * AuszugBefehl reads through LeseAuszugMitVorlage, which uses a named CSV mapping when --vorlage
 * is given and LeseKontoauszug otherwise. Both hand the statement to schreibe, which writes the
 * header fields, the two balances and the items through one JsonWriter and then finishes it.
 * Missing header parts and balances appear as null instead of being left out.
 */
#include "CliMt940Befehl.h"

#include "CliJson.h"
#include "CliSupport.h"
#include "exchange/BankCsvU.h"
#include "exchange/CamtImportU.h"
#include "exchange/ImportSwiftMT940BookingU.h"
#include "exchange/ImportSwiftMT940U.h"

#include <cstdio>
#include <optional>
#include <utility>

namespace {

const char *kennung(TKennung k)
{
    // kPlus is written as "C"; every other value as "D".
    return k == kPlus ? "C" : "D";
}

void saldo(JsonWriter &json, const char *name, const TSaldo *s)
{
    json.key(name);
    if (!s) {
        json.null();
        return;
    }
    json.beginObject();
    json.key("Kennung");
    json.string(kennung(s->Kennung()));
    json.key("Buchungsdatum");
    json.datum(s->Buchungsdatum());
    json.key("Waehrung");
    json.string(s->Waehrung());
    json.key("Betrag");
    json.betrag(s->Betrag());
    json.endObject();
}

void sepa(JsonWriter &json, const TSepaFelder &f)
{
    json.key("SEPA");
    // An empty SEPA block becomes null. Otherwise all twelve keys are written, even those whose
    // value is an empty string.
    if (f.IsEmpty()) {
        json.null();
        return;
    }
    // The table fixes the order of the keys in the output.
    const std::pair<const char *, const QString *> felder[] = {
        {"EndToEndReferenz", &f.EndToEndReferenz},
        {"Kundenreferenz", &f.Kundenreferenz},
        {"Mandatsreferenz", &f.Mandatsreferenz},
        {"GlaeubigerId", &f.GlaeubigerId},
        {"SchuldnerId", &f.SchuldnerId},
        {"Verwendungszweck", &f.Verwendungszweck},
        {"AbweichenderAuftraggeber", &f.AbweichenderAuftraggeber},
        {"AbweichenderEmpfaenger", &f.AbweichenderEmpfaenger},
        {"IBAN", &f.IBAN},
        {"BIC", &f.BIC},
        {"Name", &f.Name},
        {"Rueckgabegrund", &f.Rueckgabegrund},
    };
    json.beginObject();
    for (const auto &[name, wert] : felder) {
        json.key(name);
        json.string(*wert);
    }
    json.endObject();
}

void umsatz(JsonWriter &json, const TUmsatz &u)
{
    json.beginObject();
    json.key("Valuta");
    json.datum(u.Valuta());
    json.key("Buchungsdatum");
    json.datum(u.Buchungsdatum());
    json.key("Kennung");
    json.string(kennung(u.Kennung()));
    json.key("Waehrungsart");
    json.string(u.Waehrungsart());
    // Only items of a file that names a currency per item carry one.
    if (!u.Waehrung().isEmpty()) {
        json.key("Waehrung");
        json.string(u.Waehrung());
    }
    json.key("Betrag");
    json.betrag(u.Betrag());
    json.key("Saldo");
    json.betrag(u.Saldo());
    json.key("Buchungsschluessel");
    json.string(u.Buchungsschluessel());
    json.key("Referenz");
    json.string(u.Referenz());
    json.key("Bankreferenz");
    json.string(u.Bankreferenz());
    json.key("GVC");
    json.string(u.GVC());
    json.key("Buchungstext");
    json.beginArray();
    for (const QString &zeile : u.Buchungstext())
        json.string(zeile);
    json.endArray();
    json.key("SenderEmpfaengerName");
    json.string(u.SenderEmpfaengerName());
    json.key("AbweichenderEmpfaenger");
    json.string(u.AbweichenderEmpfaenger());
    sepa(json, u.Sepa());
    // Only pending items carry the key, so that statements without them read as before.
    if (u.Vorgemerkt()) {
        json.key("vorgemerkt");
        json.boolean(true);
    }
    json.endObject();
}

void schreibe(const TSwiftMT940File &auszug, std::FILE *file)
{
    JsonWriter json(file);
    json.beginObject();
    json.key("auftragsreferenzNr");
    // A statement without this record writes null, as do the other optional header records below.
    if (const TAuftragsreferenzNr *a = auszug.AuftragsreferenzNr())
        json.string(a->AuftragsreferenzNr());
    else
        json.null();
    json.key("bezugsreferenzNr");
    if (const TBezugsreferenzNr *b = auszug.BezugsreferenzNr())
        json.string(b->BezugsreferenzNr());
    else
        json.null();
    json.key("kontobezeichnung");
    if (const TKontobezeichnung *k = auszug.Kontobezeichnung()) {
        json.beginObject();
        json.key("BLZ");
        json.string(k->BLZ());
        json.key("SwiftCode");
        json.string(k->SwiftCode());
        json.key("Kontonummer");
        json.string(k->Kontonummer());
        json.key("IBAN");
        json.string(k->IBAN());
        json.endObject();
    } else {
        json.null();
    }
    json.key("auszugsnummer");
    if (const TAuszugsnummer *n = auszug.Auszugsnummer()) {
        json.beginObject();
        json.key("IsZero");
        json.boolean(n->IsZero());
        json.key("Auszugsnummer");
        json.integer(n->Auszugsnummer());
        json.key("BlattNummer");
        json.integer(n->BlattNummer());
        json.endObject();
    } else {
        json.null();
    }
    saldo(json, "anfangsSaldo", auszug.AnfangsSaldo());
    saldo(json, "schlussSaldo", auszug.SchlussSaldo());
    json.key("umsaetze");
    json.beginArray();
    // The item list holds pointers, which are dereferenced for each item.
    for (const auto &u : auszug.Umsatzliste())
        umsatz(json, *u);
    json.endArray();
    json.endObject();
    json.finish();
}

} // namespace

int Mt940Befehl(const QStringList &args)
{
    const CliArgumente a = ParseArgumente(args, 1);
    TSwiftMT940File auszug;
    {
        // LoadFromFile must come before WriteToSwiftMT940File, which fills auszug from what was
        // read. The importer lives only inside this block.
        TImportSwiftMT940 import;
        import.LoadFromFile(a.positionen.at(0));
        import.WriteToSwiftMT940File(auszug);
    }
    // Flushes out() before the JSON goes straight to stdout, so the two cannot interleave.
    out().flush();
    schreibe(auszug, stdout);
    return 0;
}

void LeseAuszugMitVorlage(const CliArgumente &AArgumente, const QString &ADatei, TSwiftMT940File &AAuszug)
{
    // Only EBankCsvUnklar is turned into an EVuskError with a hint; every other failure passes
    // through unchanged.
    try {
        if (AArgumente.hat(VorlageOption)) {
            const QString name = AArgumente.option(VorlageOption);
            // An unknown template name fails with a usage error that points at --vorlagen.
            const std::optional<TCsvZuordnung> zuordnung = CsvZuordnungNamens(name);
            if (!zuordnung)
                throw ECliAufruf(
                    QStringLiteral("Unbekannte Vorlage: %1 ('vusk-cli auszug --vorlagen' zeigt alle)").arg(name));
            // The pointer refers to the value inside zuordnung, which lives until the end of this
            // block and so outlasts the call.
            LeseBankCsvDatei(ADatei, AAuszug, &*zuordnung);
        } else {
            LeseKontoauszug(ADatei, AAuszug);
        }
    } catch (const EBankCsvUnklar &e) {
        // No one to ask here: say how the question is settled.
        throw EVuskError(e.message()
                         + QStringLiteral("\nEine Vorlage oder gespeicherte Zuordnung nennt --vorlage NAME ('vusk-cli "
                                          "auszug --vorlagen' zeigt alle); eine eigene Zuordnung legt Vusk beim "
                                          "Einlesen der Datei im Fenster „CSV-Zuordnung“ an."));
    }
}

int AuszugBefehl(const QStringList &args)
{
    // The number of positional arguments is checked below: --vorlagen takes none and reading takes
    // exactly one.
    const CliArgumente a = ParseArgumente(args, -1, {VorlageOption}, {QStringLiteral("--vorlagen")});
    if (a.hat(QStringLiteral("--vorlagen"))) {
        // --vorlagen must stand alone; a file or --vorlage with it is a usage error.
        if (!a.positionen.isEmpty() || a.hat(VorlageOption))
            throw ECliAufruf();
        for (const TCsvZuordnung &z : AlleCsvZuordnungen())
            out() << z.Name << (z.Vorlage ? " (Vorlage)" : " (gespeicherte Zuordnung)") << "\n";
        out().flush();
        return 0;
    }
    // Without --vorlagen, exactly one file must be named.
    if (a.positionen.size() != 1)
        throw ECliAufruf();
    TSwiftMT940File auszug;
    LeseAuszugMitVorlage(a, a.positionen.at(0), auszug);
    out().flush();
    schreibe(auszug, stdout);
    return 0;
}
