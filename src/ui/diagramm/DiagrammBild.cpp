#include "DiagrammBild.h"

namespace {

QList<QPointF> punkteVon(const TDiagrammReihe &reihe)
{
    QList<QPointF> punkte;
    punkte.reserve(qsizetype(reihe.size()));
    for (const TDiagrammPunkt &p : reihe)
        punkte.append(QPointF(DiagrammZeitpunkt(p.Datum), DiagrammWert(p.Wert)));
    return punkte;
}

} // namespace

bool TDiagrammBild::zeigt(TReihe reihe) const
{
    switch (reihe) {
    case TReihe::Saldo: return Diagramm.ZeigeSaldo();
    case TReihe::Durchschnitt30: return Diagramm.ZeigeDurchschnitt30();
    case TReihe::Durchschnitt90: return Diagramm.ZeigeDurchschnitt90();
    case TReihe::Durchschnitt365: return Diagramm.ZeigeDurchschnitt365();
    case TReihe::Eingezahlt: return Diagramm.ZeigeEingezahlt();
    case TReihe::Kurs: return Diagramm.ZeigeKurs();
    }
    return false;
}

std::shared_ptr<const TDiagrammBild> ErzeugeDiagrammBild(TDiagramm ADiagramm)
{
    auto bild = std::make_shared<TDiagrammBild>();
    bild->Diagramm = std::move(ADiagramm);
    const TDiagramm &d = bild->Diagramm;
    const TDiagrammReihe *reihen[ReihenAnzahl] = {&d.Saldo,           &d.Durchschnitt30,  &d.Durchschnitt90,
                                                  &d.Durchschnitt365, &d.EingezahltReihe, &d.KursReihe};
    for (int i = 0; i < ReihenAnzahl; ++i)
        bild->Punkte[size_t(i)] = punkteVon(*reihen[i]);
    bild->AchseVon = DiagrammZeitpunkt(d.AchseVon);
    bild->AchseBis = DiagrammZeitpunkt(d.AchseBis);
    return bild;
}
