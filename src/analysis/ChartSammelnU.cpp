#include "ChartSammelnU.h"

#include "ChartDatenU.h"
#include "model/BuchungU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"

namespace {

// The days are created first, so that adding a booking is a search and never an insertion.
void tageDerKonten(const std::vector<const TKonto *> &konten, TChartListe &liste)
{
    std::vector<TDateTime> tage;
    for (const TKonto *konto : konten) {
        for (const TBuchung *b : konto->Buchungen()) {
            if (tage.empty() || tage.back() != b->Datum())
                tage.push_back(b->Datum());
        }
    }
    liste.LegeTageAn(std::move(tage));
}

} // namespace

void OrdnerKonten(const TKontoBaumList &AOrdner, std::vector<const TKonto *> &AKonten)
{
    for (const TKontoBaumItem *item : AOrdner.ItemList()) {
        if (item->Id() == TKontoBaumItem::FolderId)
            OrdnerKonten(*static_cast<const TKontoBaumList *>(item), AKonten);
        else if (const TKonto *konto = static_cast<const TKontoBaumKonto *>(item)->Konto())
            AKonten.push_back(konto);
    }
}

void SammleKontoBuchungen(const TKonto &AKonto, TChartListe &CListe)
{
    tageDerKonten({&AKonto}, CListe);
    for (const TBuchung *b : AKonto.Buchungen())
        AddToCListe(*b, &CListe, false);
}

void SammleOrdnerBuchungen(const TKontoBaumList &AOrdner, TChartListe &CListe)
{
    std::vector<const TKonto *> konten;
    OrdnerKonten(AOrdner, konten);
    tageDerKonten(konten, CListe);
    for (const TKonto *konto : konten) {
        if (konto->Count() == 0)
            continue;
        CListe.AddKonto(konto);
        for (const TBuchung *b : konto->Buchungen())
            AddToCListe(*b, &CListe, true);
    }
}
