#pragma once

#include <QString>

#include <vector>

// A list of texts, each with an attached value: what combo boxes and choice lists are filled from.
template<class T>
class TObjectStrings
{
public:
    struct Entry
    {
        QString Text;
        T Object;
    };

    void Clear() { m_entries.clear(); }
    void Add(const QString &text, T object) { m_entries.push_back({text, object}); }
    int Count() const { return int(m_entries.size()); }
    const QString &Strings(int index) const { return m_entries.at(size_t(index)).Text; }
    T Objects(int index) const { return m_entries.at(size_t(index)).Object; }
    std::vector<Entry> &Entries() { return m_entries; }
    const std::vector<Entry> &Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};
