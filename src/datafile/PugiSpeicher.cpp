#include "PugiSpeicher.h"

#include "core/GrosseSeiten.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>

namespace {

constexpr size_t Bereich = size_t(32) << 20;
constexpr size_t Einheit = 16;

struct TBereich
{
    size_t Groesse;
    size_t Belegt = 0; // bytes handed out from the start
    size_t Lebend = 0; // allocations not yet given back
};

// Regions by their start address. The newest region serves small requests; a request larger
// than half a region gets a region of its own.
class TSpeicher
{
public:
    void *anfordern(size_t groesse)
    {
        groesse = (groesse + Einheit - 1) & ~(Einheit - 1);
        const std::lock_guard<std::mutex> sperre(m_sperre);
        if (groesse > Bereich / 2)
            return eigenerBereich(groesse);
        if (m_aktuell == m_bereiche.end() || m_aktuell->second.Belegt + groesse > m_aktuell->second.Groesse) {
            // A full region stays until its last block comes back.
            m_aktuell = neuerBereich(Bereich);
            if (m_aktuell == m_bereiche.end())
                return nullptr;
        }
        TBereich &b = m_aktuell->second;
        void *zeiger = reinterpret_cast<void *>(m_aktuell->first + b.Belegt);
        b.Belegt += groesse;
        ++b.Lebend;
        return zeiger;
    }

    void zurueckgeben(void *zeiger)
    {
        const auto adresse = reinterpret_cast<uintptr_t>(zeiger);
        const std::lock_guard<std::mutex> sperre(m_sperre);
        auto it = m_bereiche.upper_bound(adresse);
        if (it == m_bereiche.begin() || adresse >= std::prev(it)->first + std::prev(it)->second.Groesse) {
            // Taken before these functions were installed.
            std::free(zeiger);
            return;
        }
        --it;
        if (--it->second.Lebend > 0)
            return;
        if (it == m_aktuell)
            it->second.Belegt = 0;
        else
            freigeben(it);
    }

private:
    using TBereiche = std::map<uintptr_t, TBereich>;

    TBereiche::iterator neuerBereich(size_t groesse)
    {
        void *bereich = GrosserBereich(groesse);
        if (!bereich)
            return m_bereiche.end();
        return m_bereiche.emplace(reinterpret_cast<uintptr_t>(bereich), TBereich{groesse}).first;
    }

    void *eigenerBereich(size_t groesse)
    {
        const auto it = neuerBereich(groesse);
        if (it == m_bereiche.end())
            return nullptr;
        it->second.Belegt = groesse;
        it->second.Lebend = 1;
        return reinterpret_cast<void *>(it->first);
    }

    void freigeben(TBereiche::iterator it)
    {
        GrosserBereichFreigeben(reinterpret_cast<void *>(it->first), it->second.Groesse);
        if (it == m_aktuell)
            m_aktuell = m_bereiche.end();
        m_bereiche.erase(it);
    }

    std::mutex m_sperre;
    TBereiche m_bereiche;
    TBereiche::iterator m_aktuell = m_bereiche.end(); // the region serving small requests
};

TSpeicher &speicher()
{
    // Never destroyed: documents may outlive static destruction order.
    static TSpeicher *s = new TSpeicher;
    return *s;
}

void *anfordern(size_t groesse)
{
    return speicher().anfordern(groesse);
}

void zurueckgeben(void *zeiger)
{
    speicher().zurueckgeben(zeiger);
}

} // namespace

bool PugiSpeicherEinrichten()
{
    pugi::set_memory_management_functions(anfordern, zurueckgeben);
    return true;
}
