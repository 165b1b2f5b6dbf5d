#pragma once

#include <cstdint>
#include <vector>

class TBuchung;
class TKonto;
class TKontoBaumKonto;
class TKontoBaumList;
class TWaehrung;

// What the generated household looks like. The same options and seed give the same world.
struct SyntheticWorldOptions
{
    int buchungen = 100000;          // bookings in all, transfer sides counted singly
    double umbuchungsAnteil = 0.2;   // share of the bookings that are transfer sides
    bool linksSetzen = true;         // false: both sides match, but LinkUmbuchungen has to pair them
    int kleineKonten = 0;            // accounts with exactly kleinKontoBuchungen bookings each
    int kleinKontoBuchungen = 10000; // half of them transfers to the other accounts
    int empfaenger = 2000;
    int jahre = 30;              // bookings from 1 January (2025 - jahre) to the end of 2024
    bool saldenBerechnen = true; // compute all running balances at the end, as loading does
    int depotBuchungen = -1;     // securities bookings of both depots together; -1: one booking in a hundred
    uint64_t seed = 0x5675736b2d5745ULL;
};

// Handles into the generated world; they belong to the world.
struct SyntheticWorld
{
    TWaehrung *euro = nullptr;
    TWaehrung *dollar = nullptr;
    std::vector<TKonto *> konten; // all 30, in the order of the account list
    std::vector<TKonto *> depots;
    TKonto *dollarKonto = nullptr;
    std::vector<TKonto *> kleineKonten; // the first in folder "Sparen", the others in "Aufgelöste Konten"
    TKontoBaumKonto *kleinesKontoBlatt = nullptr;
    TKontoBaumList *kleinerOrdner = nullptr;
    std::vector<TBuchung *> umbuchungen; // both sides of every transfer
    int umbuchungsPaare = 0;
    int kategorien = 0;
    int unterkategorien = 0;
};

// Fills the current world, which must hold no bookings and no accounts yet, with a household of
// 30 accounts: two securities accounts, one account in US-Dollar, the others in Euro (the
// default currency, created here). Runs inside one update bracket of the world.
// Throws std::invalid_argument when the options cannot be met.
SyntheticWorld FillSyntheticWorld(const SyntheticWorldOptions &options);
