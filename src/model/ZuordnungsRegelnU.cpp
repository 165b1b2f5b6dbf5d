#include "ZuordnungsRegelnU.h"

#include "KontoU.h"
#include "core/FormatSettings.h"

#include <QStringList>

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>

namespace {

constexpr qsizetype MusterGrenze = 500;

struct Name
{
    int wert;
    const char16_t *name;
};

constexpr Name FeldNamen[] = {
    {int(TRegelFeld::Empfaenger), u"Empfaenger"},
    {int(TRegelFeld::Verwendungszweck), u"Verwendungszweck"},
    {int(TRegelFeld::IBAN), u"IBAN"},
    {int(TRegelFeld::Buchungstext), u"Buchungstext"},
    {int(TRegelFeld::Betrag), u"Betrag"},
};

constexpr Name VergleichNamen[] = {
    {int(TRegelVergleich::Enthaelt), u"enthaelt"},
    {int(TRegelVergleich::Gleich), u"gleich"},
    {int(TRegelVergleich::Muster), u"muster"},
    {int(TRegelVergleich::Bereich), u"bereich"},
};

template<size_t N>
QString nameVon(const Name (&namen)[N], int wert)
{
    for (const Name &n : namen) {
        if (n.wert == wert)
            return QString::fromUtf16(n.name);
    }
    return QString();
}

template<size_t N>
bool wertVon(const Name (&namen)[N], const QString &name, int &wert)
{
    for (const Name &n : namen) {
        if (name == QStringView(n.name)) {
            wert = n.wert;
            return true;
        }
    }
    return false;
}

// A repetition quantifier at p[i] ("*", "+", "{n,}" or "{n,m}" with m > 1); `laenge` gets the
// length of the quantifier, 0 when there is none. "?" and "{n}" / "{0,1}" count as quantifiers
// that do not repeat.
bool quantifier(QStringView p, qsizetype i, qsizetype &laenge, bool &wiederholt)
{
    laenge = 0;
    const QChar c = p[i];
    if (c == u'*' || c == u'+' || c == u'?') {
        laenge = 1;
        wiederholt = c != u'?';
        return true;
    }
    if (c != u'{')
        return false;
    const qsizetype ende = p.indexOf(u'}', i);
    if (ende < 0)
        return false;
    const QStringView innen = p.sliced(i + 1, ende - i - 1);
    const qsizetype komma = innen.indexOf(u',');
    bool ok = true;
    const int min = (komma < 0 ? innen : innen.left(komma)).toInt(&ok);
    if (!ok)
        return false;
    int max = min;
    if (komma >= 0) {
        const QStringView rest = innen.sliced(komma + 1);
        max = rest.isEmpty() ? INT_MAX : rest.toInt(&ok);
        if (!ok)
            return false;
    }
    laenge = ende - i + 1;
    wiederholt = max > 1;
    return true;
}

// Patterns whose matching time can grow exponentially with the text are refused: a repeated
// group that itself holds a quantifier or an alternative, as in "(a+)+" or "(a|a)*", and
// back references. Together with the cut texts this keeps every match short.
QString gefaehrlichesMuster(QStringView p)
{
    const QString langsam = QStringLiteral(
        "Der reguläre Ausdruck wiederholt eine Gruppe, die selbst eine Wiederholung oder Alternative enthält; "
        "solche Ausdrücke können sehr lange rechnen.");
    std::vector<bool> stapel{false}; // per open group: holds a quantifier or an alternative
    bool atom = false;               // a quantifier may follow
    bool nachQuantifier = false;     // a "?" or "+" now makes the quantifier lazy or possessive
    bool gruppe = false;             // the last atom was a group ...
    bool gruppeInnen = false;        // ... holding a quantifier or an alternative
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (nachQuantifier && (c == u'?' || c == u'+')) {
            nachQuantifier = false;
            continue;
        }
        qsizetype laenge = 0;
        bool wiederholt = false;
        if (atom && quantifier(p, i, laenge, wiederholt)) {
            if (wiederholt && gruppe && gruppeInnen)
                return langsam;
            stapel.back() = true;
            i += laenge - 1;
            atom = gruppe = false;
            nachQuantifier = true;
            continue;
        }
        nachQuantifier = false;
        gruppe = false;
        if (c == u'\\') {
            if (i + 1 < p.size()) {
                const QChar n = p[i + 1];
                if ((n >= u'1' && n <= u'9') || n == u'g' || n == u'k')
                    return QStringLiteral("Rückverweise sind in Zuordnungsregeln nicht erlaubt.");
                ++i;
            }
            atom = true;
        } else if (c == u'[') {
            qsizetype j = i + 1;
            if (j < p.size() && p[j] == u'^')
                ++j;
            if (j < p.size() && p[j] == u']')
                ++j;
            while (j < p.size() && p[j] != u']')
                j += p[j] == u'\\' ? 2 : 1;
            i = j;
            atom = true;
        } else if (c == u'(') {
            stapel.push_back(false);
            if (i + 1 < p.size() && p[i + 1] == u'?')
                ++i;
            atom = false;
        } else if (c == u')') {
            if (stapel.size() < 2)
                return QString(); // unbalanced: the compiler names the fault
            gruppeInnen = stapel.back();
            stapel.pop_back();
            stapel.back() = stapel.back() || gruppeInnen;
            gruppe = atom = true;
        } else if (c == u'|') {
            stapel.back() = true;
            atom = false;
        } else {
            atom = true;
        }
    }
    return QString();
}

