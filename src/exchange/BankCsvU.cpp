#include "BankCsvU.h"

#include "BankCsvWerteU.h"
#include "ImportSwiftMT940BookingU.h"
#include "TextDateiU.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>

namespace {

QString ersteMeldung(const std::vector<TCsvUnklarheit> &unklar)
{
    return unklar.empty() ? QString() : unklar.front().Meldung;
}

bool siehtAusWieIban(QStringView text)
{
    static const QRegularExpression iban(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{10,30}$"));
    QString ohne = text.toString();
    ohne.remove(u' ');
    return iban.match(ohne).hasMatch();
}

// Cells that stand for a whole balance line, at the end of a file or before its table.
enum class Saldoart { Keine, Anfang, Schluss, Summe };

struct SaldoWoerter
{
    QStringList anfang, schluss, summe;
};

// As CsvKopfNorm leaves them; a closing balance may also be "kontostand vom ..." or "am ...".
const SaldoWoerter &saldoWoerter()
{
    static const SaldoWoerter woerter{{QStringLiteral("anfangssaldo"), QStringLiteral("alter kontostand"),
                                       QStringLiteral("alter saldo"), QStringLiteral("saldo alt")},
                                      {QStringLiteral("endsaldo"), QStringLiteral("schlusssaldo"),
                                       QStringLiteral("neuer kontostand"), QStringLiteral("neuer saldo"),
                                       QStringLiteral("saldo neu"), QStringLiteral("kontostand")},
                                      {QStringLiteral("summe"), QStringLiteral("gesamt"), QStringLiteral("summen"),
                                       QStringLiteral("umsatzsumme"), QStringLiteral("summe soll"),
                                       QStringLiteral("summe haben")}};
    return woerter;
}

Saldoart saldoart(const QString &norm)
{
    const SaldoWoerter &w = saldoWoerter();
    if (w.anfang.contains(norm))
        return Saldoart::Anfang;
    if (w.schluss.contains(norm) || norm.startsWith(u"kontostand vom") || norm.startsWith(u"kontostand am"))
        return Saldoart::Schluss;
    if (w.summe.contains(norm))
        return Saldoart::Summe;
    return Saldoart::Keine;
}

// Whether a cell may name a balance line: its first three letters, as CsvKopfNorm leaves them,
// begin one of the words saldoart knows. Most cells of a table fail this without a copy.
bool vielleichtSaldowort(QStringView text)
{
    static const QStringList anfaenge = [] {
        const SaldoWoerter &w = saldoWoerter();
        QStringList alle;
        for (const QStringList *liste : {&w.anfang, &w.schluss, &w.summe}) {
            for (const QString &wort : *liste)
                alle << wort.left(3);
        }
        alle.removeDuplicates();
        return alle;
    }();
    char16_t anfang[3];
    qsizetype n = 0;
    for (const QChar c : text) {
        if (c.isSpace() || c == u'"' || c == u'\uFEFF')
            continue;
        anfang[n++] = c.toLower().unicode();
        if (n == 3)
            break;
    }
    const QStringView gelesen(anfang, n);
    return n == 3 && std::any_of(anfaenge.begin(), anfaenge.end(), [&](const QString &a) { return a == gelesen; });
}

bool istVorgemerkt(const QString &norm)
{
    for (const char16_t *wort : {u"vorgemerkt", u"ausstehend", u"pending", u"offen", u"nicht gebucht"}) {
        if (norm.contains(QStringView(wort)))
            return true;
    }
    return false;
}

// A date written day.month.year or as ISO in a text of the file's head.
std::optional<TDateTime> datumIn(QStringView text, qsizetype &ab)
{
    static const QRegularExpression datum(QStringLiteral("(\\d{1,2}\\.\\d{1,2}\\.\\d{2,4})|(\\d{4}-\\d{2}-\\d{2})"));
    const QRegularExpressionMatch m = datum.match(text.toString(), ab);
    if (!m.hasMatch())
        return std::nullopt;
    ab = m.capturedEnd();
    TDateTime result;
    if (LeseCsvDatum(m.capturedView(), m.hasCaptured(1) ? TCsvDatum::TMJ : TCsvDatum::JMT, 0, result))
        return result;
    return std::nullopt;
}

struct Kopfangaben
{
    QString konto;
    TDateTime von = 0, bis = 0;
    std::optional<Currency> anfang, schluss;
    TDateTime schlussDatum = 0;
};

enum class Zeilenart { Leer, Fuss, Vorgemerkt, Posten };

struct Posten
{
    std::unique_ptr<TUmsatz> umsatz;
    std::optional<Currency> saldo;
};

class Leser
{
    using Satz = TCsvTabelle::TSatz;

public:
    Leser(QByteArrayView bytes, const TCsvZuordnung *vorgabe, const TCsvGrenzen &grenzen)
        : m_vorgabe(vorgabe), m_grenzen(grenzen)
    {
        analysiere(bytes);
    }

    TCsvAnalyse analyse(qsizetype vorschau) const
    {
        TCsvAnalyse a = m_analyse;
        for (size_t i = m_datenAb; i < m_zeilen.size() && qsizetype(a.Vorschau.size()) < vorschau; ++i) {
            if (!m_zeilen[i].IstLeer())
                a.Vorschau.push_back({m_zeilen[i].Zeile(), m_zeilen[i].Zellen()});
        }
        return a;
    }

    TCsvErgebnis lese(TSwiftMT940File &auszug)
    {
        if (!m_analyse.Unklarheiten.empty())
            throw EBankCsvUnklar(m_analyse.Unklarheiten);
        pruefeFelder();
        std::vector<Posten> posten;
        posten.reserve(m_arten.size());
        TCsvErgebnis ergebnis;
        ergebnis.Vorlage = m_analyse.Zuordnung.Name;
        for (size_t i = m_datenAb; i < m_zeilen.size(); ++i) {
            if (art(i) == Zeilenart::Vorgemerkt)
                ++ergebnis.Vorgemerkt;
            else if (art(i) == Zeilenart::Posten)
                posten.push_back(postenAus(m_zeilen[i]));
        }
        baue(posten, auszug, ergebnis);
        return ergebnis;
    }

private:
    // --- Finding the layout ---

    void analysiere(QByteArrayView bytes)
    {
        PruefeCsvBytes(bytes, m_grenzen);
        TCsvZuordnung &z = m_analyse.Zuordnung;
        if (m_vorgabe)
            z = *m_vorgabe;
        const QString text = DekodiereCsv(bytes, z.Kodierung, &z.Kodierung);
        if (z.Trenner.isNull())
            z.Trenner = FindeCsvTrenner(text);
        if (z.Trenner.isNull())
            throw EBankCsvError(QStringLiteral("Die Datei ist keine CSV-Datei: Kein Semikolon, Komma oder Tabulator "
                                               "teilt ihre Zeilen in Spalten."));
        m_zeilen = ZerlegeCsv(text, z.Trenner, m_grenzen);
        if (!findeKopfzeile())
            return;
        for (size_t i = 0; i < m_felder.size(); ++i)
            m_spalten[m_felder[i]].push_back(i);
        for (size_t i = 0; i < m_kopfIndex && i < m_zeilen.size(); ++i)
            m_kopfZeilen.push_back(i);
        ordneZeilen();
        pruefeBetragsspalten();
        findeDezimalzeichen();
        for (size_t i : m_kopfZeilen)
            kopfangaben(m_zeilen[i], i < m_kopfIndex);
        findeDatumsform();
    }

    static constexpr size_t KeineKopfzeile = size_t(-1);
    static constexpr size_t SuchTiefe = 200; // records searched for the header row

    bool findeKopfzeile()
    {
        TCsvZuordnung &z = m_analyse.Zuordnung;
        const size_t tiefe = std::min(m_zeilen.size(), SuchTiefe);
        if (m_vorgabe && z.OhneKopfzeile()) {
            m_datenAb = 0;
            while (m_datenAb < m_zeilen.size() && m_zeilen[m_datenAb].Zeile() < z.ErsteDatenzeile)
                ++m_datenAb;
            m_kopfIndex = m_datenAb;
            for (const TCsvSpalte &s : z.Spalten)
                m_felder.push_back(s.Feld);
            return true;
        }
        if (m_vorgabe) {
            for (size_t i = 0; i < tiefe; ++i) {
                if (CsvKopfTreffer(z, m_zeilen[i].Zellen()) >= 0) {
                    setzeKopf(i);
                    return true;
                }
            }
            throw EBankCsvError(
                QStringLiteral("Die Kopfzeile der Vorlage „%1“ kommt in der Datei nicht vor.").arg(z.Name));
        }
        const std::vector<TCsvZuordnung> alle = AlleCsvZuordnungen();
        for (size_t i = 0; i < tiefe; ++i) {
            const TCsvZuordnung *beste = nullptr;
            int besterTreffer = -1;
            const QStringList zellen = m_zeilen[i].Zellen();
            for (const TCsvZuordnung &kandidat : alle) {
                const int treffer = CsvKopfTreffer(kandidat, zellen);
                if (treffer > besterTreffer) {
                    besterTreffer = treffer;
                    beste = &kandidat;
                }
            }
            if (beste) {
                const TCsvKodierung kodierung = z.Kodierung;
                const QChar trenner = z.Trenner;
                z = *beste;
                z.Kodierung = kodierung;
                z.Trenner = trenner;
                m_analyse.Erkannt = true;
                setzeKopf(i);
                return true;
            }
        }
        for (size_t i = 0; i < tiefe; ++i) {
            if (kopfAusSynonymen(i))
                return true;
        }
        m_analyse.Unklarheiten.push_back({TCsvUnklarheit::Kopfzeile,
                                          -1,
                                          QStringLiteral("Die Kopfzeile der CSV-Datei wurde nicht erkannt; ihre "
                                                         "Spalten müssen zugeordnet werden."),
                                          {}});
        return false;
    }

    void setzeKopf(size_t index)
    {
        m_kopfIndex = index;
        m_datenAb = index + 1;
        const QStringList kopf = m_zeilen[index].Zellen();
        m_analyse.KopfZeile = m_zeilen[index].Zeile();
        m_analyse.Kopfzeile = kopf;
        QStringList norm;
        for (const QString &zelle : kopf)
            norm << CsvKopfNorm(zelle);
        m_felder.assign(size_t(kopf.size()), TCsvFeld::Ignorieren);
        std::vector<bool> vergeben(size_t(kopf.size()), false);
        for (const TCsvSpalte &s : m_analyse.Zuordnung.Spalten) {
            const QString gesucht = CsvKopfNorm(s.Kopf);
            for (qsizetype i = 0; i < norm.size(); ++i) {
                if (!vergeben[size_t(i)] && norm.at(i) == gesucht) {
                    vergeben[size_t(i)] = true;
                    m_felder[size_t(i)] = s.Feld;
                    break;
                }
            }
        }
    }

    // A header row of an unknown bank: one whose texts name a date and an amount.
    bool kopfAusSynonymen(size_t index)
    {
        const QStringList kopf = m_zeilen[index].Zellen();
        std::vector<TCsvFeld> felder;
        bool datum = false, betrag = false;
        for (const QString &zelle : kopf) {
            const QString norm = CsvKopfNorm(zelle);
            TCsvFeld feld = TCsvFeld::Ignorieren;
            for (const TCsvSpalte &s : CsvKopfSynonyme()) {
                if (CsvKopfNorm(s.Kopf) == norm) {
                    feld = s.Feld;
                    break;
                }
            }
            // The first of several date columns of the same kind counts.
            if ((feld == TCsvFeld::Buchungstag || feld == TCsvFeld::Valuta)
                && std::find(felder.begin(), felder.end(), feld) != felder.end())
                feld = TCsvFeld::Ignorieren;
            datum = datum || feld == TCsvFeld::Buchungstag || feld == TCsvFeld::Valuta;
            betrag = betrag || feld == TCsvFeld::Betrag || feld == TCsvFeld::Soll || feld == TCsvFeld::Haben;
            felder.push_back(feld);
        }
        if (!datum || !betrag)
            return false;
        TCsvZuordnung &z = m_analyse.Zuordnung;
        z.Spalten.clear();
        for (qsizetype i = 0; i < kopf.size(); ++i)
            z.Spalten.push_back({kopf.at(i), felder[size_t(i)], true});
        setzeKopf(index);
        return true;
    }

    QString spaltenName(size_t spalte) const
    {
        if (m_kopfIndex < m_zeilen.size() && !m_analyse.Zuordnung.OhneKopfzeile()) {
            const QString kopf = m_zeilen[m_kopfIndex].Zelle(qsizetype(spalte)).trimmed().toString();
            if (!kopf.isEmpty())
                return kopf;
        }
        return spalte < m_felder.size() ? CsvFeldInfo(m_felder[spalte]).Bezeichnung
                                        : QStringLiteral("%1").arg(spalte + 1);
    }

    const std::vector<size_t> &spalten(TCsvFeld feld) const
    {
        static const std::vector<size_t> keine;
        const auto it = m_spalten.find(feld);
        return it == m_spalten.end() ? keine : it->second;
    }

    std::optional<size_t> spalte(TCsvFeld feld) const
    {
        const std::vector<size_t> &alle = spalten(feld);
        return alle.empty() ? std::nullopt : std::optional<size_t>(alle.front());
    }

    void pruefeBetragsspalten()
    {
        const std::vector<size_t> betrag = spalten(TCsvFeld::Betrag);
        if (betrag.size() > 1) {
            QStringList namen;
            for (size_t s : betrag)
                namen << spaltenName(s);
            m_analyse.Unklarheiten.push_back({TCsvUnklarheit::Betragsspalte, int(betrag.front()),
                                              QStringLiteral("Mehrere Spalten kommen als Betrag in Frage: %1.")
                                                  .arg(namen.join(QStringLiteral(", "))),
                                              namen});
        } else if (betrag.empty() && (!spalte(TCsvFeld::Soll) || !spalte(TCsvFeld::Haben))
                   && !m_analyse.Zuordnung.OhneKopfzeile()) {
            m_analyse.Unklarheiten.push_back({TCsvUnklarheit::Betragsspalte,
                                              -1,
                                              QStringLiteral("Die Spalte mit dem Betrag wurde nicht gefunden."),
                                              {}});
        }
    }

    // A mapping the user made must name a date and an amount.
    void pruefeFelder() const
    {
        if (!spalte(TCsvFeld::Buchungstag) && !spalte(TCsvFeld::Valuta))
            throw EBankCsvError(QStringLiteral("Die Zuordnung enthält keine Spalte für den Buchungstag."));
        if (!spalte(TCsvFeld::Betrag) && !spalte(TCsvFeld::Soll) && !spalte(TCsvFeld::Haben))
            throw EBankCsvError(QStringLiteral("Die Zuordnung enthält keine Spalte für den Betrag."));
    }

    static QStringView zelle(Satz z, std::optional<size_t> spalte)
    {
        return spalte ? z.Zelle(qsizetype(*spalte)).trimmed() : QStringView();
    }

    static bool istFuss(Satz z)
    {
        // The words of a balance line are short and begin with one of a few syllables; other
        // cells need no closer look.
        constexpr qsizetype Kurz = 64;
        for (qsizetype i = 0; i < z.Spalten(); ++i) {
            const QStringView c = z.Zelle(i);
            if (c.size() > Kurz || !vielleichtSaldowort(c))
                continue;
            if (saldoart(CsvKopfNorm(c)) != Saldoart::Keine)
                return true;
        }
        return false;
    }

    // What each record after the header row is, decided once: reading looks at every record
    // several times.
    void ordneZeilen()
    {
        m_arten.reserve(m_zeilen.size() - std::min(m_datenAb, m_zeilen.size()));
        for (size_t i = m_datenAb; i < m_zeilen.size(); ++i) {
            const Satz z = m_zeilen[i];
            Zeilenart a = Zeilenart::Posten;
            if (z.IstLeer()) {
                a = Zeilenart::Leer;
            } else if (istFuss(z)) {
                a = Zeilenart::Fuss;
                m_kopfZeilen.push_back(i);
            } else if (vorgemerkt(z)) {
                a = Zeilenart::Vorgemerkt;
            }
            m_arten.push_back(a);
        }
    }

    Zeilenart art(size_t index) const { return m_arten[index - m_datenAb]; }

    bool vorgemerkt(Satz z) const
    {
        for (std::optional<size_t> s :
             {spalte(TCsvFeld::Status), spalte(TCsvFeld::Buchungstag), spalte(TCsvFeld::Valuta)}) {
            const QStringView inhalt = zelle(z, s);
            // A date or an empty cell says nothing; only words are looked at closely.
            if (std::any_of(inhalt.begin(), inhalt.end(), [](QChar c) { return c.isLetter(); })
                && istVorgemerkt(CsvKopfNorm(inhalt)))
                return true;
        }
        return false;
    }

    template<class F>
    void fuerDatenzellen(std::initializer_list<TCsvFeld> felder, F f) const
    {
        std::vector<size_t> alle;
        for (TCsvFeld feld : felder) {
            const std::vector<size_t> &s = spalten(feld);
            alle.insert(alle.end(), s.begin(), s.end());
        }
        for (size_t i = m_datenAb; i < m_zeilen.size(); ++i) {
            if (art(i) != Zeilenart::Posten)
                continue;
            const Satz z = m_zeilen[i];
            for (size_t s : alle) {
                const QStringView text = zelle(z, s);
                if (!text.isEmpty() && !f(z, s, text))
                    return;
            }
        }
    }

    void findeDezimalzeichen()
    {
        TCsvZuordnung &z = m_analyse.Zuordnung;
        if (!z.Dezimalzeichen.isNull())
            return;
        bool komma = false, punkt = false, offen = false;
        fuerDatenzellen({TCsvFeld::Betrag, TCsvFeld::Soll, TCsvFeld::Haben, TCsvFeld::Saldo, TCsvFeld::Gebuehr},
                        [&](Satz, size_t, QStringView text) {
                            const QChar hinweis = CsvDezimalHinweis(text);
                            komma = komma || hinweis == u',';
                            punkt = punkt || hinweis == u'.';
                            offen = offen || (hinweis.isNull() && (text.contains(u'.') || text.contains(u',')));
                            return true;
                        });
        if (komma != punkt) {
            z.Dezimalzeichen = komma ? u',' : u'.';
            return;
        }
        if (!komma && !offen) {
            z.Dezimalzeichen = u',';
            return;
        }
        m_analyse.Unklarheiten.push_back(
            {TCsvUnklarheit::Dezimalzeichen,
             -1,
             komma ? QStringLiteral("Die Beträge der Datei schreiben das Dezimalzeichen teils als Komma, teils als "
                                    "Punkt.")
                   : QStringLiteral("Aus den Beträgen der Datei geht nicht hervor, ob Komma oder Punkt das "
                                    "Dezimalzeichen ist."),
             {QStringLiteral(","), QStringLiteral(".")}});
    }

    void findeDatumsform()
    {
        TCsvZuordnung &z = m_analyse.Zuordnung;
        if (!z.Datumsform.isEmpty() && CsvDatumAusForm(z.Datumsform)) {
            m_datum = *CsvDatumAusForm(z.Datumsform);
            pruefeJahr();
            return;
        }
        const TCsvDatum formen[] = {TCsvDatum::TMJ, TCsvDatum::JMT, TCsvDatum::TM, TCsvDatum::TMJSchraeg,
                                    TCsvDatum::MTJSchraeg};
        std::map<TCsvDatum, qsizetype> fehler;
        qsizetype anzahl = 0;
        fuerDatenzellen({TCsvFeld::Buchungstag, TCsvFeld::Valuta}, [&](Satz, size_t, QStringView text) {
            ++anzahl;
            TDateTime d;
            for (TCsvDatum form : formen) {
                if (!LeseCsvDatum(text, form, 2000, d))
                    ++fehler[form];
            }
            return true;
        });
        std::vector<TCsvDatum> passend;
        for (TCsvDatum form : formen) {
            if (fehler[form] == 0)
                passend.push_back(form);
        }
        if (passend.size() == 2 && passend[0] == TCsvDatum::TMJSchraeg) {
            m_analyse.Unklarheiten.push_back(
                {TCsvUnklarheit::Datumsreihenfolge,
                 int(spalte(TCsvFeld::Buchungstag).value_or(0)),
                 QStringLiteral("Aus den Daten der Datei geht nicht hervor, ob der Tag oder der Monat vorne steht."),
                 {CsvDatumsform(TCsvDatum::TMJSchraeg), CsvDatumsform(TCsvDatum::MTJSchraeg)}});
            return;
        }
        // With no form that fits every date the most common one is taken; reading then names the
        // first date that does not fit.
        m_datum = passend.empty() || anzahl == 0
                      ? *std::min_element(std::begin(formen), std::end(formen),
                                          [&](TCsvDatum a, TCsvDatum b) { return fehler[a] < fehler[b]; })
                      : passend.front();
        z.Datumsform = CsvDatumsform(m_datum);
        pruefeJahr();
    }

    void pruefeJahr()
    {
        if (m_datum == TCsvDatum::TM && m_kopf.von == 0 && m_kopf.bis == 0)
            m_analyse.Unklarheiten.push_back(
                {TCsvUnklarheit::Jahr,
                 int(spalte(TCsvFeld::Buchungstag).value_or(0)),
                 QStringLiteral("Die Daten der Datei nennen kein Jahr, und die Datei nennt keinen Zeitraum."),
                 {}});
    }

    // --- Head and foot lines ---

    std::optional<Currency> betragIn(const QStringList &zellen, qsizetype ab) const
    {
        for (qsizetype i = ab; i < zellen.size(); ++i) {
            Currency wert;
            if (!LeseCsvBetrag(zellen.at(i), m_analyse.Zuordnung.Dezimalzeichen, wert))
                continue;
            const QString kennung = CsvKopfNorm(zellen.value(i + 1));
            if (kennung == u"s" || kennung == u"soll")
                wert = -wert.abs();
            return wert;
        }
        return std::nullopt;
    }

    void kopfangaben(Satz z, bool vorTabelle)
    {
        const QStringList zellen = z.Zellen();
        for (qsizetype i = 0; i < zellen.size(); ++i) {
            const QString norm = CsvKopfNorm(zellen.at(i));
            const QString naechste = zellen.value(i + 1).trimmed();
            if (vorTabelle && m_kopf.konto.isEmpty()) {
                if (siehtAusWieIban(zellen.at(i).trimmed()))
                    m_kopf.konto = zellen.at(i).trimmed().remove(u' ');
                else if ((norm == u"iban" || norm == u"kontonummer" || norm == u"konto") && !naechste.isEmpty())
                    m_kopf.konto = siehtAusWieIban(naechste) ? QString(naechste).remove(u' ')
                                                             : naechste.section(u' ', 0, 0);
            }
            qsizetype pos = 0;
            if (norm.startsWith(u"zeitraum")) {
                const QString ganz = zellen.join(u' ');
                if (const std::optional<TDateTime> von = datumIn(ganz, pos)) {
                    m_kopf.von = *von;
                    m_kopf.bis = datumIn(ganz, pos).value_or(m_kopf.bis);
                }
            } else if (norm == u"von" || norm == u"umsaetze ab" || norm == u"startdatum") {
                m_kopf.von = datumIn(naechste, pos).value_or(m_kopf.von);
            } else if (norm == u"bis" || norm == u"enddatum") {
                m_kopf.bis = datumIn(naechste, pos).value_or(m_kopf.bis);
            }
            const Saldoart art = vorTabelle && norm == u"saldo" ? Saldoart::Schluss : saldoart(norm);
            if (art == Saldoart::Anfang && !m_kopf.anfang) {
                m_kopf.anfang = betragIn(zellen, i + 1);
            } else if (art == Saldoart::Schluss && !m_kopf.schluss) {
                m_kopf.schluss = betragIn(zellen, i + 1);
                pos = 0;
                std::optional<TDateTime> datum = datumIn(zellen.at(i), pos);
                for (qsizetype k = i + 1; !datum && k < zellen.size() && k <= i + 2; ++k) {
                    pos = 0;
                    if (!zellen.at(k).contains(u','))
                        datum = datumIn(zellen.at(k), pos);
                }
                m_kopf.schlussDatum = datum.value_or(0);
            }
        }
    }

    // --- Items ---

    [[noreturn]] void fehler(Satz z, size_t spalte, const QString &text) const
    {
        throw EBankCsvError(QStringLiteral("Zeile %1, Spalte %2: %3").arg(z.Zeile()).arg(spaltenName(spalte), text));
    }

    std::optional<TDateTime> datum(Satz z, TCsvFeld feld) const
    {
        const std::optional<size_t> s = spalte(feld);
        const QStringView text = zelle(z, s);
        if (text.isEmpty())
            return std::nullopt;
        TDateTime d;
        if (m_datum == TCsvDatum::TM) {
            // The year of the period's end, unless that puts the day after it (or, with only a
            // start, the year of the start unless that puts the day before it).
            int jahr = QDateFromDateTime(m_kopf.bis != 0 ? m_kopf.bis : m_kopf.von).year();
            if (LeseCsvDatum(text, m_datum, jahr, d)) {
                if (m_kopf.bis != 0 ? d > m_kopf.bis : d < m_kopf.von)
                    jahr += m_kopf.bis != 0 ? -1 : 1;
                if (LeseCsvDatum(text, m_datum, jahr, d))
                    return d;
            }
        } else if (LeseCsvDatum(text, m_datum, 0, d)) {
            return d;
        }
        fehler(z, *s, QStringLiteral("'%1' ist kein gültiges Datum").arg(KurzZitat(text)));
    }

    std::optional<Currency> betrag(Satz z, std::optional<size_t> s) const
    {
        const QStringView text = zelle(z, s);
        if (text.isEmpty())
            return std::nullopt;
        Currency wert;
        if (!LeseCsvBetrag(text, m_analyse.Zuordnung.Dezimalzeichen, wert))
            fehler(z, *s, QStringLiteral("'%1' ist kein gültiger Betrag").arg(KurzZitat(text)));
        return wert;
    }

    Currency betrag(Satz z) const
    {
        if (const std::optional<size_t> s = spalte(TCsvFeld::Betrag)) {
            const std::optional<Currency> wert = betrag(z, s);
            if (!wert)
                fehler(z, *s, QStringLiteral("Der Betrag fehlt."));
            const std::optional<size_t> kennung = spalte(TCsvFeld::SollHabenKennzeichen);
            const QString mark = CsvKopfNorm(zelle(z, kennung));
            if (mark.isEmpty())
                return *wert;
            if (mark == u"s" || mark == u"soll" || mark == u"d" || mark == u"debit" || mark == u"-")
                return -wert->abs();
            if (mark == u"h" || mark == u"haben" || mark == u"c" || mark == u"credit" || mark == u"+")
                return wert->abs();
            fehler(z, *kennung,
                   QStringLiteral("'%1' ist kein gültiges Soll/Haben-Kennzeichen").arg(KurzZitat(zelle(z, kennung))));
        }
        const std::optional<size_t> sollSpalte = spalte(TCsvFeld::Soll);
        const std::optional<size_t> habenSpalte = spalte(TCsvFeld::Haben);
        const std::optional<Currency> soll = betrag(z, sollSpalte);
        const std::optional<Currency> haben = betrag(z, habenSpalte);
        const bool mitSoll = soll && *soll != Currency();
        const bool mitHaben = haben && *haben != Currency();
        if (mitSoll && mitHaben)
            fehler(z, *habenSpalte, QStringLiteral("Soll und Haben sind beide angegeben."));
        if (!soll && !haben)
            fehler(z, sollSpalte.value_or(habenSpalte.value_or(0)), QStringLiteral("Der Betrag fehlt."));
        return mitSoll ? -soll->abs() : haben.value_or(Currency()).abs();
    }

    QString text(Satz z, TCsvFeld feld) const
    {
        const std::vector<size_t> &s = spalten(feld);
        if (s.size() == 1)
            return zelle(z, s.front()).toString();
        QStringList teile;
        for (size_t s : spalten(feld)) {
            const QStringView t = zelle(z, s);
            if (!t.isEmpty())
                teile << t.toString();
        }
        return teile.join(u' ');
    }

    Posten postenAus(Satz z) const
    {
        Posten p;
        TUmsatzDaten d;
        const std::optional<TDateTime> buchung = datum(z, TCsvFeld::Buchungstag);
        const std::optional<TDateTime> valuta = datum(z, TCsvFeld::Valuta);
        if (!buchung && !valuta)
            fehler(z, spalte(TCsvFeld::Buchungstag).value_or(spalte(TCsvFeld::Valuta).value_or(0)),
                   QStringLiteral("Das Datum fehlt."));
        d.Buchungsdatum = buchung.value_or(valuta.value_or(0));
        d.Valuta = valuta.value_or(d.Buchungsdatum);
        d.Betrag = betrag(z);
        d.Kennung = d.Betrag < Currency() ? kMinus : kPlus;
        d.Waehrung = text(z, TCsvFeld::Waehrung).toUpper();
        p.saldo = betrag(z, spalte(TCsvFeld::Saldo));

        TSepaFelder &s = d.Sepa;
        s.Verwendungszweck = text(z, TCsvFeld::Verwendungszweck);
        if (s.Verwendungszweck.contains(u"SVWZ+") || s.Verwendungszweck.contains(u"EREF+")) {
            const QString zweck = s.Verwendungszweck;
            SepaSchluesselLesen(zweck, s);
        }
        if (const std::optional<Currency> gebuehr = betrag(z, spalte(TCsvFeld::Gebuehr));
            gebuehr && *gebuehr != Currency())
            s.Verwendungszweck =
                (s.Verwendungszweck + QStringLiteral(" Gebühr %1").arg(gebuehr->toPlainString(u','))).trimmed();
        s.Name = text(z, TCsvFeld::Name);
        if (s.Name.isEmpty()) {
            const bool eingang = d.Kennung == kPlus;
            s.Name = text(z, eingang ? TCsvFeld::Zahlungspflichtiger : TCsvFeld::Zahlungsempfaenger);
            if (s.Name.isEmpty())
                s.Name = text(z, eingang ? TCsvFeld::Zahlungsempfaenger : TCsvFeld::Zahlungspflichtiger);
        }
        for (const auto &[feld, ziel] : {std::pair{TCsvFeld::IBAN, &s.IBAN}, std::pair{TCsvFeld::BIC, &s.BIC},
                                         std::pair{TCsvFeld::GlaeubigerId, &s.GlaeubigerId},
                                         std::pair{TCsvFeld::Mandatsreferenz, &s.Mandatsreferenz},
                                         std::pair{TCsvFeld::Kundenreferenz, &s.EndToEndReferenz}}) {
            const QString wert = text(z, feld);
            if (!wert.isEmpty())
                *ziel = wert;
        }
        if (s.EndToEndReferenz == u"NOTPROVIDED")
            s.EndToEndReferenz.clear();
        d.Referenz = s.EndToEndReferenz;
        d.SenderEmpfaengerName = s.Name;
        d.AbweichenderEmpfaenger = d.Kennung == kPlus ? s.AbweichenderAuftraggeber : s.AbweichenderEmpfaenger;
        const QString buchungstext = text(z, TCsvFeld::Buchungstext);
        for (const auto &[nummer, wert] :
             {std::pair{u"00", buchungstext}, std::pair{u"20", s.Verwendungszweck}, std::pair{u"32", s.Name}}) {
            if (!wert.isEmpty())
                d.Buchungstext << QString::fromUtf16(nummer) + wert;
        }
        if (m_kopf.konto.isEmpty() && !m_auftragskonto) {
            const QString konto = text(z, TCsvFeld::Auftragskonto).remove(u'\'').remove(u' ');
            if (!konto.isEmpty())
                m_auftragskonto = konto;
        }
        p.umsatz = std::make_unique<TUmsatz>(std::move(d));
        return p;
    }

    void baue(std::vector<Posten> &posten, TSwiftMT940File &auszug, TCsvErgebnis &ergebnis) const
    {
        // Most banks list the newest item first; the statement runs forward in time.
        if (!posten.empty() && posten.front().umsatz->Buchungsdatum() > posten.back().umsatz->Buchungsdatum())
            std::reverse(posten.begin(), posten.end());
        const auto frueher = [](const Posten &a, const Posten &b) {
            return a.umsatz->Buchungsdatum() < b.umsatz->Buchungsdatum();
        };
        if (!std::is_sorted(posten.begin(), posten.end(), frueher))
            std::stable_sort(posten.begin(), posten.end(), frueher);

        std::map<QString, qsizetype> waehrungen;
        for (const Posten &p : posten) {
            if (const QString code = p.umsatz->Waehrung(); !code.isEmpty())
                ++waehrungen[code];
        }
        QString waehrung = QStringLiteral("EUR");
        qsizetype haeufigste = 0;
        for (const auto &[code, anzahl] : waehrungen) {
            if (anzahl > haeufigste) {
                haeufigste = anzahl;
                waehrung = code;
            }
        }
        const auto inWaehrung = [&](const Posten &p) {
            const QString code = p.umsatz->Waehrung();
            return code.isEmpty() || code == waehrung;
        };

        std::optional<Currency> anfang = m_kopf.anfang, schluss = m_kopf.schluss;
        TDateTime schlussDatum = m_kopf.schlussDatum;
        const auto erster = std::find_if(posten.begin(), posten.end(),
                                         [&](const Posten &p) { return p.saldo && inWaehrung(p); });
        if (erster != posten.end()) {
            Currency summe;
            for (auto it = posten.begin(); it <= erster; ++it)
                summe += inWaehrung(*it) ? it->umsatz->Betrag() : Currency();
            anfang = *erster->saldo - summe;
            const auto letzter = std::find_if(posten.rbegin(), posten.rend(),
                                              [&](const Posten &p) { return p.saldo && inWaehrung(p); });
            Currency danach;
            for (auto it = posten.rbegin(); it != letzter; ++it)
                danach += inWaehrung(*it) ? it->umsatz->Betrag() : Currency();
            schluss = *letzter->saldo + danach;
            schlussDatum = 0;
        } else if (schluss && !anfang) {
            Currency summe;
            for (const Posten &p : posten)
                summe += inWaehrung(p) ? p.umsatz->Betrag() : Currency();
            anfang = *schluss - summe;
        }

        ergebnis.Von = m_kopf.von != 0 ? m_kopf.von : (posten.empty() ? 0 : posten.front().umsatz->Buchungsdatum());
        ergebnis.Bis = m_kopf.bis != 0 ? m_kopf.bis : (posten.empty() ? 0 : posten.back().umsatz->Buchungsdatum());
        if (schlussDatum == 0)
            schlussDatum = ergebnis.Bis;

        // Nothing below can fail: the statement changes only now.
        auszug.Clear();
        const QString konto = m_kopf.konto.isEmpty() ? m_auftragskonto.value_or(QString()) : m_kopf.konto;
        if (!konto.isEmpty())
            auszug.AddLine(TSwift940Line(QStringLiteral("25"), siehtAusWieIban(konto) ? konto : u'/' + konto));
        const auto saldo = [&](Currency wert, TDateTime datum) {
            return std::make_unique<TSaldo>(wert < Currency() ? kMinus : kPlus, datum, waehrung, wert);
        };
        if (anfang)
            auszug.AddAnfangsSaldo(saldo(*anfang, ergebnis.Von));
        if (schluss)
            auszug.AddSchlussSaldo(saldo(*schluss, schlussDatum));
        std::vector<std::optional<Currency>> bankSalden;
        bankSalden.reserve(posten.size());
        for (Posten &p : posten) {
            bankSalden.push_back(p.saldo);
            auszug.AddUmsatz(std::move(p.umsatz));
        }
        auszug.CalculateUmsatzSaldos();
        for (size_t i = 0; i < bankSalden.size(); ++i) {
            if (bankSalden[i])
                auszug.Umsatzliste()[i]->SetSaldo(*bankSalden[i]);
        }
    }

    const TCsvZuordnung *m_vorgabe;
    const TCsvGrenzen &m_grenzen;
    TCsvAnalyse m_analyse;
    TCsvTabelle m_zeilen;
    size_t m_kopfIndex = KeineKopfzeile;
    size_t m_datenAb = 0;
    std::vector<size_t> m_kopfZeilen;                  // lines before the table and balance lines after it
    std::vector<TCsvFeld> m_felder;                    // per column
    std::map<TCsvFeld, std::vector<size_t>> m_spalten; // the columns of each field
    std::vector<Zeilenart> m_arten;                    // per record from m_datenAb
    TCsvDatum m_datum = TCsvDatum::TMJ;
    Kopfangaben m_kopf;
    mutable std::optional<QString> m_auftragskonto;
};

} // namespace

EBankCsvUnklar::EBankCsvUnklar(std::vector<TCsvUnklarheit> AUnklarheiten)
    : EBankCsvError(ersteMeldung(AUnklarheiten)), FUnklarheiten(std::move(AUnklarheiten))
{
}

TCsvAnalyse AnalysiereBankCsv(QByteArrayView ABytes, const TCsvZuordnung *AVorgabe, qsizetype AVorschauZeilen)
{
    return Leser(ABytes, AVorgabe, TCsvGrenzen()).analyse(AVorschauZeilen);
}

TCsvErgebnis LeseBankCsv(QByteArrayView ABytes, TSwiftMT940File &AAuszug, const TCsvZuordnung *AVorgabe,
                         const TCsvGrenzen &AGrenzen)
{
    return Leser(ABytes, AVorgabe, AGrenzen).lese(AAuszug);
}

QByteArray LiesBankCsvDatei(const QString &ADateiName, const TCsvGrenzen &AGrenzen)
{
    QFile datei(ADateiName);
    if (!datei.open(QIODevice::ReadOnly))
        throw EVuskError(QStringLiteral("Die Datei %1 kann nicht geöffnet werden.").arg(ADateiName));
    if (datei.size() > AGrenzen.maxBytes)
        throw EBankCsvError(QStringLiteral("Die CSV-Datei ist größer als %1 MB.").arg(AGrenzen.maxBytes >> 20));
    return datei.readAll();
}

TCsvErgebnis LeseBankCsvDatei(const QString &ADateiName, TSwiftMT940File &AAuszug, const TCsvZuordnung *AVorgabe)
{
    const TCsvGrenzen grenzen;
    return LeseBankCsv(LiesBankCsvDatei(ADateiName, grenzen), AAuszug, AVorgabe, grenzen);
}

bool SiehtAusWieBankCsv(QByteArrayView AAnfang)
{
    static const QRegularExpression tag(QStringLiteral("(^|[\\r\\n])\\s*(:\\d\\d[A-Z]?:|\\{1:)"));
    const QString text = DekodiereCsv(AAnfang, TCsvKodierung::Automatisch);
    if (tag.match(text).hasMatch())
        return false;
    const QChar trenner = FindeCsvTrenner(text);
    if (trenner.isNull())
        return false;
    TCsvGrenzen grenzen;
    qsizetype mehrspaltig = 0;
    try {
        const TCsvTabelle tabelle = ZerlegeCsv(text, trenner, grenzen);
        for (size_t i = 0; i < tabelle.size(); ++i)
            mehrspaltig += tabelle[i].Spalten() > 1;
    } catch (const EBankCsvError &) {
        // The sample may end inside a quoted cell.
        return true;
    }
    return mehrspaltig >= 2;
}
