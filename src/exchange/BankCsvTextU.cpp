/*
 * Reads bank CSV files: raw bytes are screened for size and non-text content, decoded by a given
 * or detected encoding, and split into a compact table, with the separator guessed when needed.
 * The table stores each cell as a span of the decoded text. A cell whose text is not one piece of
 * that text (doubled quotes, CRLF inside quotes) is stored as a span of the side buffer
 * FVerbunden, marked by a negative start. Zerleger drives the table in a fixed order: NeuerSatz
 * per record, Stueck for each piece of a cell, ZelleFertig to close it, and SatzVerwerfen to drop
 * a record cut off by an unclosed quote in lenient mode. FindeCsvTrenner runs the lenient splitter
 * on a sample once per candidate separator and scores each result.
 */
#include "BankCsvTextU.h"

#include "TextDateiU.h"
#include "core/CodePage.h"
#include "core/GrosseSeiten.h"

#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <map>

bool TCsvZeile::IstLeer() const
{
    return std::all_of(Zellen.begin(), Zellen.end(),
                       [](const QString &z) { return QStringView(z).trimmed().isEmpty(); });
}

QStringView TCsvTabelle::TSatz::Zelle(qsizetype ASpalte) const
{
    // A column past the record's cell count gives an empty view, so short records read as having
    // empty trailing cells.
    const Satz &satz = FTabelle->FSaetze[FIndex];
    if (ASpalte < 0 || ASpalte >= satz.Anzahl)
        return {};
    const TCsvTabelle::Zelle &z = FTabelle->FZellen[size_t(satz.ErsteZelle + ASpalte)];
    // A negative start encodes an offset into FVerbunden as -offset-1, so that offset 0 is still
    // negative: start -5 reads FVerbunden from 4.
    return z.Anfang >= 0 ? QStringView(FTabelle->FText).sliced(z.Anfang, z.Laenge)
                         : QStringView(FTabelle->FVerbunden).sliced(-z.Anfang - 1, z.Laenge);
}

QStringList TCsvTabelle::TSatz::Zellen() const
{
    QStringList zellen;
    zellen.reserve(Spalten());
    for (qsizetype i = 0; i < Spalten(); ++i)
        zellen << Zelle(i).toString();
    return zellen;
}

bool TCsvTabelle::TSatz::IstLeer() const
{
    for (qsizetype i = 0; i < Spalten(); ++i) {
        if (!Zelle(i).trimmed().isEmpty())
            return false;
    }
    return true;
}

std::vector<TCsvZeile> TCsvTabelle::Zeilen() const
{
    std::vector<TCsvZeile> zeilen;
    zeilen.reserve(size());
    for (size_t i = 0; i < size(); ++i)
        zeilen.push_back({(*this)[i].Zeile(), (*this)[i].Zellen()});
    return zeilen;
}

void TCsvTabelle::Reservieren(qsizetype ASaetze, qsizetype AZellen)
{
    FSaetze.reserve(size_t(ASaetze));
    FZellen.reserve(size_t(AZellen));
    // The large-page hint covers the whole reserved capacity, not only the used size.
    GrosseSeitenErbitten(FSaetze.data(), FSaetze.capacity() * sizeof(Satz));
    GrosseSeitenErbitten(FZellen.data(), FZellen.capacity() * sizeof(Zelle));
}

void TCsvTabelle::NeuerSatz(int AZeile)
{
    // The record's cells begin at the current end of FZellen, with a count of zero and the fourth
    // field false.
    FSaetze.push_back({AZeile, qsizetype(FZellen.size()), 0, false});
    FOffen = {};
}

