#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class TBuchung;
class TBuchungen;
class TKategorie;
class TUnterkategorie;

// Number of bookings with one subcategory.
class TUnterkategorienAnzahl
{
public:
    explicit TUnterkategorienAnzahl(TUnterkategorie *AUnterkategorie) : FUnterkategorie(AUnterkategorie) {}

    TUnterkategorie *Unterkategorie() const { return FUnterkategorie; }
    uint32_t Anzahl() const { return FAnzahl; }
    void SetAnzahl(uint32_t value) { FAnzahl = value; }

private:
    TUnterkategorie *FUnterkategorie;
    uint32_t FAnzahl = 0;
};

// The counts of one category's subcategories, keyed by the subcategory object; owns its entries.
class TUnterkategorienAnzahlList
{
public:
    int Count() const { return int(FEintraege.size()); }
    TUnterkategorienAnzahl *Find(const TUnterkategorie *AUnterkategorie) const;
    // The entry of the subcategory, created with count 0 when missing.
    TUnterkategorienAnzahl &FindOrAdd(TUnterkategorie *AUnterkategorie);
    // Forgets a subcategory that is about to be deleted, so that its address means nothing here.
    void Remove(const TUnterkategorie *AUnterkategorie) { FEintraege.erase(AUnterkategorie); }
    void Clear() { FEintraege.clear(); }
    // All entries, sorted by the subcategory's name (locale-aware, case-sensitive).
    std::vector<TUnterkategorienAnzahl *> AsSortedArray() const;

private:
    std::unordered_map<const TUnterkategorie *, std::unique_ptr<TUnterkategorienAnzahl>> FEintraege;
};

// Number of bookings with one category, and the counts of its subcategories.
class TKategorienAnzahl
{
public:
    explicit TKategorienAnzahl(TKategorie *AKategorie) : FKategorie(AKategorie) {}

    TKategorie *Kategorie() const { return FKategorie; }
    uint32_t Anzahl() const { return FAnzahl; }
    void SetAnzahl(uint32_t value) { FAnzahl = value; }
    TUnterkategorienAnzahlList &UnterkategorienAnzahlList() { return FUnterkategorienAnzahlList; }
    const TUnterkategorienAnzahlList &UnterkategorienAnzahlList() const { return FUnterkategorienAnzahlList; }

private:
    TKategorie *FKategorie;
    uint32_t FAnzahl = 0;
    TUnterkategorienAnzahlList FUnterkategorienAnzahlList;
};

// The counts of all used categories, keyed by the category object; owns its entries.
class TKategorienAnzahlList
{
public:
    int Count() const { return int(FEintraege.size()); }
    TKategorienAnzahl *Find(const TKategorie *AKategorie) const;
    // The entry of the category, created with count 0 when missing.
    TKategorienAnzahl &FindOrAdd(TKategorie *AKategorie);
    // Forgets a category that is about to be deleted, with its subcategories' counts.
    void Remove(const TKategorie *AKategorie) { FEintraege.erase(AKategorie); }
    void Clear() { FEintraege.clear(); }
    // The subcategory's entry under the category's entry, or none if either is missing.
    TUnterkategorienAnzahl *FindUnterkategorienAnzahl(const TKategorie *AKategorie,
                                                      const TUnterkategorie *AUnterkategorie) const;
    // All entries, sorted by the category's name (locale-aware, case-sensitive).
    std::vector<TKategorienAnzahl *> AsSortedArray() const;

private:
    std::unordered_map<const TKategorie *, std::unique_ptr<TKategorienAnzahl>> FEintraege;
};

// Counts how many money bookings use each category and subcategory.
class TKategorienZaehler
{
public:
    // Empties the list, then counts the money bookings of the collection in its order; securities
    // bookings and bookings without a category are skipped.
    static void ZaehleKategorien(TBuchungen &ABuchungen, TKategorienAnzahlList &AKategorienAnzahlList);
    static void ZaehleKategorien(const std::vector<TBuchung *> &ABuchungen,
                                 TKategorienAnzahlList &AKategorienAnzahlList);
};
