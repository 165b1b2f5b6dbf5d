#pragma once

#include "DruckSeite.h"
#include "core/DateTime.h"
#include "core/VuskError.h"
#include "exchange/VuskExportU.h"

class TKonto;
class TKontoBaumList;
class TWelt;

// What the print dialog, or vusk-cli drucken, asks to be printed.
struct TDruckWahl
{
    enum Art { Uebersicht, EinKonto, AlleKonten, Auswertung };
    Art Was = Uebersicht;
    TKonto *Konto = nullptr;          // for EinKonto; for Auswertung the account evaluated, if any
    TKontoBaumList *Ordner = nullptr; // for Auswertung without an account: the folder, none for the root
    int Jahr = 0;                     // for Auswertung
    bool Querformat = false;          // money accounts in landscape with categories
    bool Alles = true;                // all bookings, or those from Von to Bis
    TDateTime Von = 0;
    TDateTime Bis = 0;
    TDateTime Jetzt = 0; // the time the overview names
};

// A print that could not be done; the message says why.
class EDruckFehler : public EVuskError
{
public:
    explicit EDruckFehler(const QString &AGrund);
};

// Thrown from a progress callback to stop a print; the document is dropped.
class EDruckAbgebrochen : public EVuskError
{
public:
    EDruckAbgebrochen();
};

// Prints the choice into one document on the target: "Auswertung" prints the yearly category
// table of the account or the folder (landscape); "<alle Konten>" prints every account with
// bookings, each from a new page, in the order of the account list. Throws EDruckFehler (and the
// target drops the document) when the printing fails; EDruckAbgebrochen passes through. The
// result is the number of pages; 0 when there was nothing to print, and then nothing was begun.
// AOnProgress hears of the bookings walked, of all accounts together.
int Drucke(TWelt &AWelt, const TDruckWahl &AWahl, TDruckZiel &AZiel, const TOnProgress &AOnProgress = {});

// How many bookings the choice walks: the measure of the progress.
int DruckUmfang(TWelt &AWelt, const TDruckWahl &AWahl);

// Why nothing was printed for this choice.
QString NichtsGedrucktText(const TDruckWahl &AWahl);
