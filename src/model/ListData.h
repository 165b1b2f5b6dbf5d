#pragma once

#include <QString>
#include <QStringList>

class TBuchung;

// Plain data of list views: the model fills them, the user interface shows them.
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

struct TListColumn
{
    QString Caption;
    int Width = 0;
    TAlignment Alignment = TAlignment::taLeftJustify;

    bool operator==(const TListColumn &) const = default;
};

struct TListItem
{
    QString Caption;
    QStringList SubItems;
    TBuchung *Data = nullptr;
};
