#include "BuchungKnoepfe.h"

TBuchungKnoepfe BuchungKnoepfe(const TBuchungSeitenLage &ALage)
{
    TBuchungKnoepfe k;
    if (!ALage.Konto)
        return k;
    if (ALage.State != bsAnsehen) {
        k.Speichern = true;
        k.Abbrechen = true;
        return k;
    }
    k.Neu = true;
    k.Import = ALage.Geldkonto && ALage.ImportMoeglich;
    k.Aendern = ALage.BuchungGezeigt;
    k.Loeschen = ALage.BuchungGezeigt;
    return k;
}
