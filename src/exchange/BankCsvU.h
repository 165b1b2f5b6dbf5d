#pragma once

#include "BankCsvTextU.h"
#include "BankCsvZuordnungU.h"
#include "core/DateTime.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

class TSwiftMT940File;

// Something the reader cannot decide by itself; a caller may ask the user and read again with
// a mapping that settles it.
struct TCsvUnklarheit
{
    enum TArt { Kopfzeile, Betragsspalte, Datumsreihenfolge, Jahr, Dezimalzeichen };
    TArt Art;
    int Spalte = -1;            // the column concerned, from 0; -1 for the whole file
    QString Meldung;            // German, for the user
    QStringList Moeglichkeiten; // what may be chosen: date forms, decimal marks, header texts
};

// Reading stopped at what it could not decide; the message names the first thing.
class EBankCsvUnklar : public EBankCsvError
{
public:
    explicit EBankCsvUnklar(std::vector<TCsvUnklarheit> AUnklarheiten);
    const std::vector<TCsvUnklarheit> &Unklarheiten() const { return FUnklarheiten; }

private:
    std::vector<TCsvUnklarheit> FUnklarheiten;
};

// What the reader makes of a file before it takes any item.
struct TCsvAnalyse
{
    // The layout in force (given, recognised by its header row, or found from the header
    // texts), completed with separator, encoding, date form and decimal mark as far as the file
    // decides them.
    TCsvZuordnung Zuordnung;
    bool Erkannt = false; // a preset or saved mapping recognised by its header row
    int KopfZeile = 0;    // line of the header row; 0 when there is none
    QStringList Kopfzeile;
    std::vector<TCsvZeile> Vorschau; // the first data rows, cut into cells
    std::vector<TCsvUnklarheit> Unklarheiten;
};

// Looks at a bank's CSV file with the given layout, or finds one. Throws EBankCsvError for a
// file that is no CSV file or does not fit the given layout.
TCsvAnalyse AnalysiereBankCsv(QByteArrayView ABytes, const TCsvZuordnung *AVorgabe = nullptr,
                              qsizetype AVorschauZeilen = 20);

// What reading gave besides the statement.
struct TCsvErgebnis
{
    QString Vorlage;            // the preset or mapping used; empty when the layout was found
    qsizetype Vorgemerkt = 0;   // pending items, left out
    TDateTime Von = 0, Bis = 0; // the period of the export, or of its items
};

// Reads a bank's CSV export into the statement: items in date order with the SEPA fields the
// bank gave, the account and the balances where the file gives them or its balance column
// allows computing them. Throws EBankCsvError naming row and column of the first fault, or
// EBankCsvUnklar; the statement is only changed on success.
TCsvErgebnis LeseBankCsv(QByteArrayView ABytes, TSwiftMT940File &AAuszug, const TCsvZuordnung *AVorgabe = nullptr,
                         const TCsvGrenzen &AGrenzen = {});

// The bytes of a bank's CSV file; throws EBankCsvError for one above the size limit.
QByteArray LiesBankCsvDatei(const QString &ADateiName, const TCsvGrenzen &AGrenzen = {});

// The same for a file.
TCsvErgebnis LeseBankCsvDatei(const QString &ADateiName, TSwiftMT940File &AAuszug,
                              const TCsvZuordnung *AVorgabe = nullptr);

// Whether the start of a file looks like a table of separated values rather than an MT940
// statement: no tag line, and several lines cut into the same number of cells.
bool SiehtAusWieBankCsv(QByteArrayView AAnfang);
