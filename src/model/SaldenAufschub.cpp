#include "SaldenAufschub.h"

#include "KontoU.h"
#include "WeltZugriff.h"

#include <algorithm>

TSaldenAufschub::TSaldenAufschub() : m_aussen(s_aktiv)
{
    s_aktiv = this;
}

TSaldenAufschub::~TSaldenAufschub()
{
    s_aktiv = m_aussen;
    if (m_aussen) {
        for (TKonto *konto : m_konten)
            m_aussen->Vormerken(konto);
        return;
    }
    Berechnen();
}

void TSaldenAufschub::Berechnen()
{
    if (m_aussen)
        return;
    TWeltListen *welt = TWeltListen::Current();
    for (TKonto *konto : m_konten) {
        // An account deleted meanwhile has nothing left to compute.
        if (!welt || welt->Kontos().IndexOf(konto) >= 0)
            konto->RefreshBuchungsSalden();
    }
    m_konten.clear();
}

void TSaldenAufschub::Vormerken(TKonto *AKonto)
{
    if (AKonto && std::find(m_konten.begin(), m_konten.end(), AKonto) == m_konten.end())
        m_konten.push_back(AKonto);
}
