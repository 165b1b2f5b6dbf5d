#pragma once

#include "BankCsvZuordnungU.h"
#include "core/VuskError.h"

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// A bank's CSV file that cannot be read; nothing of it is taken.
class EBankCsvError : public EVuskError
{
public:
    using EVuskError::EVuskError;
};

// Limits that keep a hostile file from taking the machine.
struct TCsvGrenzen
{
    qsizetype maxBytes = qsizetype(256) << 20;
    qsizetype maxZeilen = 2'000'000;
    qsizetype maxSpalten = 1000;
};

// One record of the file and the line it starts on, counted from 1.
struct TCsvZeile
{
    int Zeile = 0;
    QStringList Zellen;

    bool IstLeer() const;
};

// The records of a file, their cells kept as places in the file's text: a file of 100,000 rows
// costs no string per cell.
class TCsvTabelle
{
public:
    TCsvTabelle() = default;
    explicit TCsvTabelle(const QString &AText) : FText(AText) {}

    // A record of the table; valid while the table lives and is not changed.
    class TSatz
    {
    public:
        int Zeile() const { return FTabelle->FSaetze[FIndex].Zeile; }
        qsizetype Spalten() const { return FTabelle->FSaetze[FIndex].Anzahl; }
        // Empty beyond the last cell.
        QStringView Zelle(qsizetype ASpalte) const;
        QStringList Zellen() const;
        // A quote inside an unquoted cell: the separator may be the wrong one.
        bool Fremd() const { return FTabelle->FSaetze[FIndex].Fremd; }
        bool IstLeer() const;

    private:
        friend class TCsvTabelle;
        TSatz(const TCsvTabelle *ATabelle, size_t AIndex) : FTabelle(ATabelle), FIndex(AIndex) {}
        const TCsvTabelle *FTabelle;
        size_t FIndex;
    };

    size_t size() const { return FSaetze.size(); }
    qsizetype ZellenAnzahl() const { return qsizetype(FZellen.size()); }
    TSatz operator[](size_t AIndex) const { return TSatz(this, AIndex); }
    std::vector<TCsvZeile> Zeilen() const;

    // Building, record by record and cell by cell; a cell is made of pieces of the text. The
    // text must be shorter than 2^31 characters.
    void Reservieren(qsizetype ASaetze, qsizetype AZellen);
    void NeuerSatz(int AZeile);
    void Stueck(qsizetype AAnfang, qsizetype ALaenge);
    void ZelleFertig();
    void SatzFremd() { FSaetze.back().Fremd = true; }
    // Drops the record begun last, as if it was never begun.
    void SatzVerwerfen();

private:
    struct Satz
    {
        int Zeile;
        qsizetype ErsteZelle;
        qsizetype Anzahl;
        bool Fremd;
    };
    // A cell of one piece is a place in the text; a cell of several pieces (doubled quotes, line
    // breaks inside quotes) is joined in FVerbunden and its start stored as -(start + 1).
    struct Zelle
    {
        qint32 Anfang = 0;
        qint32 Laenge = 0;
    };
    QString FText;
    QString FVerbunden;
    std::vector<Zelle> FZellen;
    std::vector<Satz> FSaetze;
    Zelle FOffen; // the cell being built
};

// Refuses what is plainly no text table (an archive, an XML document, binary data) with a
// German message.
void PruefeCsvBytes(QByteArrayView ABytes, const TCsvGrenzen &AGrenzen);

// The text of the file: a byte-order mark selects UTF-8 or UTF-16; without one, valid UTF-8 is
// read as such and anything else in the single-byte code page. AGefunden tells which applied.
QString DekodiereCsv(QByteArrayView ABytes, TCsvKodierung AKodierung, TCsvKodierung *AGefunden = nullptr);

// The separator (semicolon, tab or comma) that cuts the most lines into the same number of
// cells; null when none does.
QChar FindeCsvTrenner(QStringView AText);

// Cuts the text into records (RFC 4180: quoted cells, doubled quotes, line breaks inside quotes).
// Throws EBankCsvError for a quote that is never closed and for the limits.
TCsvTabelle ZerlegeCsv(const QString &AText, QChar ATrenner, const TCsvGrenzen &AGrenzen);
