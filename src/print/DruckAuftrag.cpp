#include "DruckAuftrag.h"

#include "VuskPrintAuswertungU.h"
#include "VuskPrintDepotU.h"
#include "VuskPrintKontoQuerU.h"
#include "VuskPrintUebersichtU.h"
#include "analysis/AuswertungU.h"
#include "datafile/WeltU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"

#include <memory>

namespace {

// Counts the pages that reach the real target.
class TSeitenZaehler : public TDruckZiel
{
public:
    explicit TSeitenZaehler(TDruckZiel &AZiel) : FZiel(AZiel) {}
    QSizeF SeitenGroesse(TAusrichtung AAusrichtung) const override { return FZiel.SeitenGroesse(AAusrichtung); }
    void Seite(const TDruckSeite &ASeite) override
    {
        FZiel.Seite(ASeite);
        ++FSeiten;
    }
    int Seiten() const { return FSeiten; }

private:
    TDruckZiel &FZiel;
    int FSeiten = 0;
};

std::unique_ptr<TAbstractPrintKontoForm> kontoReport(const TKonto &AKonto, bool AQuerformat)
{
    if (AKonto.Typ() == ktDepot)
        return std::make_unique<TPrintDepotForm>();
    if (AQuerformat)
        return std::make_unique<TPrintKontoQuerForm>();
    return std::make_unique<TPrintKontoForm>();
}

std::vector<TKonto *> gewaehlteKonten(TWelt &AWelt, const TDruckWahl &AWahl)
{
    if (AWahl.Was == TDruckWahl::EinKonto)
        return std::vector<TKonto *>{AWahl.Konto};
    if (AWahl.Was == TDruckWahl::AlleKonten)
        return {AWelt.Kontos().begin(), AWelt.Kontos().end()};
    return {};
}

TAuswertungsKnoten auswertungsKnoten(TWelt &AWelt, const TDruckWahl &AWahl)
{
    const TWaehrung *standard = AWelt.Waehrungen().Standard();
    if (AWahl.Konto)
        return KontoKnoten(*AWahl.Konto, standard);
    return OrdnerKnoten(AWahl.Ordner ? *AWahl.Ordner : AWelt.KontoBaum().Root(), standard);
}

void druckeInhalt(TWelt &AWelt, const TDruckWahl &AWahl, TDruckZiel &AZiel, const TOnProgress &AOnProgress)
{
    if (AWahl.Was == TDruckWahl::Uebersicht) {
        TPrintUebersichtForm report;
        report.Print(AWelt, AZiel, AWahl.Jetzt);
        return;
    }
    if (AWahl.Was == TDruckWahl::Auswertung) {
        TPrintAuswertungForm report;
        report.Print(TAuswertung(auswertungsKnoten(AWelt, AWahl)).Tabelle(AWahl.Jahr), AZiel, AWahl.Jetzt);
        return;
    }
    const int umfang = DruckUmfang(AWelt, AWahl);
    int erledigt = 0;
    // A list of all accounts is printed in portrait, as the dialog offers it.
    const bool quer = AWahl.Querformat && AWahl.Was == TDruckWahl::EinKonto;
    for (TKonto *konto : gewaehlteKonten(AWelt, AWahl)) {
        TOnProgress fortschritt;
        if (AOnProgress)
            fortschritt = [&](int Pos, int) { AOnProgress(erledigt + Pos, umfang); };
        kontoReport(*konto, quer)->Print(konto, AWahl.Alles, AWahl.Von, AWahl.Bis, AZiel, fortschritt);
        erledigt += konto->Count();
    }
}

} // namespace

EDruckFehler::EDruckFehler(const QString &AGrund)
    : EVuskError(QStringLiteral("Es ist ein Fehler beim Drucken aufgetreten!\r%1").arg(AGrund))
{
}

EDruckAbgebrochen::EDruckAbgebrochen() : EVuskError(QStringLiteral("Der Druck wurde abgebrochen."))
{
}

int DruckUmfang(TWelt &AWelt, const TDruckWahl &AWahl)
{
    if (AWahl.Was == TDruckWahl::Uebersicht)
        return AWelt.Kontos().Count();
    // The table is summed before the first page; the pages themselves are few.
    if (AWahl.Was == TDruckWahl::Auswertung)
        return 0;
    int umfang = 0;
    for (const TKonto *konto : gewaehlteKonten(AWelt, AWahl))
        umfang += konto->Count();
    return umfang;
}

int Drucke(TWelt &AWelt, const TDruckWahl &AWahl, TDruckZiel &AZiel, const TOnProgress &AOnProgress)
{
    TSeitenZaehler zaehler(AZiel);
    try {
        druckeInhalt(AWelt, AWahl, zaehler, AOnProgress);
        if (zaehler.Seiten() > 0)
            AZiel.Abschliessen();
    } catch (const EDruckAbgebrochen &) {
        AZiel.Abbrechen();
        throw;
    } catch (const EVuskError &e) {
        AZiel.Abbrechen();
        throw EDruckFehler(e.message());
    } catch (const std::exception &e) {
        AZiel.Abbrechen();
        throw EDruckFehler(QString::fromLocal8Bit(e.what()));
    }
    return zaehler.Seiten();
}

QString NichtsGedrucktText(const TDruckWahl &AWahl)
{
    switch (AWahl.Was) {
    case TDruckWahl::Uebersicht: return QStringLiteral("Es gibt keine Konten.\rEs wurde nichts gedruckt.");
    case TDruckWahl::EinKonto:
        return QStringLiteral("Das Konto %1 enthält keine Buchungen.\rEs wurde nichts gedruckt.")
            .arg(AWahl.Konto ? AWahl.Konto->Name() : QString());
    case TDruckWahl::AlleKonten: break;
    case TDruckWahl::Auswertung:
        return QStringLiteral("%1 hat im Jahr %2 keine Buchungen für die Auswertung.\rEs wurde nichts gedruckt.")
            .arg(AWahl.Konto    ? AWahl.Konto->Name()
                 : AWahl.Ordner ? OrdnerPfad(*AWahl.Ordner)
                                : QStringLiteral("Kontos"))
            .arg(AWahl.Jahr);
    }
    return QStringLiteral("Keines der Konten enthält Buchungen.\rEs wurde nichts gedruckt.");
}