// Empty pieces are ignored. A piece right behind the open span extends it. Otherwise the open span
// is copied once into FVerbunden, repointed there, and the piece is appended behind it. For the
// cell "a""b" at text 0: "a" (1,1), then the quote (2,1) extends it to length 2, then "b" (4,1) is
// not adjacent, so "a\"" moves to FVerbunden and the length becomes 3.
void TCsvTabelle::Stueck(qsizetype AAnfang, qsizetype ALaenge)
{
    if (ALaenge == 0)
        return;
    if (FOffen.Laenge == 0) {
        FOffen = {qint32(AAnfang), qint32(ALaenge)};
    } else if (FOffen.Anfang >= 0 && FOffen.Anfang + FOffen.Laenge == AAnfang) {
        FOffen.Laenge += qint32(ALaenge);
    } else {
        if (FOffen.Anfang >= 0) {
            const qsizetype ziel = FVerbunden.size();
            FVerbunden.append(QStringView(FText).sliced(FOffen.Anfang, FOffen.Laenge));
            FOffen.Anfang = qint32(-ziel - 1);
        }
        FVerbunden.append(QStringView(FText).sliced(AAnfang, ALaenge));
        FOffen.Laenge += qint32(ALaenge);
    }
}

void TCsvTabelle::ZelleFertig()
{
    FZellen.push_back(FOffen);
    FOffen = {};
    ++FSaetze.back().Anzahl;
}

void TCsvTabelle::SatzVerwerfen()
{
    // Truncating FZellen to the record's first cell removes exactly the cells of the last record.
    FZellen.resize(size_t(FSaetze.back().ErsteZelle));
    FSaetze.pop_back();
    FOffen = {};
}

// Only the head is screened. UTF-16 files return early because their many zero bytes would fail
// the binary test.
void PruefeCsvBytes(QByteArrayView ABytes, const TCsvGrenzen &AGrenzen)
{
    if (ABytes.size() > AGrenzen.maxBytes)
        throw EBankCsvError(QStringLiteral("Die CSV-Datei ist größer als %1 MB.").arg(AGrenzen.maxBytes >> 20));
    if (ABytes.startsWith("PK\x03\x04") || ABytes.startsWith("PK\x05\x06"))
        throw EBankCsvError(QStringLiteral("Die Datei ist ein ZIP-Archiv und keine CSV-Datei."));
    if (ABytes.startsWith("\xFF\xFE") || ABytes.startsWith("\xFE\xFF"))
        return;
    QByteArrayView anfang = ABytes.first(std::min<qsizetype>(ABytes.size(), 4096));
    if (anfang.startsWith("\xEF\xBB\xBF"))
        anfang = anfang.sliced(3);
    if (anfang.trimmed().startsWith('<'))
        throw EBankCsvError(QStringLiteral("Die Datei ist ein XML-Dokument und keine CSV-Datei."));
    const qsizetype steuer = std::count_if(anfang.begin(), anfang.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x09 || (b > 0x0D && b < 0x20);
    });
    // Bytes 0x09 to 0x0D (tab to CR) are allowed. A 4096-byte head with 205 other control bytes
    // fails (205·20 = 4100 > 4096); with 204 it passes.
    if (ABytes.contains('\0') || steuer * 20 > anfang.size())
        throw EBankCsvError(QStringLiteral("Die Datei enthält Binärdaten und ist keine CSV-Datei."));
}

