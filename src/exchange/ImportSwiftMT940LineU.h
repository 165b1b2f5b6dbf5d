#pragma once

#include "core/VuskError.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// A failure while an MT940 statement file is read (unreadable tag, refused tag, wrong mark,
// faulty field, or a line that could not become an object).
class ESwiftMT940Error : public EVuskError
{
public:
    using EVuskError::EVuskError;
};

// One tag of a statement file: the key between the first two colons and the text after them.
class TSwift940Line
{
public:
    TSwift940Line(QString AKey, QString AValue) : FKey(std::move(AKey)), FValue(std::move(AValue)) {}

    const QString &Key() const { return FKey; }
    const QString &Value() const { return FValue; }

private:
    QString FKey;
    QString FValue;
};

// The tagged lines of a file in file order; owns its lines.
class TSwift940LineList
{
public:
    using Container = std::vector<TSwift940Line>;

    qsizetype Count() const { return qsizetype(FItems.size()); }
    const TSwift940Line &Items(qsizetype AIndex) const;
    void Add(TSwift940Line ALine) { FItems.push_back(std::move(ALine)); }
    void Clear() { FItems.clear(); }

    Container::const_iterator begin() const { return FItems.begin(); }
    Container::const_iterator end() const { return FItems.end(); }

private:
    Container FItems;
};

// Decides which tags a statement is built from: accepted tags give a line, intermediate and
// available balances give none, anything else is refused.
class TSwift940LineListBuilder
{
public:
    // A new line, or none for a dropped tag. Throws ESwiftMT940Error for a tag that cannot be
    // processed.
    static std::optional<TSwift940Line> GetLine(QStringView AKey, const QString &AValue);
    // Whether GetLine accepts or drops the key.
    static bool Knows(QStringView AKey);
};
