#include "BankCsvTextU.h"

#include "TextDateiU.h"
#include "core/CodePage.h"

#include <QStringDecoder>

#include <algorithm>
#include <map>

bool TCsvZeile::IstLeer() const
{
    return std::all_of(Zellen.begin(), Zellen.end(),
                       [](const QString &z) { return QStringView(z).trimmed().isEmpty(); });
}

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
    if (ABytes.contains('\0') || steuer * 20 > anfang.size())
        throw EBankCsvError(QStringLiteral("Die Datei enthält Binärdaten und ist keine CSV-Datei."));
}

QString DekodiereCsv(QByteArrayView ABytes, TCsvKodierung AKodierung, TCsvKodierung *AGefunden)
{
    const bool bom = ABytes.startsWith("\xEF\xBB\xBF");
    TCsvKodierung k = AKodierung;
    QString text;
    if (k == TCsvKodierung::Automatisch && (ABytes.startsWith("\xFF\xFE") || ABytes.startsWith("\xFE\xFF"))) {
        QStringDecoder utf16(ABytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        text = utf16.decode(ABytes.sliced(2));
        k = TCsvKodierung::Utf8;
    } else {
        if (k == TCsvKodierung::Automatisch) {
            TUtf8Pruefung pruefung;
            pruefung.add(ABytes);
            k = bom || pruefung.isUtf8() ? TCsvKodierung::Utf8 : TCsvKodierung::Windows1252;
        }
        text = k == TCsvKodierung::Utf8 ? QString::fromUtf8(bom ? ABytes.sliced(3) : ABytes) : DecodeCodePage(ABytes);
    }
    BlankControlChars(text);
    if (AGefunden)
        *AGefunden = k;
    return text;
}

namespace {

class Zerleger
{
public:
    Zerleger(QStringView text, QChar trenner, const TCsvGrenzen &grenzen, bool nachsichtig)
        : m_text(text), m_trenner(trenner), m_grenzen(grenzen), m_nachsichtig(nachsichtig)
    {
    }

    std::vector<TCsvZeile> zerlege()
    {
        const qsizetype n = m_text.size();
        qsizetype i = 0;
        while (i < n) {
            m_zeile.Zeile = m_zeilenNr;
            i = zeile(i);
            if (m_abbruch)
                break;
            if (qsizetype(m_zeilen.size()) >= m_grenzen.maxZeilen)
                throw EBankCsvError(QStringLiteral("Die CSV-Datei hat mehr als %1 Zeilen.").arg(m_grenzen.maxZeilen));
            // Rows have as many cells as the one before, mostly: no list grows cell by cell.
            const qsizetype breite = m_zeile.Zellen.size();
            m_zeilen.push_back(std::move(m_zeile));
            m_zeile = {};
            m_zeile.Zellen.reserve(breite);
        }
        return std::move(m_zeilen);
    }

private:
    // One record from position i; returns the position after its line end.
    qsizetype zeile(qsizetype i)
    {
        const qsizetype n = m_text.size();
        const QChar *d = m_text.data();
        QString feld;
        for (;;) {
            if (i < n && d[i] == u'"') {
                i = zitiert(i + 1, feld);
                if (m_abbruch)
                    return n;
            }
            // Unquoted text, or what follows a closing quote up to the next separator.
            const qsizetype start = i;
            while (i < n && d[i] != m_trenner && d[i] != u'\r' && d[i] != u'\n') {
                m_zeile.Fremd = m_zeile.Fremd || d[i] == u'"';
                ++i;
            }
            feld.append(d + start, i - start);
            m_zeile.Zellen.append(std::move(feld));
            feld = QString();
            if (m_zeile.Zellen.size() > m_grenzen.maxSpalten)
                throw EBankCsvError(
                    QStringLiteral("Zeile %1 hat mehr als %2 Spalten.").arg(m_zeile.Zeile).arg(m_grenzen.maxSpalten));
            if (i >= n)
                return n;
            if (d[i] == m_trenner) {
                ++i;
                continue;
            }
            if (d[i] == u'\r' && i + 1 < n && d[i + 1] == u'\n')
                ++i;
            ++m_zeilenNr;
            return i + 1;
        }
    }

    // The text of a quoted cell from after its opening quote; returns the position after the
    // closing quote.
    qsizetype zitiert(qsizetype i, QString &feld)
    {
        const qsizetype n = m_text.size();
        const QChar *d = m_text.data();
        const int anfang = m_zeilenNr;
        for (;;) {
            const qsizetype start = i;
            while (i < n && d[i] != u'"') {
                if (d[i] == u'\n' || (d[i] == u'\r' && (i + 1 >= n || d[i + 1] != u'\n')))
                    ++m_zeilenNr;
                ++i;
            }
            // A line break inside a cell is kept as LF alone.
            for (qsizetype k = start; k < i; ++k) {
                if (d[k] != u'\r' || k + 1 >= i || d[k + 1] != u'\n')
                    feld.append(d[k]);
            }
            if (i >= n) {
                if (m_nachsichtig) {
                    m_abbruch = true;
                    return n;
                }
                throw EBankCsvError(
                    QStringLiteral("Zeile %1: Ein Anführungszeichen wird nicht geschlossen.").arg(anfang));
            }
            if (i + 1 < n && d[i + 1] == u'"') {
                feld.append(u'"');
                i += 2;
                continue;
            }
            return i + 1;
        }
    }

    QStringView m_text;
    QChar m_trenner;
    const TCsvGrenzen &m_grenzen;
    bool m_nachsichtig;
    bool m_abbruch = false;
    int m_zeilenNr = 1;
    TCsvZeile m_zeile;
    std::vector<TCsvZeile> m_zeilen;
};

} // namespace

QChar FindeCsvTrenner(QStringView AText)
{
    // A sample of the first lines is enough; it may end inside a quoted cell.
    constexpr qsizetype Probe = 64 * 1024;
    QStringView probe = AText.first(std::min(AText.size(), Probe));
    if (probe.size() < AText.size()) {
        const qsizetype ende = probe.lastIndexOf(u'\n');
        if (ende > 0)
            probe = probe.first(ende);
    }
    TCsvGrenzen grenzen;
    QChar bester;
    qsizetype besteWertung = 0;
    for (const QChar trenner : {QChar(u';'), QChar(u'\t'), QChar(u',')}) {
        const std::vector<TCsvZeile> zeilen = Zerleger(probe, trenner, grenzen, true).zerlege();
        std::map<qsizetype, qsizetype> haeufigkeit;
        for (const TCsvZeile &z : zeilen) {
            if (z.Zellen.size() > 1 && !z.Fremd)
                ++haeufigkeit[z.Zellen.size()];
        }
        // Many lines of many cells: a comma inside amounts cuts lines into two cells only.
        qsizetype wertung = 0;
        for (const auto &[spalten, anzahl] : haeufigkeit)
            wertung = std::max(wertung, anzahl * (spalten - 1));
        if (wertung > besteWertung) {
            besteWertung = wertung;
            bester = trenner;
        }
    }
    return bester;
}

std::vector<TCsvZeile> ZerlegeCsv(QStringView AText, QChar ATrenner, const TCsvGrenzen &AGrenzen)
{
    return Zerleger(AText, ATrenner, AGrenzen, false).zerlege();
}