QString DekodiereCsv(QByteArrayView ABytes, TCsvKodierung AKodierung, TCsvKodierung *AGefunden)
{
    const bool bom = ABytes.startsWith("\xEF\xBB\xBF");
    TCsvKodierung k = AKodierung;
    QString text;
    // Only in automatic mode does a UTF-16 mark choose the byte order; the mark is skipped, and
    // the encoding reported is Utf8.
    if (k == TCsvKodierung::Automatisch && (ABytes.startsWith("\xFF\xFE") || ABytes.startsWith("\xFE\xFF"))) {
        QStringDecoder utf16(ABytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        text = utf16.decode(ABytes.sliced(2));
        k = TCsvKodierung::Utf8;
    } else {
        if (k == TCsvKodierung::Automatisch) {
            TUtf8Pruefung pruefung;
            pruefung.add(ABytes);
            // A UTF-8 mark decides UTF-8 even if the bytes do not validate; otherwise invalid
            // UTF-8 falls back to Windows-1252.
            k = bom || pruefung.isUtf8() ? TCsvKodierung::Utf8 : TCsvKodierung::Windows1252;
        }
        if (k == TCsvKodierung::Utf8) {
            // As QString::fromUtf8: a mark or a cut sequence stays in the text.
            QStringDecoder utf8(QStringDecoder::Utf8,
                                QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            text = DekodiereGross(utf8, bom ? ABytes.sliced(3) : ABytes);
        } else {
            // Every encoding other than UTF-8 goes through DecodeCodePage.
            text = DecodeCodePage(ABytes);
        }
    }
    // Control characters are blanked on every path, including UTF-16.
    BlankControlChars(text);
    if (AGefunden)
        *AGefunden = k;
    return text;
}

namespace {

class Zerleger
{
public:
    Zerleger(const QString &text, QChar trenner, const TCsvGrenzen &grenzen, bool nachsichtig)
        : m_text(text), m_trenner(trenner), m_grenzen(grenzen), m_nachsichtig(nachsichtig), m_tabelle(text)
    {
    }

    TCsvTabelle zerlege()
    {
        const qsizetype n = m_text.size();
        // Spans are stored as qint32, so the text must stay below its maximum.
        if (n >= std::numeric_limits<qint32>::max())
            throw EBankCsvError(QStringLiteral("Die CSV-Datei ist zu groß."));
        constexpr size_t Probe = 256; // records that tell how many records and cells to expect
        constexpr qsizetype MaxReserve = qsizetype(1) << 24;
        qsizetype i = 0;
        while (i < n) {
            if (qsizetype(m_tabelle.size()) >= m_grenzen.maxZeilen)
                throw EBankCsvError(QStringLiteral("Die CSV-Datei hat mehr als %1 Zeilen.").arg(m_grenzen.maxZeilen));
            if (m_tabelle.size() == Probe) {
                // A guess only: capped, so that an odd start of a file cannot claim much memory.
                const double anteil = double(n) / double(i) * 1.05;
                m_tabelle.Reservieren(std::min(qsizetype(double(Probe) * anteil), m_grenzen.maxZeilen),
                                      std::min(qsizetype(double(m_tabelle.ZellenAnzahl()) * anteil), MaxReserve));
            }
            m_tabelle.NeuerSatz(m_zeilenNr);
            i = zeile(i);
            if (m_abbruch) {
                // In lenient mode an unclosed quote leaves a partial record, which is dropped.
                m_tabelle.SatzVerwerfen();
                break;
            }
        }
        return std::move(m_tabelle);
    }

private:
    // One record from position i; returns the position after its line end.
    qsizetype zeile(qsizetype i)
    {
        const qsizetype n = m_text.size();
        const QChar *d = m_text.data();
        const int zeilenNr = m_zeilenNr;
        // Each pass reads one cell. After a quoted part the unquoted scan goes on, so text after
        // the closing quote joins the same cell. A quote in unquoted text marks the record
        // foreign. The column limit is checked after the cell is stored, so cell maxSpalten+1
        // throws. "a;" at the end of the text gives two cells, the second empty.
        for (qsizetype spalten = 1;; ++spalten) {
            if (i < n && d[i] == u'"') {
                i = zitiert(i + 1);
                if (m_abbruch)
                    return n;
            }
            // Unquoted text, or what follows a closing quote up to the next separator.
            const qsizetype start = i;
            bool fremd = false;
            while (i < n && d[i] != m_trenner && d[i] != u'\r' && d[i] != u'\n') {
                fremd = fremd || d[i] == u'"';
                ++i;
            }
            if (fremd)
                m_tabelle.SatzFremd();
            m_tabelle.Stueck(start, i - start);
            m_tabelle.ZelleFertig();
            if (spalten > m_grenzen.maxSpalten)
                throw EBankCsvError(
                    QStringLiteral("Zeile %1 hat mehr als %2 Spalten.").arg(zeilenNr).arg(m_grenzen.maxSpalten));
            if (i >= n)
                return n;
            if (d[i] == m_trenner) {
                ++i;
                continue;
            }
            // CRLF ends a record as one line end; a lone CR or LF also ends it.
            if (d[i] == u'\r' && i + 1 < n && d[i + 1] == u'\n')
                ++i;
            ++m_zeilenNr;
            return i + 1;
        }
    }

    // The text of a quoted cell from after its opening quote; returns the position after the
    // closing quote.
    qsizetype zitiert(qsizetype i)
    {
        const qsizetype n = m_text.size();
        const QChar *d = m_text.data();
        const int anfang = m_zeilenNr;
        for (;;) {
            qsizetype start = i;
            while (i < n && d[i] != u'"') {
                // LF and a lone CR count as lines; for CRLF only the LF counts.
                if (d[i] == u'\n' || (d[i] == u'\r' && (i + 1 >= n || d[i + 1] != u'\n')))
                    ++m_zeilenNr;
                // A line break inside a cell is kept as LF alone.
                if (d[i] == u'\r' && i + 1 < n && d[i + 1] == u'\n') {
                    // The piece is cut before the CR and resumes at the LF, dropping the CR.
                    m_tabelle.Stueck(start, i - start);
                    start = i + 1;
                }
                ++i;
            }
            m_tabelle.Stueck(start, i - start);
            if (i >= n) {
                if (m_nachsichtig) {
                    m_abbruch = true;
                    return n;
                }
                throw EBankCsvError(
                    QStringLiteral("Zeile %1: Ein Anführungszeichen wird nicht geschlossen.").arg(anfang));
            }
            // A doubled quote stores one quote as its own piece and skips both characters.
            if (i + 1 < n && d[i + 1] == u'"') {
                m_tabelle.Stueck(i, 1);
                i += 2;
                continue;
            }
            return i + 1;
        }
    }

    const QString &m_text;
    QChar m_trenner;
    const TCsvGrenzen &m_grenzen;
    bool m_nachsichtig;
    bool m_abbruch = false;
    int m_zeilenNr = 1;
    TCsvTabelle m_tabelle;
};

} // namespace

QChar FindeCsvTrenner(QStringView AText)
{
    // A sample of the first lines is enough; it may end inside a quoted cell.
    constexpr qsizetype Probe = 64 * 1024;
    // The sample is cut back to its last LF so that the last line is whole, unless it lies inside
    // a quoted cell.
    QStringView probe = AText.first(std::min(AText.size(), Probe));
    if (probe.size() < AText.size()) {
        const qsizetype ende = probe.lastIndexOf(u'\n');
        if (ende > 0)
            probe = probe.first(ende);
    }
    const QString probeText = probe.toString();
    TCsvGrenzen grenzen;
    QChar bester;
    qsizetype besteWertung = 0;
    for (const QChar trenner : {QChar(u';'), QChar(u'\t'), QChar(u',')}) {
        // Lenient mode keeps an unclosed quote at the sample's end from throwing.
        const TCsvTabelle tabelle = Zerleger(probeText, trenner, grenzen, true).zerlege();
        std::map<qsizetype, qsizetype> haeufigkeit;
        for (size_t i = 0; i < tabelle.size(); ++i) {
            if (tabelle[i].Spalten() > 1 && !tabelle[i].Fremd())
                ++haeufigkeit[tabelle[i].Spalten()];
        }
        // Many lines of many cells: a comma inside amounts cuts lines into two cells only.
        qsizetype wertung = 0;
        // 100 lines of 6 cells score 500. A comma splitting amounts into 2 cells on 100 lines
        // scores 100.
        for (const auto &[spalten, anzahl] : haeufigkeit)
            wertung = std::max(wertung, anzahl * (spalten - 1));
        // The strict comparison keeps the earlier candidate on a tie, so the order is semicolon,
        // tab, comma. If nothing scores above zero, a null QChar is returned.
        if (wertung > besteWertung) {
            besteWertung = wertung;
            bester = trenner;
        }
    }
    return bester;
}

TCsvTabelle ZerlegeCsv(const QString &AText, QChar ATrenner, const TCsvGrenzen &AGrenzen)
{
    // Strict mode: an unclosed quote throws with the line where the quote opened.
    return Zerleger(AText, ATrenner, AGrenzen, false).zerlege();
}
