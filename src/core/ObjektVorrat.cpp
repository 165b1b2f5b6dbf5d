#include "ObjektVorrat.h"

#include "GrosseSeiten.h"

#include <array>
#include <mutex>
#include <new>

namespace ObjektVorrat {

namespace {

constexpr size_t Einheit = alignof(std::max_align_t);
constexpr size_t Klassen = GroessterBlock / Einheit;
constexpr size_t Bereich = size_t(32) << 20;

// The size class of a request, and the size of the blocks that serve a class.
size_t klasseVon(size_t groesse)
{
    return (groesse + Einheit - 1) / Einheit - 1;
}

size_t blockGroesse(size_t klasse)
{
    return (klasse + 1) * Einheit;
}

struct TFrei
{
    TFrei *Naechster;
};

// Free blocks by size class; new blocks are cut from the current region.
class TVorrat
{
public:
    void *anfordern(size_t groesse)
    {
        const size_t klasse = klasseVon(groesse);
        const size_t bloecke = blockGroesse(klasse);
        const std::lock_guard<std::mutex> sperre(m_sperre);
        m_imGebrauch += bloecke;
        if (TFrei *frei = m_frei[klasse]) {
            m_frei[klasse] = frei->Naechster;
            return frei;
        }
        if (m_rest < bloecke) {
            size_t groesseBereich = Bereich;
            void *bereich = GrosserBereich(groesseBereich);
            if (!bereich) {
                m_imGebrauch -= bloecke;
                throw std::bad_alloc();
            }
            m_naechster = static_cast<char *>(bereich);
            m_rest = groesseBereich;
        }
        void *block = m_naechster;
        m_naechster += bloecke;
        m_rest -= bloecke;
        return block;
    }

    void zurueckgeben(void *block, size_t groesse) noexcept
    {
        const size_t klasse = klasseVon(groesse);
        const std::lock_guard<std::mutex> sperre(m_sperre);
        m_frei[klasse] = new (block) TFrei{m_frei[klasse]};
        m_imGebrauch -= blockGroesse(klasse);
    }

    size_t imGebrauch()
    {
        const std::lock_guard<std::mutex> sperre(m_sperre);
        return m_imGebrauch;
    }

private:
    std::mutex m_sperre;
    std::array<TFrei *, Klassen> m_frei{};
    char *m_naechster = nullptr;
    size_t m_rest = 0;
    size_t m_imGebrauch = 0;
};

TVorrat &vorrat()
{
    // Never destroyed: objects may be released during static destruction.
    static TVorrat *v = new TVorrat;
    return *v;
}

} // namespace

void *Anfordern(size_t AGroesse)
{
    if (AGroesse == 0 || AGroesse > GroessterBlock)
        return ::operator new(AGroesse);
    return vorrat().anfordern(AGroesse);
}

void Zurueckgeben(void *ABlock, size_t AGroesse) noexcept
{
    if (!ABlock)
        return;
    if (AGroesse == 0 || AGroesse > GroessterBlock) {
        ::operator delete(ABlock, AGroesse);
        return;
    }
    vorrat().zurueckgeben(ABlock, AGroesse);
}

size_t ImGebrauch()
{
    return vorrat().imGebrauch();
}

} // namespace ObjektVorrat
