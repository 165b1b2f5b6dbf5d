// The layouts of the common German banks' CSV exports, by the header texts of their columns.
// Columns marked optional appear in some versions of an export only.

#include "BankCsvZuordnungU.h"

#include <initializer_list>

namespace {

using F = TCsvFeld;

// Makes a column entry whose third member is false, the mark this file gives to columns that
// appear in some versions of an export only, such as the Info column of the Sparkasse exports.
TCsvSpalte opt(const char16_t *kopf, TCsvFeld feld)
{
    return {QString::fromUtf16(kopf), feld, false};
}

// Makes a column entry with the third member true, for columns that every listed version of that
// export has.
TCsvSpalte col(const char16_t *kopf, TCsvFeld feld)
{
    // fromUtf16 reads a bare char16_t pointer up to its terminating zero, so u"" gives the empty
    // header text of the older Volksbank form's mark column.
    return {QString::fromUtf16(kopf), feld, true};
}

// Builds one preset: Vorlage is set so the mapping counts as a preset, and separator and decimal
// mark are fixed for it. The column list is copied in the order given, which follows the export's
// column order; the ING balance preset relies on that to tell its two Währung columns apart.
TCsvZuordnung vorlage(const char16_t *name, QChar trenner, QChar dezimal, std::initializer_list<TCsvSpalte> spalten)
{
    TCsvZuordnung z;
    z.Name = QString::fromUtf16(name);
    z.Vorlage = true;
    z.Trenner = trenner;
    z.Dezimalzeichen = dezimal;
    z.Spalten = spalten;
    return z;
}

// Builds every preset once, for CsvVorlagen. Each preset maps header texts to fields on its own,
// so one text may mean different things: Buchungstext is the posting text at Sparkasse, DKB's
// older form and Consorsbank, but the purpose at comdirect and Commerzbank, where Vorgang or
// Umsatzart carries the posting text, and at Targobank.
std::vector<TCsvZuordnung> baueVorlagen()
{
    // Most exports cut cells at semicolons and write decimal commas; both N26 forms cut at commas
    // and use decimal points, and C24 and PayPal use the comma for both.
    const QChar sem = u';';
    const QChar komma = u',';
    const QChar punkt = u'.';
    // Shared by the V2 and V8 presets below, which thus start with the same 17 columns; the list
    // lives as long as this function, long enough for both vorlage calls to copy it. Three of its
    // optional columns are mapped to Ignorieren.
    const auto sparkasseCamt = {
        col(u"Auftragskonto", F::Auftragskonto),
        col(u"Buchungstag", F::Buchungstag),
        col(u"Valutadatum", F::Valuta),
        col(u"Buchungstext", F::Buchungstext),
        col(u"Verwendungszweck", F::Verwendungszweck),
        col(u"Glaeubiger ID", F::GlaeubigerId),
        col(u"Mandatsreferenz", F::Mandatsreferenz),
        col(u"Kundenreferenz (End-to-End)", F::Kundenreferenz),
        opt(u"Sammlerreferenz", F::Ignorieren),
        opt(u"Lastschrift Ursprungsbetrag", F::Ignorieren),
        opt(u"Auslagenersatz Ruecklastschrift", F::Ignorieren),
        col(u"Beguenstigter/Zahlungspflichtiger", F::Name),
        col(u"Kontonummer/IBAN", F::IBAN),
        col(u"BIC (SWIFT-Code)", F::BIC),
        col(u"Betrag", F::Betrag),
        col(u"Waehrung", F::Waehrung),
        opt(u"Info", F::Status),
    };
    // The presets in a fixed order; index 1 must stay the V8 preset, since the column added below
    // is addressed by position. Some banks give the amount in other shapes: Deutsche Bank splits
    // it into Soll and Haben, the older Volksbank form gives an amount plus a debit/credit mark
    // column, and PayPal gives gross, fee and net. DKB and Postbank put payer and payee in
    // separate columns, and Commerzbank takes the account from either of two optional IBAN
    // columns.
    std::vector<TCsvZuordnung> v = {
        vorlage(u"Sparkasse CSV-CAMT V2", sem, komma, sparkasseCamt),
        vorlage(u"Sparkasse CSV-CAMT V8", sem, komma, sparkasseCamt),
        vorlage(u"Sparkasse CSV-MT940", sem, komma,
                {col(u"Auftragskonto", F::Auftragskonto), col(u"Buchungstag", F::Buchungstag),
                 col(u"Valutadatum", F::Valuta), col(u"Buchungstext", F::Buchungstext),
                 col(u"Verwendungszweck", F::Verwendungszweck), col(u"Beguenstigter/Zahlungspflichtiger", F::Name),
                 col(u"Kontonummer", F::IBAN), col(u"BLZ", F::BIC), col(u"Betrag", F::Betrag),
                 col(u"Waehrung", F::Waehrung), opt(u"Info", F::Status)}),
        vorlage(u"ING", sem, komma,
                {col(u"Buchung", F::Buchungstag), col(u"Wertstellungsdatum", F::Valuta),
                 col(u"Auftraggeber/Empfänger", F::Name), col(u"Buchungstext", F::Buchungstext),
                 col(u"Verwendungszweck", F::Verwendungszweck), col(u"Betrag", F::Betrag), col(u"Währung", F::Waehrung),
                 opt(u"Saldo", F::Saldo)}),
        // The balance comes before the amount, each followed by its currency.
        vorlage(u"ING mit Saldo", sem, komma,
                {col(u"Buchung", F::Buchungstag), col(u"Wertstellungsdatum", F::Valuta),
                 col(u"Auftraggeber/Empfänger", F::Name), col(u"Buchungstext", F::Buchungstext),
                 col(u"Verwendungszweck", F::Verwendungszweck), col(u"Saldo", F::Saldo), col(u"Währung", F::Ignorieren),
                 col(u"Betrag", F::Betrag), col(u"Währung", F::Waehrung)}),
        vorlage(u"DKB", sem, komma,
                {col(u"Buchungsdatum", F::Buchungstag), col(u"Wertstellung", F::Valuta), col(u"Status", F::Status),
                 col(u"Zahlungspflichtige*r", F::Zahlungspflichtiger),
                 col(u"Zahlungsempfänger*in", F::Zahlungsempfaenger), col(u"Verwendungszweck", F::Verwendungszweck),
                 col(u"Umsatztyp", F::Buchungstext), col(u"IBAN", F::IBAN), col(u"Betrag (€)", F::Betrag),
                 opt(u"Gläubiger-ID", F::GlaeubigerId), opt(u"Mandatsreferenz", F::Mandatsreferenz),
                 opt(u"Kundenreferenz", F::Kundenreferenz)}),
        vorlage(u"DKB ältere Form", sem, komma,
                {col(u"Buchungstag", F::Buchungstag), col(u"Wertstellung", F::Valuta),
                 col(u"Buchungstext", F::Buchungstext), col(u"Auftraggeber / Begünstigter", F::Name),
                 col(u"Verwendungszweck", F::Verwendungszweck), col(u"Kontonummer", F::IBAN), col(u"BLZ", F::BIC),
                 col(u"Betrag (EUR)", F::Betrag), opt(u"Gläubiger-ID", F::GlaeubigerId),
                 opt(u"Mandatsreferenz", F::Mandatsreferenz), opt(u"Kundenreferenz", F::Kundenreferenz)}),
        vorlage(u"comdirect", sem, komma,
                {col(u"Buchungstag", F::Buchungstag), col(u"Wertstellung (Valuta)", F::Valuta),
                 col(u"Vorgang", F::Buchungstext), col(u"Buchungstext", F::Verwendungszweck),
                 col(u"Umsatz in EUR", F::Betrag)}),
        vorlage(u"Commerzbank", sem, komma,
                {col(u"Buchungstag", F::Buchungstag), col(u"Wertstellung", F::Valuta),
                 col(u"Umsatzart", F::Buchungstext), col(u"Buchungstext", F::Verwendungszweck),
                 col(u"Betrag", F::Betrag), col(u"Währung", F::Waehrung), opt(u"IBAN Kontoinhaber", F::Auftragskonto),
                 opt(u"IBAN Auftraggeberkonto", F::Auftragskonto), opt(u"Kategorie", F::Ignorieren)}),
        vorlage(u"Deutsche Bank", sem, komma,
                {col(u"Buchungstag", F::Buchungstag), col(u"Wert", F::Valuta), col(u"Umsatzart", F::Buchungstext),
                 col(u"Begünstigter / Auftraggeber", F::Name), col(u"Verwendungszweck", F::Verwendungszweck),
                 col(u"IBAN", F::IBAN), col(u"BIC", F::BIC), opt(u"Kundenreferenz", F::Kundenreferenz),
                 opt(u"Mandatsreferenz", F::Mandatsreferenz), opt(u"Gläubiger ID", F::GlaeubigerId),
                 col(u"Soll", F::Soll), col(u"Haben", F::Haben), col(u"Währung", F::Waehrung)}),
        vorlage(u"Postbank", sem, komma,
                {col(u"Buchungsdatum", F::Buchungstag), col(u"Wertstellung", F::Valuta),
                 col(u"Umsatzart", F::Buchungstext), col(u"Buchungsdetails", F::Verwendungszweck),
                 col(u"Auftraggeber", F::Zahlungspflichtiger), col(u"Empfänger", F::Zahlungsempfaenger),
                 col(u"Betrag (€)", F::Betrag), opt(u"Saldo (€)", F::Saldo)}),
        vorlage(u"Volksbank/Raiffeisenbank, GLS, Sparda", sem, komma,
                {opt(u"Bezeichnung Auftragskonto", F::Ignorieren), col(u"IBAN Auftragskonto", F::Auftragskonto),
                 opt(u"BIC Auftragskonto", F::Ignorieren), opt(u"Bankname Auftragskonto", F::Ignorieren),
                 col(u"Buchungstag", F::Buchungstag), col(u"Valutadatum", F::Valuta),
                 col(u"Name Zahlungsbeteiligter", F::Name), col(u"IBAN Zahlungsbeteiligter", F::IBAN),
                 col(u"BIC (SWIFT-Code) Zahlungsbeteiligter", F::BIC), col(u"Buchungstext", F::Buchungstext),
                 col(u"Verwendungszweck", F::Verwendungszweck), col(u"Betrag", F::Betrag),
                 col(u"Waehrung", F::Waehrung), opt(u"Saldo nach Buchung", F::Saldo),
                 opt(u"Glaeubiger ID", F::GlaeubigerId), opt(u"Mandatsreferenz", F::Mandatsreferenz)}),
        // The mark column after the amount has an empty header.
        vorlage(u"Volksbank/Raiffeisenbank ältere Form", sem, komma,
                {col(u"Buchungstag", F::Buchungstag), col(u"Valuta", F::Valuta),
                 col(u"Auftraggeber/Zahlungsempfänger", F::Ignorieren), col(u"Empfänger/Zahlungspflichtiger", F::Name),
                 opt(u"IBAN", F::IBAN), opt(u"BIC", F::BIC), col(u"Vorgang/Verwendungszweck", F::Verwendungszweck),
                 opt(u"Kundenreferenz", F::Kundenreferenz), col(u"Währung", F::Waehrung), col(u"Umsatz", F::Betrag),
                 col(u"", F::SollHabenKennzeichen)}),
        vorlage(u"Targobank", sem, komma,
                {col(u"Buchungsdatum", F::Buchungstag), opt(u"Wertstellung", F::Valuta),
                 col(u"Buchungstext", F::Verwendungszweck), col(u"Betrag", F::Betrag), opt(u"Währung", F::Waehrung),
                 opt(u"Kontonummer", F::Auftragskonto)}),
        vorlage(u"N26", komma, punkt,
                {col(u"Booking Date", F::Buchungstag), col(u"Value Date", F::Valuta), col(u"Partner Name", F::Name),
                 col(u"Partner Iban", F::IBAN), col(u"Type", F::Buchungstext),
                 col(u"Payment Reference", F::Verwendungszweck), opt(u"Account Name", F::Ignorieren),
                 col(u"Amount (EUR)", F::Betrag), opt(u"Original Amount", F::Ignorieren),
                 opt(u"Original Currency", F::Ignorieren), opt(u"Exchange Rate", F::Ignorieren)}),
        vorlage(u"N26 ältere Form", komma, punkt,
                {col(u"Datum", F::Buchungstag), col(u"Empfänger", F::Name), col(u"Kontonummer", F::IBAN),
                 col(u"Transaktionstyp", F::Buchungstext), col(u"Verwendungszweck", F::Verwendungszweck),
                 opt(u"Kategorie", F::Ignorieren), col(u"Betrag (EUR)", F::Betrag)}),
        vorlage(u"C24", komma, komma,
                {col(u"Transaktionstyp", F::Buchungstext), col(u"Buchungsdatum", F::Buchungstag),
                 col(u"Betrag", F::Betrag), col(u"Zahlungsempfänger", F::Name), col(u"IBAN", F::IBAN),
                 col(u"BIC", F::BIC), col(u"Verwendungszweck", F::Verwendungszweck),
                 opt(u"Beschreibung", F::Verwendungszweck)}),
        vorlage(u"Consorsbank", sem, komma,
                {col(u"Buchung", F::Buchungstag), col(u"Valuta", F::Valuta), col(u"Sender / Empfänger", F::Name),
                 opt(u"IBAN / Konto-Nr.", F::IBAN), opt(u"BIC / BLZ", F::BIC), col(u"Buchungstext", F::Buchungstext),
                 col(u"Verwendungszweck", F::Verwendungszweck), col(u"Betrag", F::Betrag),
                 col(u"Währung", F::Waehrung)}),
        // The net amount moves the balance; gross and fee stay in the purpose.
        vorlage(u"PayPal", komma, komma,
                {col(u"Datum", F::Buchungstag), col(u"Name", F::Name), col(u"Typ", F::Buchungstext),
                 col(u"Status", F::Status), col(u"Währung", F::Waehrung), col(u"Brutto", F::Ignorieren),
                 col(u"Gebühr", F::Gebuehr), col(u"Netto", F::Betrag), opt(u"Transaktionscode", F::Kundenreferenz),
                 opt(u"Artikelbezeichnung", F::Verwendungszweck), opt(u"Hinweis", F::Verwendungszweck),
                 opt(u"Guthaben", F::Saldo)}),
    };
    // Version 8 of the camt-based export adds the balance after each item.
    v[1].Spalten.push_back(col(u"Saldo nach Buchung", F::Saldo));
    // V2 keeps the 17 shared columns and V8 now has 18, the balance last, after the optional Info
    // column.
    return v;
}

} // namespace