QString ohneLeerzeichen(QString text)
{
    text.remove(u' ');
    return text.toUpper();
}

QStringView feldText(const TRegelPosten &APosten, TRegelFeld AFeld)
{
    switch (AFeld) {
    case TRegelFeld::Empfaenger: return APosten.Empfaenger;
    case TRegelFeld::Verwendungszweck: return APosten.Verwendungszweck;
    case TRegelFeld::IBAN: return APosten.IBAN;
    case TRegelFeld::Buchungstext: return APosten.Buchungstext;
    case TRegelFeld::Betrag: break;
    }
    return {};
}

} // namespace

QString RegelFeldName(TRegelFeld AFeld)
{
    return nameVon(FeldNamen, int(AFeld));
}

QString RegelVergleichName(TRegelVergleich AVergleich)
{
    return nameVon(VergleichNamen, int(AVergleich));
}

bool RegelFeldAusName(const QString &AName, TRegelFeld &AFeld)
{
    int wert = 0;
    if (!wertVon(FeldNamen, AName, wert))
        return false;
    AFeld = TRegelFeld(wert);
    return true;
}

bool RegelVergleichAusName(const QString &AName, TRegelVergleich &AVergleich)
{
    int wert = 0;
    if (!wertVon(VergleichNamen, AName, wert))
        return false;
    AVergleich = TRegelVergleich(wert);
    return true;
}

