#pragma once

#include "core/VuskError.h"

#include <QString>

#include <algorithm>
#include <vector>

class THandlerList;

// A callback bound to an object. Its function part (the method, whatever the object) is what
// THandlerList::DeleteHandler compares.
class TNotifyEvent
{
public:
    using Function = void (*)(void *object, THandlerList *sender);

    TNotifyEvent() = default;

    template<auto Method, class C>
    static TNotifyEvent bind(C *object)
    {
        TNotifyEvent event;
        event.m_object = object;
        event.m_function = [](void *o, THandlerList *sender) { (static_cast<C *>(o)->*Method)(sender); };
        return event;
    }

    void operator()(THandlerList *sender) const { m_function(m_object, sender); }
    Function function() const { return m_function; }
    void *object() const { return m_object; }
    explicit operator bool() const { return m_function != nullptr; }

private:
    Function m_function = nullptr;
    void *m_object = nullptr;
};

// Keeps a changed mark and calls its registered handlers when its content changes or on Refresh.
// Handlers always get the list itself as sender. This base holds no items; the owning lists
// below add them.
class THandlerList
{
public:
    THandlerList() = default;
    THandlerList(const THandlerList &) = delete;
    THandlerList &operator=(const THandlerList &) = delete;
    virtual ~THandlerList() = default;

    void AddHandler(TNotifyEvent event);
    // Removes every handler with the same function part, whatever its object.
    void DeleteHandler(TNotifyEvent event);
    int HandlerCount() const { return int(m_handlers.size()); }

    void CallHandler();
    virtual void Refresh();
    // A flag, not a counter: one EndUpdate ends any number of BeginUpdate calls.
    void BeginUpdate() { m_updating = true; }
    void EndUpdate() { m_updating = false; }
    bool Updating() const { return m_updating; }

    bool Changed() const { return m_changed; }
    void SetChanged(bool value) { m_changed = value; }

    virtual void Clear() { m_changed = false; }

protected:
    // First half of the item hook: mark and notify (the owning list then destroys on deletion).
    void ItemNotify();
    // Destruction calls no handler: owning lists drop the handlers before their items.
    void ReleaseHandlers()
    {
        m_handlers.clear();
        m_handlersReleased = true;
    }

private:
    std::vector<TNotifyEvent> m_handlers;
    bool m_changed = false;
    bool m_updating = false;
    bool m_handlersReleased = false;
};

enum class TListNotification { lnAdded, lnExtracted, lnDeleted };

// A THandlerList that owns its items: deleting an item destroys it after the handlers ran.
template<class T>
class TObjectHandlerList : public THandlerList
{
public:
    ~TObjectHandlerList() override
    {
        ReleaseHandlers();
        destroyItems();
    }

    int Count() const { return int(m_items.size()); }
    T *Items(int index) const
    {
        if (index < 0 || index >= Count())
            throw EListError::indexError(index);
        return m_items[size_t(index)];
    }
    T *operator[](int index) const { return Items(index); }
    int IndexOf(const T *item) const
    {
        const auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : int(it - m_items.begin());
    }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    int Add(T *item)
    {
        m_items.push_back(item);
        if (item)
            Notify(item, TListNotification::lnAdded);
        return Count() - 1;
    }
    void Delete(int index)
    {
        T *item = Items(index);
        m_items.erase(m_items.begin() + index);
        if (item)
            Notify(item, TListNotification::lnDeleted);
    }
    int Remove(T *item)
    {
        const int index = IndexOf(item);
        if (index >= 0)
            Delete(index);
        return index;
    }
    T *Extract(T *item)
    {
        const int index = IndexOf(item);
        if (index < 0)
            return nullptr;
        m_items.erase(m_items.begin() + index);
        Notify(item, TListNotification::lnExtracted);
        return item;
    }

    void Clear() override
    {
        SetChanged(false);
        while (!m_items.empty())
            Delete(Count() - 1);
        m_items.shrink_to_fit();
    }

protected:
    // The item hook; overrides add their own work and then call this one.
    virtual void Notify(T *item, TListNotification action)
    {
        ItemNotify();
        if (action == TListNotification::lnDeleted)
            delete item;
    }

    void destroyItems()
    {
        while (!m_items.empty()) {
            T *item = m_items.back();
            m_items.pop_back();
            delete item;
        }
    }

private:
    std::vector<T *> m_items;
};

// An object with a name. Renaming through SetName marks nothing.
class TNamedItem
{
public:
    explicit TNamedItem(const QString &AName) : FName(AName) {}
    virtual ~TNamedItem() = default;

    const QString &Name() const { return FName; }
    virtual void SetName(const QString &value) { FName = value; }

protected:
    QString FName;
};
