#include "KategorienU.h"

#include "WeltZugriff.h"
#include "core/Collation.h"

TUnterkategorienList::~TUnterkategorienList()
{
    for (TUnterkategorie *item : m_items)
        delete item;
}

TUnterkategorie *TUnterkategorienList::Find(const QString &AValue) const
{
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if ((*it)->Name() == AValue)
            return *it;
    }
    return nullptr;
}

TUnterkategorie *TUnterkategorienList::Add(const QString &AValue)
{
    if (TUnterkategorie *found = Find(AValue))
        return found;
    m_items.push_back(new TUnterkategorie(AValue, FParent));
    return m_items.back();
}

bool TUnterkategorienList::Remove(TUnterkategorie *item)
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end())
        return false;
    m_items.erase(it);
    delete item;
    return true;
}

bool TUnterkategorienList::Contains(const TUnterkategorie *item) const
{
    return std::find(m_items.begin(), m_items.end(), item) != m_items.end();
}

TUnterkategorie *TUnterkategorienList::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError::indexError(index);
    return m_items[size_t(index)];
}

TUnterkategorienList &TKategorie::UnterKategorien()
{
    if (!FUnterkategorien)
        FUnterkategorien = std::make_unique<TUnterkategorienList>(this);
    return *FUnterkategorien;
}

void TKategorie::SetName(const QString &value)
{
    const QString oldName = FName;
    TNamedItem::SetName(value);
    if (TWeltListen *welt = TWeltListen::Current())
        welt->Kategorien().RenameKey(this, oldName, value);
}

TKategorie *TKategorienList::Find(const QString &AValue) const
{
    return FKategorienDictionary.value(UpperKey(AValue), nullptr);
}

TKategorie *TKategorienList::Add(const QString &AValue)
{
    if (TKategorie *found = Find(AValue))
        return found;
    auto *kategorie = new TKategorie(AValue);
    FKategorienDictionary.insert(UpperKey(AValue), kategorie);
    TObjectHandlerList::Add(kategorie);
    return kategorie;
}

void TKategorienList::forget(TKategorie *AKategorie)
{
    const auto it = FKategorienDictionary.constFind(UpperKey(AKategorie->Name()));
    if (it != FKategorienDictionary.cend() && it.value() == AKategorie)
        FKategorienDictionary.erase(it);
}

void TKategorienList::DeleteKategorie(TKategorie *AKategorie)
{
    if (FOnDeleteKategorie)
        FOnDeleteKategorie(this, AKategorie);
    forget(AKategorie);
    Refresh();
}

void TKategorienList::DeleteUnterkategorie(TKategorie *AKategorie, TUnterkategorie *AUnterKategorie)
{
    if (FOnDeleteUnterKategorie)
        FOnDeleteUnterKategorie(this, AUnterKategorie);
    AKategorie->UnterKategorien().Remove(AUnterKategorie);
    Refresh();
}

void TKategorienList::DeleteUnterkategorie(TUnterkategorie *AUnterKategorie)
{
    if (FOnDeleteUnterKategorie)
        FOnDeleteUnterKategorie(this, AUnterKategorie);
    for (TKategorie *kategorie : *this) {
        if (kategorie->UnterKategorien().Remove(AUnterKategorie))
            break;
    }
    Refresh();
}

void TKategorienList::Clear()
{
    FKategorienDictionary.clear();
    TObjectHandlerList::Clear();
}

void TKategorienList::RenameKey(TKategorie *AKategorie, const QString &oldName, const QString &newName)
{
    const QString oldKey = UpperKey(oldName);
    const auto it = FKategorienDictionary.constFind(oldKey);
    if (it == FKategorienDictionary.cend() || it.value() != AKategorie)
        return;
    FKategorienDictionary.erase(it);
    // A name another category already holds keeps pointing at that one.
    FKategorienDictionary.insert(UpperKey(newName), FKategorienDictionary.value(UpperKey(newName), AKategorie));
}

void TKategorienList::Notify(TKategorie *item, TListNotification action)
{
    // Removing a category without DeleteKategorie must not leave bookings or the index
    // pointing at it.
    if (action != TListNotification::lnAdded && Find(item->Name()) == item) {
        if (action == TListNotification::lnDeleted && FOnDeleteKategorie)
            FOnDeleteKategorie(this, item);
        forget(item);
    }
    TObjectHandlerList::Notify(item, action);
}