QString PruefeRegel(const TZuordnungsRegel &ARegel, const TKontos *AKontos)
{
    const bool betrag = ARegel.Feld == TRegelFeld::Betrag;
    const bool bereich = ARegel.Vergleich == TRegelVergleich::Bereich;
    if (betrag != bereich)
        return betrag ? QStringLiteral("Ein Betrag wird mit einem Bereich verglichen.")
                      : QStringLiteral("Einen Bereich gibt es nur für den Betrag.");
    if (bereich && ARegel.Von > ARegel.Bis)
        return QStringLiteral("Der Bereich beginnt nach seinem Ende.");
    if (!bereich && ARegel.Text.trimmed().isEmpty())
        return QStringLiteral("Die Regel braucht einen Text, mit dem sie vergleicht.");
    if (ARegel.Vergleich == TRegelVergleich::Muster) {
        if (ARegel.Text.size() > MusterGrenze)
            return QStringLiteral("Der reguläre Ausdruck ist länger als %1 Zeichen.").arg(MusterGrenze);
        const QRegularExpression muster(ARegel.Text);
        if (!muster.isValid())
            return QStringLiteral("Der reguläre Ausdruck ist ungültig: %1 (Stelle %2).")
                .arg(muster.errorString())
                .arg(muster.patternErrorOffset() + 1);
        const QString grund = gefaehrlichesMuster(ARegel.Text);
        if (!grund.isEmpty())
            return grund;
    }
    if (ARegel.Empfaenger.trimmed().isEmpty() && ARegel.Kategorie.trimmed().isEmpty()
        && ARegel.Gegenkonto.trimmed().isEmpty())
        return QStringLiteral("Die Regel setzt nichts: Empfänger, Kategorie oder Gegenkonto fehlen.");
    if (!ARegel.Unterkategorie.trimmed().isEmpty() && ARegel.Kategorie.trimmed().isEmpty())
        return QStringLiteral("Sie müssen zuerst eine Kategorie angeben!");
    if (AKontos && !ARegel.Gegenkonto.isEmpty()) {
        const TKonto *konto = AKontos->Find(ARegel.Gegenkonto, false);
        if (!konto)
            return QStringLiteral("Das Gegenkonto \"%1\" gibt es nicht.").arg(ARegel.Gegenkonto);
        if (konto->Typ() != ktKonto)
            return QStringLiteral("Das Gegenkonto \"%1\" ist kein Geldkonto.").arg(ARegel.Gegenkonto);
    }
    return QString();
}

QString RegelBedingung(const TZuordnungsRegel &ARegel)
{
    static const char16_t *const Felder[] = {u"Empfänger", u"Verwendungszweck", u"IBAN", u"Buchungstext", u"Betrag"};
    static const char16_t *const Vergleiche[] = {u"enthält", u"ist gleich", u"passt auf", u"liegt zwischen"};
    const TFormatSettings &fs = FormatSettings();
    QString text = QStringLiteral("Wenn %1 %2 ")
                       .arg(QString::fromUtf16(Felder[int(ARegel.Feld)]),
                            QString::fromUtf16(Vergleiche[int(ARegel.Vergleich)]));
    if (ARegel.Vergleich == TRegelVergleich::Bereich)
        return text + FormatCurr(QString::fromLatin1(BetragMuster), ARegel.Von, fs) + QStringLiteral(" und ")
               + FormatCurr(QString::fromLatin1(BetragMuster), ARegel.Bis, fs);
    return text + u'"' + ARegel.Text + u'"';
}

QString RegelWirkung(const TZuordnungsRegel &ARegel)
{
    QStringList setzt;
    if (!ARegel.Empfaenger.isEmpty())
        setzt << QStringLiteral("Empfänger \"%1\"").arg(ARegel.Empfaenger);
    if (!ARegel.Kategorie.isEmpty())
        setzt << QStringLiteral("Kategorie \"%1\"")
                     .arg(ARegel.Unterkategorie.isEmpty() ? ARegel.Kategorie
                                                          : ARegel.Kategorie + u':' + ARegel.Unterkategorie);
    if (!ARegel.Gegenkonto.isEmpty())
        setzt << QStringLiteral("Umbuchung mit \"%1\"").arg(ARegel.Gegenkonto);
    return setzt.join(QStringLiteral(", "));
}

QString RegelBeschreibung(const TZuordnungsRegel &ARegel)
{
    return RegelBedingung(ARegel) + QStringLiteral(": ") + RegelWirkung(ARegel);
}

const TZuordnungsRegel &TZuordnungsRegeln::Items(int index) const
{
    pruefeIndex(index, Count() - 1);
    return m_eintraege[size_t(index)].regel;
}

TZuordnungsRegeln::Eintrag TZuordnungsRegeln::eintrag(const TZuordnungsRegel &ARegel)
{
    Eintrag e{ARegel, {}};
    if (ARegel.Vergleich == TRegelVergleich::Muster)
        e.muster = QRegularExpression(ARegel.Text, QRegularExpression::CaseInsensitiveOption);
    return e;
}

