#pragma once

#include "BaseObjectsU.h"

#include <QHash>

#include <vector>

class TEmpfaenger : public TNamedItem
{
public:
    using TNamedItem::TNamedItem;
    // Renaming re-keys the payee in the world's name index.
    void SetName(const QString &value) override;
};

// The world's payees, found by name without regard to case; emptied only as a whole.
class TEmpfaengers : public TObjectHandlerList<TEmpfaenger>
{
public:
    TEmpfaenger *Find(const QString &AValue) const;
    TEmpfaenger *Add(const QString &AValue);
    // Sorted by name with the locale's case-sensitive comparison.
    std::vector<TEmpfaenger *> AsSortedArray() const;
    void Clear() override;

    void RenameKey(TEmpfaenger *AEmpfaenger, const QString &oldName, const QString &newName);

protected:
    void Notify(TEmpfaenger *item, TListNotification action) override;

private:
    using TObjectHandlerList::Add;

    QHash<QString, TEmpfaenger *> FEmpfaengerDictionary;
};
