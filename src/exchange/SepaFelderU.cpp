#include "SepaFelderU.h"

#include <algorithm>
#include <array>
#include <vector>

bool TSepaFelder::IsEmpty() const
{
    return *this == TSepaFelder();
}

void SepaSchluesselLesen(QStringView AZweck, TSepaFelder &AFelder)
{
    struct Schluessel
    {
        const char16_t *text;
        QString TSepaFelder::*feld;
    };
    static const std::array<Schluessel, 8> schluessel = {{
        {u"EREF+", &TSepaFelder::EndToEndReferenz},
        {u"KREF+", &TSepaFelder::Kundenreferenz},
        {u"MREF+", &TSepaFelder::Mandatsreferenz},
        {u"CRED+", &TSepaFelder::GlaeubigerId},
        {u"DEBT+", &TSepaFelder::SchuldnerId},
        {u"SVWZ+", &TSepaFelder::Verwendungszweck},
        {u"ABWA+", &TSepaFelder::AbweichenderAuftraggeber},
        {u"ABWE+", &TSepaFelder::AbweichenderEmpfaenger},
    }};
    struct Fund
    {
        qsizetype pos;
        const Schluessel *art;
    };
    std::vector<Fund> funde;
    for (const Schluessel &s : schluessel) {
        // The first occurrence counts: a keyword quoted later in a purpose is text.
        const qsizetype pos = AZweck.indexOf(QStringView(s.text));
        if (pos >= 0)
            funde.push_back({pos, &s});
    }
    std::sort(funde.begin(), funde.end(), [](const Fund &a, const Fund &b) { return a.pos < b.pos; });
    for (size_t i = 0; i < funde.size(); ++i) {
        const qsizetype start = funde[i].pos + 5;
        const qsizetype ende = i + 1 < funde.size() ? funde[i + 1].pos : AZweck.size();
        if (ende > start)
            AFelder.*(funde[i].art->feld) = AZweck.sliced(start, ende - start).trimmed().toString();
    }
}
