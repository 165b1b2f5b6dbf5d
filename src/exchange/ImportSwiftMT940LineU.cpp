#include "ImportSwiftMT940LineU.h"

const TSwift940Line &TSwift940LineList::Items(qsizetype AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError::indexError(AIndex);
    return FItems[size_t(AIndex)];
}

std::optional<TSwift940Line> TSwift940LineListBuilder::GetLine(QStringView AKey, const QString &AValue)
{
    // Keys are compared exactly: no lower-case variants, no other tags. Lines share these keys.
    static const QString accepted[] = {
        QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("25"), QStringLiteral("28C"),
        QStringLiteral("60F"), QStringLiteral("61"), QStringLiteral("86"), QStringLiteral("62F"),
    };
    static const QString dropped[] = {
        QStringLiteral("60M"), QStringLiteral("62M"), QStringLiteral("64"), QStringLiteral("65"),
    };
    for (const QString &key : accepted) {
        if (AKey == key)
            return TSwift940Line(key, AValue);
    }
    for (const QString &key : dropped) {
        if (AKey == key)
            return std::nullopt;
    }
    throw ESwiftMT940Error(QStringLiteral("Zeile mit Schlüssel %1 kann nicht verarbeitet werden").arg(AKey));
}
