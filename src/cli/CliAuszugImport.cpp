/*
 * Implements import-auszug, which brings a bank statement into a money account, and regeln, which
 * lists the assignment rules. The statement is read with LeseAuszugMitVorlage and checked for
 * currency and account. It is then handed to TAuszugUebernahme with the world's rules. The command
 * adjusts the selection of rows that are already booked, then either prints a JSON preview or
 * books the selected rows and saves. The JSON helpers write keys into an object the caller has
 * opened, turning missing values into null.
 */
#include "CliAuszugImport.h"

#include "CliMt940Befehl.h"

#include "CliDatei.h"
#include "CliJson.h"
#include "CliSupport.h"
#include "core/FormatSettings.h"
#include "datafile/WeltU.h"
#include "exchange/AuszugUebernahmeU.h"
#include "exchange/CamtImportU.h"
#include "exchange/ImportSwiftMT940BookingU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"
#include "model/ZuordnungsRegelnU.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const QString KontoOption = QStringLiteral("--konto");
const QString DoppelteOption = QStringLiteral("--doppelte");
const QString VorschauSchalter = QStringLiteral("--vorschau");
const QString AnderesKontoSchalter = QStringLiteral("--anderes-konto");

// Keine falls through to the final return, so it maps to "keine" like any value the switch does
// not list.
const char *herkunft(THerkunft h)
{
    switch (h) {
    case THerkunft::Regel: return "regel";
    case THerkunft::Gelernt: return "gelernt";
    case THerkunft::Keine: break;
    }
    return "keine";
}

// An empty text becomes null instead of "", so a missing payee, category or counter-account shows
// up as null.
void textOderNull(JsonWriter &json, const char *name, const QString &text)
{
    json.key(name);
    if (text.isEmpty())
        json.null();
    else
        json.string(text);
}

// A missing balance (null pointer) becomes null; otherwise only its amount is written.
void saldoOderNull(JsonWriter &json, const char *name, const TSaldo *saldo)
{
    json.key(name);
    if (saldo)
        json.betrag(saldo->Betrag());
    else
        json.null();
}

void zeile(JsonWriter &json, const TAuszugZeile &z)
{
    const TVorschlag &v = z.Vorschlag;
    json.beginObject();
    json.key("datum");
    json.datum(z.Datum);
    json.key("valuta");
    json.datum(z.Valuta);
    json.key("betrag");
    json.betrag(z.Betrag);
    json.key("zustand");
    json.string(ZustandText(z.Zustand));
    textOderNull(json, "empfaenger", v.Empfaenger);
    textOderNull(json, "kategorie", v.Kategorie);
    textOderNull(json, "unterkategorie", v.Unterkategorie);
    // No counter-account gives an empty name, which textOderNull turns into null.
    textOderNull(json, "gegenkonto", v.Gegenkonto ? v.Gegenkonto->Name() : QString());
    json.key("verwendungszweck");
    json.string(z.Verwendungszweck);
    json.key("herkunft");
    json.string(herkunft(v.Herkunft));
    json.key("sicherheit");
    // The confidence is rounded to two decimals, e.g. 0.876 → 87.6 → 88 → 0.88.
    json.number(std::round(v.Sicherheit * 100) / 100);
    json.endObject();
}

void vorschau(const TAuszugUebernahme &uebernahme)
{
    const TSwiftMT940File &auszug = uebernahme.Auszug();
    const std::vector<TAuszugZeile> &zeilen = uebernahme.Zeilen();
    out().flush();
    JsonWriter json(stdout);
    json.beginObject();
    json.key("konto");
    json.string(uebernahme.Konto().Name());
    json.key("auszug");
    json.beginObject();
    textOderNull(json, "iban", auszug.Kontobezeichnung() ? auszug.Kontobezeichnung()->IBAN() : QString());
    // von is the first row's date; with no rows it is the opening balance's date; with neither it
    // is null.
    json.key("von");
    if (!zeilen.empty())
        json.datum(zeilen.front().Datum);
    else if (auszug.AnfangsSaldo())
        json.datum(auszug.AnfangsSaldo()->Buchungsdatum());
    else
        json.null();
    json.key("bis");
    const TSaldo *schluss = auszug.SchlussSaldo();
    // bis is the later of the last row's date and the closing balance's date, a missing side
    // counting as 0. Example: last row 10, closing balance 12 gives 12.
    if (!zeilen.empty() || schluss)
        json.datum(std::max(zeilen.empty() ? 0 : zeilen.back().Datum, schluss ? schluss->Buchungsdatum() : 0));
    else
        json.null();
    saldoOderNull(json, "anfangsSaldo", auszug.AnfangsSaldo());
    saldoOderNull(json, "schlussSaldo", schluss);
    json.endObject();
    json.key("zeilen");
    json.beginArray();
    // Rows already imported are left out of the list. They still count for von and bis above,
    // which use all rows.
    for (const TAuszugZeile &z : zeilen) {
        if (z.Zustand != TZeilenZustand::BereitsImportiert)
            zeile(json, z);
    }
    json.endArray();
    json.endObject();
    json.finish();
}

