#include "WeltZugriff.h"

#include "BuchungenU.h"
#include "EmpfaengerU.h"
#include "KategorienU.h"
#include "KontoBaumU.h"
#include "KontoU.h"
#include "WaehrungenU.h"

void MarkWaehrungenChanged()
{
    if (TWeltListen *welt = TWeltListen::Current())
        welt->Waehrungen().SetChanged(true);
}

void MarkKategorienChanged()
{
    if (TWeltListen *welt = TWeltListen::Current())
        welt->Kategorien().SetChanged(true);
}

void MarkBuchungenChanged()
{
    if (TWeltListen *welt = TWeltListen::Current())
        welt->Buchungen().SetChanged(true);
}

void MarkKontosChanged()
{
    if (TWeltListen *welt = TWeltListen::Current())
        welt->Kontos().SetChanged(true);
}

void MarkKontoBaumChanged()
{
    if (TWeltListen *welt = TWeltListen::Current())
        welt->KontoBaum().SetChanged(true);
}
