#include "ToolsU.h"

#include "core/Convert.h"
#include "core/FormatSettings.h"

TDateTime DatumAusText(const QString &AText, TDateTime AReferenz)
{
    const QString pattern = FormatSettings().ShortDateFormat;
    QString text = AText.left(pattern.size());
    text = text.leftJustified(pattern.size(), u' ');

    QString tag, monat, jahr;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (text[i] == u' ')
            continue;
        switch (pattern[i].toLower().unicode()) {
        case u'd': tag += text[i]; break;
        case u'm': monat += text[i]; break;
        case u'y': jahr += text[i]; break;
        default: break;
        }
    }

    if (AReferenz == 0)
        AReferenz = Today();
    int refJahr, refMonat, refTag;
    DecodeDate(AReferenz, refJahr, refMonat, refTag);

    const int d = tag.isEmpty() ? refTag : StrToInt(tag);
    int m;
    if (!monat.isEmpty())
        m = StrToInt(monat);
    else if (refTag < d)
        m = refMonat == 1 ? 12 : refMonat - 1;
    else
        m = refMonat;
    int y;
    if (!jahr.isEmpty())
        y = StrToInt(jahr);
    else if (refMonat < m)
        y = refJahr - 1;
    else
        y = refJahr;

    TDateTime result;
    return TryEncodeDate(y, m, d, result) ? result : 0;
}

void TextZerlegen(const QString &AText, QChar ATrenner, QStringList &ATeile)
{
    ATeile.clear();
    QString teil;
    for (QChar c : AText) {
        if (c == ATrenner) {
            ATeile << teil;
            teil.clear();
        } else {
            teil += c;
        }
    }
    if (!teil.isEmpty())
        ATeile << teil;
}