QString TZuordnungsRegeln::Add(const TZuordnungsRegel &ARegel, const TKontos *AKontos)
{
    return Insert(Count(), ARegel, AKontos);
}

QString TZuordnungsRegeln::Insert(int index, const TZuordnungsRegel &ARegel, const TKontos *AKontos)
{
    pruefeIndex(index, Count());
    const QString grund = PruefeRegel(ARegel, AKontos);
    if (!grund.isEmpty())
        return grund;
    m_eintraege.insert(m_eintraege.begin() + index, eintrag(ARegel));
    ItemNotify();
    return QString();
}

QString TZuordnungsRegeln::Replace(int index, const TZuordnungsRegel &ARegel, const TKontos *AKontos)
{
    pruefeIndex(index, Count() - 1);
    const QString grund = PruefeRegel(ARegel, AKontos);
    if (!grund.isEmpty())
        return grund;
    m_eintraege[size_t(index)] = eintrag(ARegel);
    ItemNotify();
    return QString();
}

void TZuordnungsRegeln::Delete(int index)
{
    pruefeIndex(index, Count() - 1);
    m_eintraege.erase(m_eintraege.begin() + index);
    ItemNotify();
}

void TZuordnungsRegeln::Move(int from, int to)
{
    pruefeIndex(from, Count() - 1);
    pruefeIndex(to, Count() - 1);
    if (from == to)
        return;
    Eintrag e = std::move(m_eintraege[size_t(from)]);
    m_eintraege.erase(m_eintraege.begin() + from);
    m_eintraege.insert(m_eintraege.begin() + to, std::move(e));
    ItemNotify();
}

void TZuordnungsRegeln::Clear()
{
    m_eintraege.clear();
    THandlerList::Clear();
}

int TZuordnungsRegeln::Treffer(const TRegelPosten &APosten) const
{
    for (size_t i = 0; i < m_eintraege.size(); ++i) {
        if (trifft(m_eintraege[i], APosten))
            return int(i);
    }
    return -1;
}

bool TZuordnungsRegeln::trifft(const Eintrag &AEintrag, const TRegelPosten &APosten)
{
    const TZuordnungsRegel &r = AEintrag.regel;
    if (r.Vergleich == TRegelVergleich::Bereich)
        return APosten.Betrag >= r.Von && APosten.Betrag <= r.Bis;
    // A payee rule also looks at the party the payment is really for.
    if (r.Feld == TRegelFeld::Empfaenger && !APosten.AbweichenderName.isEmpty()
        && trifftText(AEintrag, APosten.AbweichenderName))
        return true;
    return trifftText(AEintrag, feldText(APosten, r.Feld));
}

bool TZuordnungsRegeln::trifftText(const Eintrag &AEintrag, QStringView AText)
{
    const TZuordnungsRegel &r = AEintrag.regel;
    const QStringView text = AText.left(RegelTextGrenze);
    switch (r.Vergleich) {
    case TRegelVergleich::Enthaelt:
        if (r.Feld == TRegelFeld::IBAN)
            return ohneLeerzeichen(text.toString()).contains(ohneLeerzeichen(r.Text));
        return text.contains(r.Text, Qt::CaseInsensitive);
    case TRegelVergleich::Gleich:
        if (r.Feld == TRegelFeld::IBAN)
            return ohneLeerzeichen(text.toString()) == ohneLeerzeichen(r.Text);
        return text.trimmed().compare(QStringView(r.Text).trimmed(), Qt::CaseInsensitive) == 0;
    case TRegelVergleich::Muster: return AEintrag.muster.match(text).hasMatch();
    case TRegelVergleich::Bereich: break;
    }
    return false;
}

void TZuordnungsRegeln::pruefeIndex(int index, int grenze) const
{
    if (index < 0 || index > grenze)
        throw EListError::indexError(index);
}
