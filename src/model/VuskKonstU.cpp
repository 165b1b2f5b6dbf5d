#include "VuskKonstU.h"

QString KontoTypName(TKontoTyp typ)
{
    return typ == ktDepot ? QStringLiteral("Depot") : QStringLiteral("Konto");
}
