#include "BankCsvZuordnungU.h"

#include "core/VuskError.h"

#include <QSettings>

#include <algorithm>

const std::vector<TCsvFeldInfo> &CsvFelder()
{
    static const std::vector<TCsvFeldInfo> felder = {
        {TCsvFeld::Buchungstag, QStringLiteral("Buchungstag"), QStringLiteral("Buchungstag"), true},
        {TCsvFeld::Valuta, QStringLiteral("Valuta"), QStringLiteral("Valuta"), true},
        {TCsvFeld::Betrag, QStringLiteral("Betrag"), QStringLiteral("Betrag"), true},
        {TCsvFeld::Soll, QStringLiteral("Soll"), QStringLiteral("Soll"), true},
        {TCsvFeld::Haben, QStringLiteral("Haben"), QStringLiteral("Haben"), true},
        {TCsvFeld::SollHabenKennzeichen, QStringLiteral("SollHaben"), QStringLiteral("Soll/Haben-Kennzeichen"), true},
        {TCsvFeld::Name, QStringLiteral("Name"), QStringLiteral("Empfänger/Auftraggeber"), true},
        {TCsvFeld::Verwendungszweck, QStringLiteral("Verwendungszweck"), QStringLiteral("Verwendungszweck"), true},
        {TCsvFeld::IBAN, QStringLiteral("IBAN"), QStringLiteral("IBAN"), true},
        {TCsvFeld::BIC, QStringLiteral("BIC"), QStringLiteral("BIC"), true},
        {TCsvFeld::Buchungstext, QStringLiteral("Buchungstext"), QStringLiteral("Buchungstext"), true},
        {TCsvFeld::Waehrung, QStringLiteral("Waehrung"), QStringLiteral("Währung"), true},
        {TCsvFeld::Saldo, QStringLiteral("Saldo"), QStringLiteral("Saldo"), true},
        {TCsvFeld::GlaeubigerId, QStringLiteral("GlaeubigerId"), QStringLiteral("Gläubiger-ID"), true},
        {TCsvFeld::Mandatsreferenz, QStringLiteral("Mandatsreferenz"), QStringLiteral("Mandatsreferenz"), true},
        {TCsvFeld::Kundenreferenz, QStringLiteral("Kundenreferenz"), QStringLiteral("Kundenreferenz"), true},
        {TCsvFeld::Ignorieren, QStringLiteral("Ignorieren"), QStringLiteral("ignorieren"), true},
        {TCsvFeld::Zahlungspflichtiger, QStringLiteral("Zahlungspflichtiger"), QStringLiteral("Zahlungspflichtiger"),
         false},
        {TCsvFeld::Zahlungsempfaenger, QStringLiteral("Zahlungsempfaenger"), QStringLiteral("Zahlungsempfänger"),
         false},
        {TCsvFeld::Gebuehr, QStringLiteral("Gebuehr"), QStringLiteral("Gebühr"), false},
        {TCsvFeld::Status, QStringLiteral("Status"), QStringLiteral("Status"), false},
        {TCsvFeld::Auftragskonto, QStringLiteral("Auftragskonto"), QStringLiteral("Auftragskonto"), false},
    };
    return felder;
}

const TCsvFeldInfo &CsvFeldInfo(TCsvFeld AFeld)
{
    const auto &felder = CsvFelder();
    return *std::find_if(felder.begin(), felder.end(), [&](const TCsvFeldInfo &f) { return f.Feld == AFeld; });
}

std::optional<TCsvFeld> CsvFeldAusSchluessel(QStringView ASchluessel)
{
    for (const TCsvFeldInfo &f : CsvFelder()) {
        if (f.Schluessel == ASchluessel)
            return f.Feld;
    }
    return std::nullopt;
}

const QStringList &CsvDatumsformen()
{
    static const QStringList formen = {QStringLiteral("dd.MM.yyyy"), QStringLiteral("dd.MM.yy"),
                                       QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM."),
                                       QStringLiteral("dd/MM/yyyy"), QStringLiteral("MM/dd/yyyy")};
    return formen;
}

