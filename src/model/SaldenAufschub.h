#pragma once

#include <vector>

class TKonto;

// While one lives, changing a money amount only notes the booking's account instead of
// recomputing its running balances at once. When the outermost one ends, every noted account
// is recomputed once; an inner one hands its accounts on to the outer one.
class TSaldenAufschub
{
public:
    TSaldenAufschub();
    ~TSaldenAufschub();
    TSaldenAufschub(const TSaldenAufschub &) = delete;
    TSaldenAufschub &operator=(const TSaldenAufschub &) = delete;

    void Vormerken(TKonto *AKonto);
    // Recomputes the noted accounts now, where an overflow can still be caught (the end of the
    // outermost one must not throw); they are forgotten only when all succeeded. An inner one
    // leaves the work to the outer one.
    void Berechnen();
    const std::vector<TKonto *> &Konten() const { return m_konten; }

    static TSaldenAufschub *Aktiv() { return s_aktiv; }

private:
    TSaldenAufschub *m_aussen;
    std::vector<TKonto *> m_konten;
    static inline TSaldenAufschub *s_aktiv = nullptr;
};
