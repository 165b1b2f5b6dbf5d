#include "QifImportU.h"

#include "TextDateiU.h"
#include "core/CodePage.h"
#include "core/Convert.h"
#include "core/FormatSettings.h"
#include "core/VuskError.h"
#include "model/BuchungU.h"
#include "model/KategorienU.h"
#include "model/KontoU.h"
#include "model/ToolsU.h"
#include "model/WaehrungenU.h"
#include "model/WeltZugriff.h"

#include <memory>

namespace {

// A date part: a decimal integer from 0 to 65535, blanks and a sign in front allowed.
int datumsTeil(const QString &text)
{
    const std::optional<int> value = TryStrToInt(text);
    if (!value || *value < 0 || *value > 65535)
        throw EConvertError::invalidInteger(text);
    return *value;
}

class QifReader
{
public:
    explicit QifReader(TKonto &konto) : m_konto(konto), m_welt(*TWeltListen::Current()) {}

    void line(const QString &text)
    {
        if (text.isEmpty())
            return;
        const QChar code = text[0];
        const QString value = text.mid(1);
        switch (code.unicode()) {
        case u'!': typeHeader(value); break;
        case u'D': datum(value); break;
        case u'T': betrag(value); break;
        case u'M': pending().SetVZweck(value); break;
        case u'P':
            if (m_konto.Typ() == ktKonto)
                pending().SetEmpfaenger(value);
            break;
        case u'L': kategorie(value); break;
        case u'^': endOfRecord(); break;
        default: break;
        }
    }

    void finish()
    {
        if (m_pending)
            endOfRecord();
    }

private:
    TBuchung &pending()
    {
        if (!m_pending) {
            if (m_konto.Typ() == ktDepot)
                m_pending = std::make_unique<TDepotBuchung>();
            else
                m_pending = std::make_unique<TKontoBuchung>();
        }
        return *m_pending;
    }

    void endOfRecord()
    {
        pending();
        m_konto.Add(m_pending.get(), m_welt.Waehrungen().Standard(), true);
        m_pending.release();
    }

    void typeHeader(const QString &value)
    {
        if (!value.startsWith(QStringLiteral("Type:")))
            return;
        const TKontoTyp typ = value.mid(value.indexOf(u':') + 1).toUpper() == QStringLiteral("INVST") ? ktDepot : ktKonto;
        if (typ != m_konto.Typ() && !m_konto.EigeneBuchungen().empty())
            throw EVuskError(QStringLiteral("Die Datei beschreibt ein %1, das Konto %2 enthält aber schon Buchungen "
                                            "einer anderen Art.")
                                 .arg(KontoTypName(typ), m_konto.Name()));
        m_konto.SetTyp(typ);
    }

    void datum(const QString &value)
    {
        int tag = 0, monat = 0, jahr = 0;
        const qsizetype slash = value.indexOf(u'/');
        if (slash >= 0) {
            tag = datumsTeil(value.left(slash));
            const QString rest = value.mid(slash + 1);
            const qsizetype second = rest.indexOf(u'/');
            if (second >= 0) {
                monat = datumsTeil(rest.left(second));
                jahr = datumsTeil(rest.mid(second + 1));
            } else {
                const qsizetype apostrophe = rest.indexOf(u'\'');
                monat = datumsTeil(apostrophe >= 0 ? rest.left(apostrophe) : QString());
                jahr = datumsTeil(rest.mid(apostrophe + 1));
            }
        } else {
            QStringList teile;
            TextZerlegen(value, u'.', teile);
            if (teile.size() != 3)
                return;
            if (teile[2].size() == 4) {
                tag = datumsTeil(teile[0]);
                monat = datumsTeil(teile[1]);
            } else {
                monat = datumsTeil(teile[0]);
                tag = datumsTeil(teile[1]);
            }
            jahr = datumsTeil(teile[2]);
        }
        if (tag == 0)
            return;
        if (jahr < 49)
            jahr += 2000;
        else if (jahr < 100)
            jahr += 1900;
        pending().SetDatum(EncodeDate(jahr, monat, tag));
    }

    void betrag(QString value)
    {
        value.remove(u',');
        const QChar decimal = FormatSettings().DecimalSeparator;
        const qsizetype point = value.indexOf(u'.');
        if (point >= 0)
            value[point] = decimal;
        pending().SetBetrag(StrToCurr(value, decimal));
    }

    void kategorie(const QString &value)
    {
        if (value.isEmpty())
            throw EVuskError(QStringLiteral("Die Kategoriezeile \"L\" ist leer."));
        if (value.startsWith(u'[') && value.endsWith(u']') && value.size() >= 2) {
            const QString ziel = value.mid(1, value.size() - 2);
            if (ziel.isEmpty())
                throw EVuskError(QStringLiteral("Die Kategoriezeile \"L[]\" nennt kein Zielkonto."));
            pending().SetTyp(btUmbuchung);
            pending().SetZielKontoName(ziel, true);
            return;
        }
        if (m_konto.Typ() != ktKonto)
            return;
        TKategorienList &kategorien = m_welt.Kategorien();
        const qsizetype colon = value.indexOf(u':');
        const QString name = colon >= 0 ? value.left(colon) : value;
        TKategorie *kategorie = kategorien.Find(name);
        if (!kategorie)
            kategorie = kategorien.Add(name);
        pending().SetKategorie(kategorie);
        pending().SetUnterKategorie(colon >= 0 ? kategorie->UnterKategorien().Find(value.mid(colon + 1)) : nullptr);
    }

    TKonto &m_konto;
    TWeltListen &m_welt;
    std::unique_ptr<TBuchung> m_pending;
};

} // namespace

QString GetKontoNameFromQIF(const QString &FileName)
{
    // Here a carriage return ends a line and line feeds are dropped.
    QString text = DecodeCodePage(ReadFileBytes(FileName));
    BlankControlChars(text);
    text.remove(u'\n');
    const QStringList lines = text.split(u'\r');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line == QStringLiteral("L"))
            throw EVuskError(QStringLiteral("Die Kategoriezeile \"L\" ist leer."));
        if (line.size() >= 3 && line.startsWith(QStringLiteral("L[")) && line.endsWith(u']'))
            return line.mid(2, line.size() - 3);
    }
    return QStringLiteral("Importiertes Konto");
}

void ReadFromQIF(TKonto &Konto, const QString &FileName)
{
    // A line feed ends a line and carriage returns are dropped; a last line without line feed is
    // not read.
    QString text = DecodeCodePage(ReadFileBytes(FileName));
    BlankControlChars(text);
    text.remove(u'\r');
    const QStringList lines = text.split(u'\n');
    QifReader reader(Konto);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        reader.line(lines[i]);
    reader.finish();
}
