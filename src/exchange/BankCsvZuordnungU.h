#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// What a column of a bank's CSV export holds.
enum class TCsvFeld {
    Ignorieren,
    Buchungstag,
    Valuta,
    Betrag,
    Soll,
    Haben,
    SollHabenKennzeichen,
    Name,
    Verwendungszweck,
    IBAN,
    BIC,
    Buchungstext,
    Waehrung,
    Saldo,
    GlaeubigerId,
    Mandatsreferenz,
    Kundenreferenz,
    // Only the presets use these.
    Zahlungspflichtiger, // the payer: the counterparty of an incoming item
    Zahlungsempfaenger,  // the payee: the counterparty of an outgoing item
    Gebuehr,             // a fee the amount already holds
    Status,              // booked or pending at the bank
    Auftragskonto,       // the account the file is about
};

struct TCsvFeldInfo
{
    TCsvFeld Feld;
    QString Schluessel;  // stored in saved mappings
    QString Bezeichnung; // shown to the user
    bool Zuordenbar;     // offered for a user's own mapping
};

// Every field, in the order a mapping window offers them.
const std::vector<TCsvFeldInfo> &CsvFelder();
const TCsvFeldInfo &CsvFeldInfo(TCsvFeld AFeld);
std::optional<TCsvFeld> CsvFeldAusSchluessel(QStringView ASchluessel);

enum class TCsvKodierung { Automatisch, Utf8, Windows1252 };

// The date forms a bank file may use; "dd.MM." takes its year from the period of the export.
const QStringList &CsvDatumsformen();

// One column of a layout: found by its header text, or by its position when the layout has no
// header row.
struct TCsvSpalte
{
    QString Kopf;
    TCsvFeld Feld = TCsvFeld::Ignorieren;
    bool Pflicht = true; // a header row must hold it for the layout to be recognised

    bool operator==(const TCsvSpalte &) const = default;
};

// How a bank's CSV file is cut and what its columns mean: a built-in preset or a mapping the
// user saved. Empty or null settings are found from the file.
struct TCsvZuordnung
{
    QString Name;
    bool Vorlage = false; // built in, cannot be changed
    std::vector<TCsvSpalte> Spalten;
    QChar Trenner;
    TCsvKodierung Kodierung = TCsvKodierung::Automatisch;
    // Line of the first data row for a file without header row (columns by position); 0 when
    // the header row tells where the data starts.
    int ErsteDatenzeile = 0;
    QString Datumsform;
    QChar Dezimalzeichen;

    bool OhneKopfzeile() const { return ErsteDatenzeile > 0; }
    bool operator==(const TCsvZuordnung &) const = default;
};

// A header text as compared: lower case, umlauts spelt out, blanks folded, a closing colon gone.
QString CsvKopfNorm(QStringView AKopf);

// How well a header row fits the layout: -1 when a required column is missing, else the more
// columns it names the higher. A saved mapping fits only the whole header row it was made for.
int CsvKopfTreffer(const TCsvZuordnung &AZuordnung, const QStringList &AKopfzeile);

// The built-in presets of the common German banks.
const std::vector<TCsvZuordnung> &CsvVorlagen();

// Header texts by which the columns of an unknown bank's file are found.
const std::vector<TCsvSpalte> &CsvKopfSynonyme();

// The user's mappings, stored in the program's settings, in the order of their names.
std::vector<TCsvZuordnung> GespeicherteCsvZuordnungen();
// Stores the mapping under its name, replacing one of the same name. Throws EVuskError for an
// empty name or the name of a preset.
void SpeichereCsvZuordnung(const TCsvZuordnung &AZuordnung);
void LoescheCsvZuordnung(const QString &AName);

// Saved mappings first, then the presets.
std::vector<TCsvZuordnung> AlleCsvZuordnungen();
std::optional<TCsvZuordnung> CsvZuordnungNamens(const QString &AName);