// Returns the presets built on the first call; every later call gets the same vector, which lives
// to program end, so callers may keep the reference.
const std::vector<TCsvZuordnung> &CsvVorlagen()
{
    // C++ initialises a function-local static once, even when first calls race on several threads.
    static const std::vector<TCsvZuordnung> vorlagen = baueVorlagen();
    return vorlagen;
}

// Header texts by field, for a layout found from the header texts rather than taken from a preset;
// several texts lead to one field, with spellings both with and without umlauts, such as Währung
// and Waehrung.
const std::vector<TCsvSpalte> &CsvKopfSynonyme()
{
    // Entries are built with col, so their third member is true. Generic texts such as Name,
    // Datum, Date and Wert are included, and no text here leads to Status, Gebuehr, Auftragskonto,
    // Zahlungspflichtiger or Zahlungsempfaenger.
    static const std::vector<TCsvSpalte> synonyme = {
        col(u"Buchungstag", F::Buchungstag),
        col(u"Buchungsdatum", F::Buchungstag),
        col(u"Buchung", F::Buchungstag),
        col(u"Datum", F::Buchungstag),
        col(u"Booking Date", F::Buchungstag),
        col(u"Date", F::Buchungstag),
        col(u"Valuta", F::Valuta),
        col(u"Valutadatum", F::Valuta),
        col(u"Wertstellung", F::Valuta),
        col(u"Wertstellungsdatum", F::Valuta),
        col(u"Wert", F::Valuta),
        col(u"Value Date", F::Valuta),
        col(u"Betrag", F::Betrag),
        col(u"Betrag (EUR)", F::Betrag),
        col(u"Betrag (€)", F::Betrag),
        col(u"Betrag in EUR", F::Betrag),
        col(u"Umsatz", F::Betrag),
        col(u"Umsatz in EUR", F::Betrag),
        col(u"Amount", F::Betrag),
        col(u"Amount (EUR)", F::Betrag),
        col(u"Soll", F::Soll),
        col(u"Haben", F::Haben),
        col(u"Soll/Haben", F::SollHabenKennzeichen),
        col(u"S/H", F::SollHabenKennzeichen),
        col(u"Name", F::Name),
        col(u"Empfänger", F::Name),
        col(u"Auftraggeber/Empfänger", F::Name),
        col(u"Empfänger/Auftraggeber", F::Name),
        col(u"Zahlungsempfänger", F::Name),
        col(u"Beguenstigter/Zahlungspflichtiger", F::Name),
        col(u"Begünstigter/Zahlungspflichtiger", F::Name),
        col(u"Payee", F::Name),
        col(u"Verwendungszweck", F::Verwendungszweck),
        col(u"Buchungsdetails", F::Verwendungszweck),
        col(u"Payment Reference", F::Verwendungszweck),
        col(u"IBAN", F::IBAN),
        col(u"Kontonummer/IBAN", F::IBAN),
        col(u"BIC", F::BIC),
        col(u"BIC (SWIFT-Code)", F::BIC),
        col(u"Buchungstext", F::Buchungstext),
        col(u"Umsatzart", F::Buchungstext),
        col(u"Vorgang", F::Buchungstext),
        col(u"Transaktionstyp", F::Buchungstext),
        col(u"Währung", F::Waehrung),
        col(u"Waehrung", F::Waehrung),
        col(u"Currency", F::Waehrung),
        col(u"Saldo", F::Saldo),
        col(u"Saldo nach Buchung", F::Saldo),
        col(u"Kontostand", F::Saldo),
        col(u"Gläubiger-ID", F::GlaeubigerId),
        col(u"Gläubiger ID", F::GlaeubigerId),
        col(u"Glaeubiger ID", F::GlaeubigerId),
        col(u"Mandatsreferenz", F::Mandatsreferenz),
        col(u"Kundenreferenz", F::Kundenreferenz),
        col(u"Kundenreferenz (End-to-End)", F::Kundenreferenz),
        col(u"End-to-End-Referenz", F::Kundenreferenz),
    };
    return synonyme;
}