// Builds the start of the booking error message from the date, the amount formatted with
// BetragMuster and the account's currency code. The code is left empty when the account has no
// currency.
QString zeilenText(const TAuszugZeile &z, const TKonto &konto)
{
    const TFormatSettings &fs = FormatSettings();
    return QStringLiteral("Die Buchung vom %1 über %2 %3")
        .arg(FormatListDate(z.Datum, fs), FormatCurr(QString::fromLatin1(BetragMuster), z.Betrag, fs),
             konto.Waehrung() ? konto.Waehrung()->Kuerzel() : QString());
}

} // namespace

int ImportAuszugBefehl(const QStringList &args)
{
    const CliArgumente a = ParseArgumente(args, 2, {KontoOption, DoppelteOption, VorlageOption},
                                          {VorschauSchalter, AnderesKontoSchalter});
    if (!a.hat(KontoOption))
        throw ECliAufruf(QStringLiteral("Es fehlt --konto NAME."));
    // Unlike import-qif and import-starmoney, rows that are already booked are skipped here by
    // default.
    const QString doppelte = a.hat(DoppelteOption) ? a.option(DoppelteOption) : QStringLiteral("ueberspringen");
    if (doppelte != u"ueberspringen" && doppelte != u"behalten")
        throw ECliAufruf(QStringLiteral("--doppelte erwartet ueberspringen oder behalten, nicht %1.").arg(doppelte));
    const QString datei = a.positionen.at(0);
    TWelt welt;
    LadeDatei(welt, datei);
    TKonto &konto = KontoNamens(welt, a.option(KontoOption));
    // Only accounts of type ktKonto accept a statement; any other type is rejected before the
    // statement is read.
    if (konto.Typ() != ktKonto)
        throw EVuskError(QStringLiteral("Ein Kontoauszug kann nur in ein Geldkonto übernommen werden."));
    TSwiftMT940File auszug;
    LeseAuszugMitVorlage(a, a.positionen.at(1), auszug);
    // A currency mismatch is always fatal. An account mismatch is fatal only without
    // --anderes-konto.
    if (const QString grund = AuszugFremdeWaehrung(auszug, konto); !grund.isEmpty())
        throw EVuskError(grund);
    if (const QString grund = AuszugFremdesKonto(auszug, konto, welt); !grund.isEmpty() && !a.hat(AnderesKontoSchalter))
        throw EVuskError(grund + QStringLiteral(" Mit --anderes-konto wird er trotzdem übernommen."));

    TAuszugUebernahme uebernahme(welt, konto, auszug, welt.Zuordnungsregeln());
    const std::vector<TAuszugZeile> &zeilen = uebernahme.Zeilen();
    int doppelt = 0;
    // Each already-booked row is counted and selected only for behalten. All other rows keep the
    // selection TAuszugUebernahme gave them.
    for (size_t i = 0; i < zeilen.size(); ++i) {
        if (zeilen[i].Zustand != TZeilenZustand::BereitsGebucht)
            continue;
        ++doppelt;
        uebernahme.SetAusgewaehlt(int(i), doppelte == u"behalten");
    }
    // The preview returns before booking, so --vorschau never changes or saves the data file.
    if (a.hat(VorschauSchalter)) {
        vorschau(uebernahme);
        return 0;
    }
    // The selected rows are counted before booking; the count drives both the message and whether
    // the file is saved.
    const auto ausgewaehlt = std::count_if(zeilen.begin(), zeilen.end(), [](const auto &z) { return z.Ausgewaehlt; });
    // A failed booking names the row by its index in zeilen, and the message states that nothing
    // was booked.
    if (const TBuchungsFehler fehler = uebernahme.Buchen())
        throw EVuskError(zeilenText(zeilen[size_t(fehler.Zeile)], konto)
                         + QStringLiteral(" kann nicht gebucht werden: ") + fehler.Grund
                         + QStringLiteral("\rEs wurde nichts gebucht."));
    // With no selected row the data file is neither refreshed nor rewritten.
    if (ausgewaehlt > 0) {
        welt.Refresh();
        SpeichereWieGelesen(welt, datei);
    }
    out() << ausgewaehlt << " Buchungen übernommen";
    // The skipped count appears only in ueberspringen mode, because in behalten mode those rows
    // were imported.
    if (doppelte == u"ueberspringen" && doppelt > 0)
        out() << ", " << doppelt << " schon gebuchte übersprungen";
    out() << ".\n" << BestandAbgleich(auszug, konto) << "\n";
    out().flush();
    return 0;
}

int RegelnBefehl(const QStringList &args)
{
    // Only the data file is accepted. The rules are printed in their stored order, one line each.
    const CliArgumente a = ParseArgumente(args, 1);
    TWelt welt;
    LadeDatei(welt, a.positionen.at(0));
    const TZuordnungsRegeln &regeln = welt.Zuordnungsregeln();
    for (int i = 0; i < regeln.Count(); ++i)
        out() << RegelBeschreibung(regeln.Items(i)) << "\n";
    out().flush();
    return 0;
}
