#pragma once

#include <QTreeWidgetItem>

class TNamedItem;

// The object a row of a framework view carries; none for the root and the placeholder.
inline TNamedItem *objektVon(const QTreeWidgetItem *item)
{
    return item ? reinterpret_cast<TNamedItem *>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

inline void setzeObjekt(QTreeWidgetItem *item, TNamedItem *object)
{
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
}
