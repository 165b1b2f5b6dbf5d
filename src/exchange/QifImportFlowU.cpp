#include "QifImportFlowU.h"

#include "QifImportU.h"
#include "datafile/WeltU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"

#include <memory>

namespace {

TImportMeldung importiere(TWelt &welt, const QString &datei)
{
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
        ReadFromQIF(*konto, datei);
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
                return {TImportMeldung::Information, QStringLiteral("Neues Konto %1 wurde importiert").arg(k->Name())};
        } else if (fehler.isEmpty()) {
            return {TImportMeldung::Warnung, QStringLiteral("Es wurden keine Buchungen importiert")};
        }
    }
    if (!fehler.isEmpty())
        return {TImportMeldung::Fehler, fehler};
    welt.Kontos().SetChanged(true);
    welt.KontoBaum().SetChanged(true);
    return {TImportMeldung::Information, QStringLiteral("Import ausgeführt")};
}

} // namespace

std::vector<TImportMeldung> ImportiereQifDateien(TWelt &welt, const QStringList &dateien)
{
    std::vector<TImportMeldung> meldungen;
    try {
        for (const QString &datei : dateien)
            meldungen.push_back(importiere(welt, datei));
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
