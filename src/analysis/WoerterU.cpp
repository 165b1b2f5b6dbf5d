#include "WoerterU.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// Legal forms and the phrases card terminals add to a shop's name.
constexpr std::array<QStringView, 22> Fuellwoerter = {
    u"gmbh",   u"mbh",   u"ag",    u"kg",     u"kgaa", u"ohg",     u"ug",
    u"gbr",    u"se",    u"co",    u"ltd",    u"inc",  u"llc",     u"haftungsbeschraenkt",
    u"sagt",   u"danke", u"dankt", u"vielen", u"dank", u"filiale", u"sumup",
    u"zettle",
};

bool fuellwort(QStringView wort)
{
    return std::find(Fuellwoerter.begin(), Fuellwoerter.end(), wort) != Fuellwoerter.end();
}

} // namespace

QString NormalerEmpfaengerName(QStringView name)
{
    const qsizetype ort = name.indexOf(u"//");
    if (ort >= 0)
        name = name.left(ort);
    QStringList woerter;
    QString wort;
    bool mitZiffer = false;
    const auto ende = [&] {
        // Single letters are what is left of "e.K." or "e.V.".
        if (wort.size() > 1 && !mitZiffer && !fuellwort(wort))
            woerter << wort;
        wort.clear();
        mitZiffer = false;
    };
    for (const QChar qc : name) {
        char16_t aus[2];
        bool ziffer = false;
        const int n = woerter_detail::falte(qc.unicode(), aus, ziffer);
        if (n == 0) {
            if (ziffer)
                mitZiffer = true;
            else
                ende();
            continue;
        }
        wort.append(QStringView(aus, n));
    }
    ende();
    return woerter.join(u' ');
}
