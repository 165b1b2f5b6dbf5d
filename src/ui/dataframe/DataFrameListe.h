#pragma once

#include "model/BaseObjectsU.h"

// A list of the model as the views of the editing framework see it; the list stays the model's.
class TDataFrameListe
{
public:
    virtual ~TDataFrameListe() = default;
    virtual int count() const = 0;
    virtual TNamedItem *item(int index) const = 0;
    // Removes the object, which the list releases, when the list holds it. The object may be
    // gone already (a child deleted by the window), so it is only compared, never used.
    virtual void remove(const TNamedItem *object) = 0;
};

template<class T>
class TDataFrameListeVon : public TDataFrameListe
{
public:
    explicit TDataFrameListeVon(TObjectHandlerList<T> &list) : m_list(list) {}

    int count() const override { return m_list.Count(); }
    TNamedItem *item(int index) const override { return m_list.Items(index); }
    void remove(const TNamedItem *object) override
    {
        for (int i = 0; i < m_list.Count(); ++i) {
            if (static_cast<const TNamedItem *>(m_list.Items(i)) == object) {
                m_list.Delete(i);
                return;
            }
        }
    }

private:
    TObjectHandlerList<T> &m_list;
};
