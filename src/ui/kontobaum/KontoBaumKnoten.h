#pragma once

#include "model/KontoBaumU.h"

#include <QTreeWidgetItem>

// What a node of the account tree widget holds: the tree entry, a folder or an account leaf.
inline TKontoBaumItem *itemAn(const QTreeWidgetItem *node)
{
    return node ? static_cast<TKontoBaumItem *>(node->data(0, Qt::UserRole).value<void *>()) : nullptr;
}

inline bool istOrdner(const TKontoBaumItem *item)
{
    return item && item->Id() == TKontoBaumItem::FolderId;
}

inline TKonto *kontoVon(const TKontoBaumItem *item)
{
    return item && item->Id() == TKontoBaumItem::KontoId ? static_cast<const TKontoBaumKonto *>(item)->Konto()
                                                         : nullptr;
}
