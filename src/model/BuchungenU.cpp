/*
 * Keeps the world's bookings in a slot vector, where removal leaves a null hole and each booking's
 * FCollectionIndex points back to its slot; m_count counts the live bookings. Pack closes the
 * holes and renumbers the slots, and every indexed access packs first, so an index holds only
 * until the next change. Extract notifies the handlers, while Remove and Clear also destroy.
 * LinkUmbuchungen pairs transfers, first by stored positions and then by search.
 */
#include "BuchungenU.h"

#include "BuchungU.h"
#include "EmpfaengerU.h"
#include "KategorienU.h"
#include "KontoU.h"
#include "WeltZugriff.h"
#include "core/FormatSettings.h"

TBuchungen::~TBuchungen()
{
    ReleaseHandlers();
    destroyAll();
}

void TBuchungen::detachAllFromKonten()
{
    // Every booking goes: the accounts drop their lists at once instead of searching each one.
    for (TBuchung *b : m_slots) {
        if (b && b->FListKonto)
            b->FListKonto->DetachAll();
    }
}

void TBuchungen::destroyAll()
{
    detachAllFromKonten();
    std::vector<TBuchung *> slots;
    slots.swap(m_slots);
    m_count = 0;
    for (TBuchung *b : slots) {
        if (b) {
            // With the index reset, the destructor does not try to extract the booking from the
            // collection again.
            b->FCollectionIndex = -1;
            delete b;
        }
    }
}

void TBuchungen::Pack()
{
    // Nothing to close when the slot count equals the live count. For example, slots [A, null, B]
    // become [A, B] with indexes 0 and 1.
    if (int(m_slots.size()) == m_count)
        return;
    int next = 0;
    for (TBuchung *b : m_slots) {
        if (b) {
            b->FCollectionIndex = next;
            m_slots[size_t(next++)] = b;
        }
    }
    m_slots.resize(size_t(next));
}

const std::vector<TBuchung *> &TBuchungen::All()
{
    Pack();
    return m_slots;
}

TBuchung *TBuchungen::Items(int index)
{
    if (index < 0 || index >= m_count)
        throw EListError::indexError(index);
    Pack();
    return m_slots[size_t(index)];
}

int TBuchungen::IndexOf(const TBuchung *ABuchung)
{
    if (!Contains(ABuchung))
        return -1;
    Pack();
    return ABuchung->FCollectionIndex;
}

bool TBuchungen::Contains(const TBuchung *ABuchung) const
{
    const int index = ABuchung ? ABuchung->FCollectionIndex : -1;
    return index >= 0 && size_t(index) < m_slots.size() && m_slots[size_t(index)] == ABuchung;
}

int TBuchungen::Add(TBuchung *ABuchung)
{
    // A null or already contained booking is not added again; its current index, or -1, is
    // returned.
    if (!ABuchung || Contains(ABuchung))
        return IndexOf(ABuchung);
    // Holes are closed on Add only once there are more than 1024 slots and fewer than half are
    // live, so single removals stay cheap.
    if (m_slots.size() > 1024 && size_t(m_count) < m_slots.size() / 2)
        Pack();
    // FId is the live count before insertion: with 3 live bookings the new one gets id 3, whatever
    // its slot.
    ABuchung->FId = m_count;
    ABuchung->FCollectionIndex = int(m_slots.size());
    m_slots.push_back(ABuchung);
    ++m_count;
    ItemNotify();
    return m_count - 1;
}

TBuchung *TBuchungen::Extract(TBuchung *ABuchung)
{
    if (!Contains(ABuchung))
        return nullptr;
    // Only the slot is cleared; a later Pack closes the hole.
    m_slots[size_t(ABuchung->FCollectionIndex)] = nullptr;
    ABuchung->FCollectionIndex = -1;
    --m_count;
    ItemNotify();
    return ABuchung;
}

void TBuchungen::Remove(TBuchung *ABuchung)
{
    if (Extract(ABuchung))
        delete ABuchung;
}

void TBuchungen::Clear()
{
    SetChanged(false);
    // Packing first guarantees that every slot holds a booking, since the loop dereferences each
    // one.
    Pack();
    detachAllFromKonten();
    while (!m_slots.empty()) {
        TBuchung *b = m_slots.back();
        m_slots.pop_back();
        --m_count;
        b->FCollectionIndex = -1;
        // Handlers run once per booking, before the booking is destroyed.
        ItemNotify();
        delete b;
    }
    m_slots.shrink_to_fit();
}

void TBuchungen::DeleteKategorieFromBuchungen(TKategorie *AKategorie)
{
    for (TBuchung *b : All()) {
        if (b->Kategorie() == AKategorie) {
            b->SetUnterKategorie(nullptr);
            b->SetKategorie(nullptr);
        } else if (b->UnterKategorie() && b->UnterKategorie()->Parent() == AKategorie) {
            // The subcategories die with their category, whatever category the booking names.
            b->SetUnterKategorie(nullptr);
        }
    }
}

void TBuchungen::DeleteUnterKategorieFromBuchungen(TUnterkategorie *AUnterKategorie)
{
    for (TBuchung *b : All()) {
        if (b->UnterKategorie() == AUnterKategorie)
            b->SetUnterKategorie(nullptr);
    }
}

bool TBuchungen::CheckLinks(QStringList &Strings)
{
    const TFormatSettings &fs = FormatSettings();
    bool result = true;
    for (TBuchung *b : All()) {
        // Only money transfers without a partner are reported, one line each with account, date,
        // payee and amount.
        if (!IstKontoBuchung(b) || b->Typ() != btUmbuchung || b->Link())
            continue;
        result = false;
        Strings << QStringLiteral("Fehlende Verknüpfung: %1 %2 %3 %4")
                       .arg(b->Konto() ? b->Konto()->Name() : QString(),
                            FormatDateTime(fs.ShortDateFormat, b->Datum(), fs), b->Empfaenger(),
                            b->Betrag().toPlainString(fs.DecimalSeparator));
    }
    return result;
}

void TBuchungen::LinkUmbuchungen()
{
    // Empty slots go and all balances are recomputed, also when pairing fails.
    const auto finish = [this] {
        Pack();
        if (TWeltListen *welt = TWeltListen::Current())
            welt->Kontos().Refresh();
    };
    try {
        Pack();
        // Pairing needs at least two bookings.
        if (m_count > 1) {
            linkStoredPositions();
            linkBySearch();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TBuchungen::linkStoredPositions()
{
    // LinkNr is read as a position in the packed slots; a value outside the live count throws.
    // Both sides' LinkNr is reset after linking, so a partner reached later in the loop is
    // skipped.
    for (size_t i = 0; i < m_slots.size(); ++i) {
        TBuchung *b = m_slots[i];
        if (b->Typ() != btUmbuchung || b->LinkNr() == -1)
            continue;
        const int nr = b->LinkNr();
        if (nr < 0 || nr >= m_count)
            throw EListError::indexError(nr);
        TBuchung *partner = m_slots[size_t(nr)];
        b->SetLink(partner);
        partner->SetLinkNr(-1);
        b->SetLinkNr(-1);
    }
}
