#pragma once

#include "BaseObjectsU.h"

#include <QHash>

#include <functional>
#include <memory>

class TKategorie;

class TUnterkategorie : public TNamedItem
{
public:
    TUnterkategorie(const QString &AName, TKategorie *AParent) : TNamedItem(AName), FParent(AParent) {}
    TKategorie *Parent() const { return FParent; }

private:
    TKategorie *FParent;
};

// The subcategories of one category; owns them, notifies nobody.
class TUnterkategorienList
{
public:
    explicit TUnterkategorienList(TKategorie *AParent) : FParent(AParent) {}
    TUnterkategorienList(const TUnterkategorienList &) = delete;
    TUnterkategorienList &operator=(const TUnterkategorienList &) = delete;
    ~TUnterkategorienList();

    // Exact name; the last of several.
    TUnterkategorie *Find(const QString &AValue) const;
    TUnterkategorie *Add(const QString &AValue);
    // Removes and destroys the subcategory; false when it is not in this list.
    bool Remove(TUnterkategorie *item);
    bool Contains(const TUnterkategorie *item) const;

    int Count() const { return int(m_items.size()); }
    TUnterkategorie *Items(int index) const;
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    TKategorie *FParent;
    std::vector<TUnterkategorie *> m_items;
};

class TKategorie : public TNamedItem
{
public:
    explicit TKategorie(const QString &AName) : TNamedItem(AName) {}

    // Created on first access.
    TUnterkategorienList &UnterKategorien();
    bool HasUnterKategorien() const { return FUnterkategorien && FUnterkategorien->Count() > 0; }
    // Renaming re-keys the category in the world's name index.
    void SetName(const QString &value) override;

private:
    std::unique_ptr<TUnterkategorienList> FUnterkategorien;
};

// The world's categories, found by name without regard to case.
class TKategorienList : public TObjectHandlerList<TKategorie>
{
public:
    using TOnDeleteKategorie = std::function<void(TKategorienList *ASender, TKategorie *AKategorie)>;
    using TOnDeleteUnterKategorie = std::function<void(TKategorienList *ASender, TUnterkategorie *AUnterKategorie)>;

    TKategorie *Find(const QString &AValue) const;
    TKategorie *Add(const QString &AValue);
    // Detaches the category from all bookings and from the index; the caller then removes it.
    void DeleteKategorie(TKategorie *AKategorie);
    void DeleteUnterkategorie(TKategorie *AKategorie, TUnterkategorie *AUnterKategorie);
    void DeleteUnterkategorie(TUnterkategorie *AUnterKategorie);
    void Clear() override;

    void SetOnDeleteKategorie(TOnDeleteKategorie event) { FOnDeleteKategorie = std::move(event); }
    void SetOnDeleteUnterKategorie(TOnDeleteUnterKategorie event) { FOnDeleteUnterKategorie = std::move(event); }

    // Moves the index entry of a renamed category to its new name.
    void RenameKey(TKategorie *AKategorie, const QString &oldName, const QString &newName);

protected:
    void Notify(TKategorie *item, TListNotification action) override;

private:
    using TObjectHandlerList::Add;
    void forget(TKategorie *AKategorie);

    QHash<QString, TKategorie *> FKategorienDictionary;
    TOnDeleteKategorie FOnDeleteKategorie;
    TOnDeleteUnterKategorie FOnDeleteUnterKategorie;
};