QString CsvKopfNorm(QStringView AKopf)
{
    QString result;
    result.reserve(AKopf.size());
    for (const QChar c : AKopf) {
        switch (c.unicode()) {
        case u'ä':
        case u'Ä': result += QStringLiteral("ae"); break;
        case u'ö':
        case u'Ö': result += QStringLiteral("oe"); break;
        case u'ü':
        case u'Ü': result += QStringLiteral("ue"); break;
        case u'ß': result += QStringLiteral("ss"); break;
        case u'\uFEFF':
        case u'"': break;
        default: result += c.isSpace() ? QChar(u' ') : c.toLower();
        }
    }
    result = result.simplified();
    if (result.endsWith(u':'))
        result.chop(1);
    return result.trimmed();
}

namespace {

// The position of the first cell not yet taken whose header is the given one, or -1.
qsizetype freieSpalte(const QStringList &normKopf, std::vector<bool> &vergeben, const QString &kopf)
{
    for (qsizetype i = 0; i < normKopf.size(); ++i) {
        if (!vergeben[size_t(i)] && normKopf.at(i) == kopf) {
            vergeben[size_t(i)] = true;
            return i;
        }
    }
    return -1;
}

} // namespace

int CsvKopfTreffer(const TCsvZuordnung &AZuordnung, const QStringList &AKopfzeile)
{
    if (AZuordnung.OhneKopfzeile() || AZuordnung.Spalten.empty())
        return -1;
    QStringList norm;
    norm.reserve(AKopfzeile.size());
    for (const QString &zelle : AKopfzeile)
        norm << CsvKopfNorm(zelle);
    if (!AZuordnung.Vorlage) {
        // Trailing empty cells of a separator at the end of each line do not count.
        while (!norm.isEmpty() && norm.last().isEmpty() && norm.size() > qsizetype(AZuordnung.Spalten.size()))
            norm.removeLast();
        if (norm.size() != qsizetype(AZuordnung.Spalten.size()))
            return -1;
    }
    std::vector<bool> vergeben(size_t(norm.size()), false);
    int treffer = 0;
    for (const TCsvSpalte &s : AZuordnung.Spalten) {
        if (freieSpalte(norm, vergeben, CsvKopfNorm(s.Kopf)) >= 0)
            ++treffer;
        else if (s.Pflicht)
            return -1;
    }
    return treffer;
}

// --- Saved mappings ---

namespace {

const QString Gruppe = QStringLiteral("CsvZuordnungen");

QSettings einstellungen()
{
    return QSettings(QStringLiteral("Quendrix"), QStringLiteral("Vusk"));
}

QString kodierungText(TCsvKodierung k)
{
    switch (k) {
    case TCsvKodierung::Utf8: return QStringLiteral("UTF-8");
    case TCsvKodierung::Windows1252: return QStringLiteral("Windows-1252");
    default: return QString();
    }
}

TCsvKodierung kodierungAusText(const QString &text)
{
    if (text == u"UTF-8")
        return TCsvKodierung::Utf8;
    if (text == u"Windows-1252")
        return TCsvKodierung::Windows1252;
    return TCsvKodierung::Automatisch;
}

QChar zeichen(const QString &text)
{
    return text.size() == 1 ? text.front() : QChar();
}

void schreibe(QSettings &s, const TCsvZuordnung &z)
{
    s.setValue(QStringLiteral("Name"), z.Name);
    s.setValue(QStringLiteral("Trenner"), z.Trenner.isNull() ? QString() : QString(z.Trenner));
    s.setValue(QStringLiteral("Kodierung"), kodierungText(z.Kodierung));
    s.setValue(QStringLiteral("ErsteDatenzeile"), z.ErsteDatenzeile);
    s.setValue(QStringLiteral("Datumsform"), z.Datumsform);
    s.setValue(QStringLiteral("Dezimalzeichen"), z.Dezimalzeichen.isNull() ? QString() : QString(z.Dezimalzeichen));
    QStringList koepfe, felder;
    for (const TCsvSpalte &spalte : z.Spalten) {
        koepfe << spalte.Kopf;
        felder << CsvFeldInfo(spalte.Feld).Schluessel;
    }
    s.setValue(QStringLiteral("Kopfzeile"), koepfe);
    s.setValue(QStringLiteral("Felder"), felder);
}

std::optional<TCsvZuordnung> lies(const QSettings &s)
{
    TCsvZuordnung z;
    z.Name = s.value(QStringLiteral("Name")).toString();
    z.Trenner = zeichen(s.value(QStringLiteral("Trenner")).toString());
    z.Kodierung = kodierungAusText(s.value(QStringLiteral("Kodierung")).toString());
    z.ErsteDatenzeile = std::max(0, s.value(QStringLiteral("ErsteDatenzeile")).toInt());
    z.Datumsform = s.value(QStringLiteral("Datumsform")).toString();
    if (!z.Datumsform.isEmpty() && !CsvDatumsformen().contains(z.Datumsform))
        z.Datumsform.clear();
    z.Dezimalzeichen = zeichen(s.value(QStringLiteral("Dezimalzeichen")).toString());
    const QStringList koepfe = s.value(QStringLiteral("Kopfzeile")).toStringList();
    const QStringList felder = s.value(QStringLiteral("Felder")).toStringList();
    if (z.Name.isEmpty() || koepfe.size() != felder.size())
        return std::nullopt;
    for (qsizetype i = 0; i < koepfe.size(); ++i)
        z.Spalten.push_back({koepfe.at(i), CsvFeldAusSchluessel(felder.at(i)).value_or(TCsvFeld::Ignorieren), true});
    return z;
}

void schreibeAlle(std::vector<TCsvZuordnung> liste)
{
    std::sort(liste.begin(), liste.end(),
              [](const TCsvZuordnung &a, const TCsvZuordnung &b) { return a.Name.localeAwareCompare(b.Name) < 0; });
    QSettings s = einstellungen();
    s.remove(Gruppe);
    s.beginWriteArray(Gruppe, int(liste.size()));
    for (int i = 0; i < int(liste.size()); ++i) {
        s.setArrayIndex(i);
        schreibe(s, liste[size_t(i)]);
    }
    s.endArray();
}

} // namespace

