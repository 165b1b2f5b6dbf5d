#include "DiagrammU.h"

#include "ChartDatenU.h"
#include "ChartSammelnU.h"
#include "ZeitraumU.h"
#include "model/GraphEinstellungenU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"

#include <algorithm>

namespace {

// Fills the averages of the days inside the period from the series.
void setzeDurchschnitt(std::vector<TDiagrammTag> &tage, const TDiagrammReihe &reihe,
                       std::optional<Currency> TDiagrammTag::*feld)
{
    auto punkt = reihe.begin();
    for (TDiagrammTag &tag : tage) {
        if (tag.ImZeitraum)
            tag.*feld = (punkt++)->Wert;
    }
}

// A value axis of no height would have nothing to scale by: it gets one unit on each side, the
// price axis (from 0) a top of one.
void oeffneLeereWertachsen(TDiagramm &d)
{
    if (d.WertVon == d.WertBis) {
        d.WertVon -= Currency::fromInt(1);
        d.WertBis += Currency::fromInt(1);
    }
    if (d.KursBis == Currency())
        d.KursBis = Currency::fromInt(1);
}

TDiagramm berechne(const TKonto *konto, const TKontoBaumList *ordner, const TDiagrammEingaben &e)
{
    TDiagramm d;
    d.Eingaben = e;
    d.KontoKnoten = konto != nullptr;
    d.DepotWerte = konto && konto->Typ() == ktDepot;
    // An index outside the period box counts as its first item.
    const int zeitraum = e.Zeitraum >= 0 && e.Zeitraum <= FreierZeitraum ? e.Zeitraum : AlleBuchungenZeitraum;
    d.NurKontoSichtbar = konto && zeitraum == AlleBuchungenZeitraum;
    d.Heute = DateOf(e.Heute);

    TChartListe liste;
    if (konto)
        SammleKontoBuchungen(*konto, liste);
    else if (ordner)
        SammleOrdnerBuchungen(*ordner, liste);

    const bool leer = liste.Count() == 0;
    d.ErsterTag = leer ? d.Heute : liste.First().Datum();
    d.LetzterTag = leer ? d.Heute : liste.Last().Datum();
    ZeitraumGrenzen(zeitraum, d.ErsterTag, d.LetzterTag, d.Heute, e.DatumVon, e.DatumBis, d.Start, d.Ende);
    if (leer)
        return d;
    d.Leer = false;

    liste.BerechneSaldo(konto ? nullptr : ordner);

    if (d.NurKontoSichtbar && e.NurEigeneBuchungen) {
        d.AchseVon = d.ErsterTag;
        d.AchseBis = d.LetzterTag;
    } else {
        d.AchseVon = d.Start;
        d.AchseBis = d.Ende;
    }
    // A single day gets a day on each side.
    if (d.AchseVon == d.AchseBis) {
        d.AchseVon -= 1;
        d.AchseBis += 1;
    }

    const bool eingezahltGezeigt = d.DepotWerte && e.Eingezahlt;
    Currency oben;
    Currency unten;
    Currency eingezahlt;
    d.Tage.reserve(size_t(liste.Count()));
    for (const auto &p : liste) {
        TDiagrammTag tag;
        tag.Datum = p->Datum();
        tag.Saldo = p->Saldo();
        tag.Kurs = p->Kurs();
        tag.DepotWert = p->GetDepotWert();
        tag.ImZeitraum = d.Start <= tag.Datum && tag.Datum <= d.Ende;
        eingezahlt += tag.DepotWert;
        tag.Eingezahlt = eingezahlt;
        if (tag.ImZeitraum) {
            oben = std::max(oben, tag.Saldo);
            unten = std::min(unten, tag.Saldo);
            d.Saldo.push_back({tag.Datum, tag.Saldo});
        }
        // The paid-in line runs over all points; what of it lies on the date axis stays inside
        // the value axis.
        if (eingezahltGezeigt && d.AchseVon <= tag.Datum && tag.Datum <= d.AchseBis) {
            oben = std::max(oben, tag.Eingezahlt);
            unten = std::min(unten, tag.Eingezahlt);
        }
        d.KursBis = std::max(d.KursBis, tag.Kurs);
        if (d.DepotWerte) {
            d.EingezahltReihe.push_back({tag.Datum, tag.Eingezahlt});
            d.KursReihe.push_back({tag.Datum, tag.Kurs});
        }
        d.Tage.push_back(tag);
    }
    d.WertVon = unten;
    d.WertBis = oben;
    oeffneLeereWertachsen(d);

    d.Durchschnitt30 = GleitenderDurchschnitt(d.Saldo, 30);
    d.Durchschnitt90 = GleitenderDurchschnitt(d.Saldo, 90);
    d.Durchschnitt365 = GleitenderDurchschnitt(d.Saldo, 365);
    setzeDurchschnitt(d.Tage, d.Durchschnitt30, &TDiagrammTag::Durchschnitt30);
    setzeDurchschnitt(d.Tage, d.Durchschnitt90, &TDiagrammTag::Durchschnitt90);
    setzeDurchschnitt(d.Tage, d.Durchschnitt365, &TDiagrammTag::Durchschnitt365);
    return d;
}

} // namespace

