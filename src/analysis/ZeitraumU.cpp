#include "ZeitraumU.h"

#include <iterator>

namespace {

// Days before today of the items 1 to 8.
constexpr int Tage[] = {30, 90, 180, 365, 730, 1095, 1825, 3650};

} // namespace

QStringList ZeitraumTexte()
{
    return {QStringLiteral("Alle Buchungen"), QStringLiteral("1 Monat"), QStringLiteral("3 Monate"),
            QStringLiteral("6 Monate"),       QStringLiteral("1 Jahr"),  QStringLiteral("2 Jahre"),
            QStringLiteral("3 Jahre"),        QStringLiteral("5 Jahre"), QStringLiteral("10 Jahre"),
            QStringLiteral("freier Zeitraum")};
}

void ZeitraumGrenzen(int AIndex, TDateTime AErsterTag, TDateTime ALetzterTag, TDateTime AHeute, TDateTime AVon,
                     TDateTime ABis, TDateTime &AStart, TDateTime &AEnde)
{
    if (AIndex == FreierZeitraum) {
        AStart = AVon;
        AEnde = ABis;
    } else if (AIndex >= 1 && AIndex <= int(std::size(Tage))) {
        AStart = AHeute - Tage[AIndex - 1];
        AEnde = AHeute;
    } else {
        AStart = AErsterTag;
        AEnde = ALetzterTag;
    }
}