std::vector<TCsvZuordnung> GespeicherteCsvZuordnungen()
{
    QSettings s = einstellungen();
    std::vector<TCsvZuordnung> result;
    const int anzahl = s.beginReadArray(Gruppe);
    for (int i = 0; i < anzahl; ++i) {
        s.setArrayIndex(i);
        if (std::optional<TCsvZuordnung> z = lies(s))
            result.push_back(std::move(*z));
    }
    s.endArray();
    return result;
}

void SpeichereCsvZuordnung(const TCsvZuordnung &AZuordnung)
{
    const QString name = AZuordnung.Name.trimmed();
    if (name.isEmpty())
        throw EVuskError(QStringLiteral("Die Zuordnung braucht einen Namen."));
    for (const TCsvZuordnung &v : CsvVorlagen()) {
        if (v.Name.compare(name, Qt::CaseInsensitive) == 0)
            throw EVuskError(QStringLiteral("Der Name „%1“ gehört einer Vorlage.").arg(name));
    }
    std::vector<TCsvZuordnung> liste = GespeicherteCsvZuordnungen();
    std::erase_if(liste, [&](const TCsvZuordnung &z) { return z.Name == name; });
    TCsvZuordnung neu = AZuordnung;
    neu.Name = name;
    neu.Vorlage = false;
    liste.push_back(std::move(neu));
    schreibeAlle(std::move(liste));
}

void LoescheCsvZuordnung(const QString &AName)
{
    std::vector<TCsvZuordnung> liste = GespeicherteCsvZuordnungen();
    std::erase_if(liste, [&](const TCsvZuordnung &z) { return z.Name == AName; });
    schreibeAlle(std::move(liste));
}

std::vector<TCsvZuordnung> AlleCsvZuordnungen()
{
    std::vector<TCsvZuordnung> result = GespeicherteCsvZuordnungen();
    result.insert(result.end(), CsvVorlagen().begin(), CsvVorlagen().end());
    return result;
}

std::optional<TCsvZuordnung> CsvZuordnungNamens(const QString &AName)
{
    for (TCsvZuordnung &z : AlleCsvZuordnungen()) {
        if (z.Name.compare(AName, Qt::CaseInsensitive) == 0)
            return std::move(z);
    }
    return std::nullopt;
}
