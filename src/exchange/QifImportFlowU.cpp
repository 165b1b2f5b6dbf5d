#include "QifImportFlowU.h"

#include "QifImportU.h"
#include "datafile/WeltU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"

#include <memory>

namespace {

// Lines that tell what the import left out.
QString zusatz(const TQifErgebnis &ergebnis)
{
    QString text;
    if (ergebnis.listenEintraege > 0)
        text += QStringLiteral("\r%1 Einträge aus Listen ohne Buchungen (Kategorien, Klassen, Vorlagen, Kurse, "
                               "Wertpapiere) wurden übersprungen.")
                    .arg(ergebnis.listenEintraege);
    if (ergebnis.doppelteUebersprungen > 0)
        text +=
            QStringLiteral("\r%1 schon vorhandene Buchungen wurden übersprungen.").arg(ergebnis.doppelteUebersprungen);
    return text;
}

TImportMeldung importiere(TWelt &welt, const QString &datei, const TDoppelteFrage &frage)
{
    TQifErgebnis ergebnis;
    std::unique_ptr<TKonto> neu;
    TKonto *konto = nullptr;
    QString fehler;
    try {
        const QString name = GetKontoNameFromQIF(datei);
        konto = welt.Kontos().Find(name, false);
        if (!konto) {
            neu = std::make_unique<TKonto>(ktKonto);
            neu->SetName(name);
            neu->SetWaehrung(welt.Waehrungen().Standard());
            konto = neu.get();
        }
        ergebnis = ReadFromQIF(*konto, datei, frage);
    } catch (const EVuskError &e) {
        fehler = QStringLiteral("Es ist ein Fehler beim Import aufgetreten:\r") + e.message();
    }
    if (neu) {
        // A new account joins the world once it holds bookings, also those read before an error:
        // they are in the world's booking collection already.
        if (!neu->EigeneBuchungen().empty()) {
            TKonto *k = neu.release();
            welt.KontoBaum().Root().Add(new TKontoBaumKonto(k));
            welt.Kontos().Add(k);
            welt.Kontos().SetChanged(true);
            welt.KontoBaum().SetChanged(true);
            if (fehler.isEmpty())
                return {TImportMeldung::Information,
                        QStringLiteral("Neues Konto %1 wurde importiert").arg(k->Name()) + zusatz(ergebnis)};
        } else if (fehler.isEmpty()) {
            return {TImportMeldung::Warnung, QStringLiteral("Es wurden keine Buchungen importiert") + zusatz(ergebnis)};
        }
    }
    if (!fehler.isEmpty())
        return {TImportMeldung::Fehler, fehler};
    welt.Kontos().SetChanged(true);
    welt.KontoBaum().SetChanged(true);
    return {TImportMeldung::Information, QStringLiteral("Import ausgeführt") + zusatz(ergebnis)};
}

} // namespace

std::vector<TImportMeldung> ImportiereQifDateien(TWelt &welt, const QStringList &dateien, const TDoppelteFrage &frage)
{
    std::vector<TImportMeldung> meldungen;
    try {
        for (const QString &datei : dateien)
            meldungen.push_back(importiere(welt, datei, frage));
    } catch (...) {
        try {
            welt.Refresh();
        } catch (...) {
        }
        throw;
    }
    welt.Refresh();
    return meldungen;
}
