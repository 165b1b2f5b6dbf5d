#pragma once

#include "BaseObjectsU.h"

#include <QStringList>

#include <vector>

class TBuchung;
class TKategorie;
class TUnterkategorie;

// The world's booking collection: owns every booking, numbers it and is the order of saving.
// Removal is O(1): a removed booking leaves an empty slot that is packed away before positions
// are next needed.
class TBuchungen : public THandlerList
{
public:
    TBuchungen() = default;
    ~TBuchungen() override;

    int Count() const { return m_count; }
    TBuchung *Items(int index);
    int IndexOf(const TBuchung *ABuchung);
    bool Contains(const TBuchung *ABuchung) const;

    // Numbers the booking with the current count and appends it.
    int Add(TBuchung *ABuchung);
    // Removes and destroys the booking (after the handlers ran).
    void Remove(TBuchung *ABuchung);
    // Removes the booking without destroying it.
    TBuchung *Extract(TBuchung *ABuchung);
    void Clear() override;

    // Every booking in collection order.
    const std::vector<TBuchung *> &All();

    // Pairs the transfer bookings of the world: stored positions first, then by comparison.
    void LinkUmbuchungen();
    // One line per money transfer without partner; false when there was any.
    bool CheckLinks(QStringList &Strings);

    void DeleteKategorieFromBuchungen(TKategorie *AKategorie);
    void DeleteUnterKategorieFromBuchungen(TUnterkategorie *AUnterKategorie);

    void Pack();

private:
    void linkStoredPositions();
    void linkBySearch();
    void destroyAll();
    void detachAllFromKonten();

    std::vector<TBuchung *> m_slots;
    int m_count = 0;
};