TDiagrammEingaben TDiagrammEingaben::Aus(const TGraphEinstellungen &AEinstellungen, TDateTime AHeute)
{
    TDiagrammEingaben e;
    e.Zeitraum = AEinstellungen.AngezeigterZeitraum();
    e.DatumVon = AEinstellungen.DatumVon();
    e.DatumBis = AEinstellungen.DatumBis();
    e.NurEigeneBuchungen = AEinstellungen.NurEigeneBuchungen();
    e.AlleBuchungen = AEinstellungen.AlleBuchungen();
    e.DreissigTageDurchschnitt = AEinstellungen.DreissigTageDurchschnitt();
    e.DreiMonateDurchschnitt = AEinstellungen.DreiMonateDurchschnitt();
    e.JahresDurchschnitt = AEinstellungen.JahresDurchschnitt();
    e.Kurs = AEinstellungen.Kurs();
    e.Eingezahlt = AEinstellungen.Eingezahlt();
    e.Heute = AHeute;
    return e;
}

TDiagramm BerechneKontoDiagramm(const TKonto &AKonto, const TDiagrammEingaben &AEingaben)
{
    return berechne(&AKonto, nullptr, AEingaben);
}

TDiagramm BerechneOrdnerDiagramm(const TKontoBaumList &AOrdner, const TDiagrammEingaben &AEingaben)
{
    return berechne(nullptr, &AOrdner, AEingaben);
}

TDiagramm BerechneDiagramm(const TKontoBaumItem *AKnoten, const TDiagrammEingaben &AEingaben)
{
    if (AKnoten && AKnoten->Id() == TKontoBaumItem::FolderId)
        return BerechneOrdnerDiagramm(*static_cast<const TKontoBaumList *>(AKnoten), AEingaben);
    if (AKnoten) {
        if (const TKonto *konto = static_cast<const TKontoBaumKonto *>(AKnoten)->Konto())
            return BerechneKontoDiagramm(*konto, AEingaben);
    }
    // Nothing selected: only the cleared graph.
    TDiagramm d;
    d.Eingaben = AEingaben;
    d.Heute = DateOf(AEingaben.Heute);
    return d;
}

TDiagrammReihe GleitenderDurchschnitt(const TDiagrammReihe &APunkte, int AFensterTage)
{
    TDiagrammReihe reihe;
    reihe.reserve(APunkte.size());
    size_t erster = 0;
    __int128 summe = 0;
    for (size_t i = 0; i < APunkte.size(); ++i) {
        summe += APunkte[i].Wert.raw();
        while (APunkte[i].Datum - AFensterTage > APunkte[erster].Datum) {
            summe -= APunkte[erster].Wert.raw();
            ++erster;
        }
        reihe.push_back({APunkte[i].Datum, Currency::meanOf(summe, int64_t(i - erster + 1))});
    }
    return reihe;
}
