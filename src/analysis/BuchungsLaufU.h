#pragma once

#include <cstddef>
#include <vector>

class TBuchung;

// Calls AFunktion for every booking of the list, in order, asking for those a few places ahead
// early: the bookings lie scattered in memory, and a walk over many of them would otherwise wait
// for memory at every step.
template<class Funktion>
void FuerJedeBuchung(const std::vector<TBuchung *> &AListe, Funktion AFunktion)
{
    constexpr size_t Vorauslesen = 16;
    const size_t anzahl = AListe.size();
    for (size_t i = 0; i < anzahl; ++i) {
        if (i + Vorauslesen < anzahl)
            __builtin_prefetch(AListe[i + Vorauslesen]);
        AFunktion(*AListe[i]);
    }
}
