#pragma once

#include <cstddef>

// Memory for the many small objects of a big book (its bookings), taken in huge pages where the
// system has them (see GrosseSeiten.h): a book of a million bookings otherwise pays a page fault
// for every 25 of them when it is loaded. A block given back is reused for the next object of its
// size; the memory itself stays with the program.
namespace ObjektVorrat {

// Blocks up to this size come from the store; larger ones from the normal heap.
constexpr size_t GroessterBlock = 512;

// A block of AGroesse bytes, aligned for any object; throws std::bad_alloc when out of memory.
void *Anfordern(size_t AGroesse);
// Gives back a block of Anfordern with the same size.
void Zurueckgeben(void *ABlock, size_t AGroesse) noexcept;
// Bytes in blocks taken and not given back, for memory figures beside the heap's.
size_t ImGebrauch();

} // namespace ObjektVorrat
