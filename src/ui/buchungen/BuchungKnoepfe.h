#pragma once

#include "model/VuskKonstU.h"

// What the booking toolbar offers, decided from the page's state alone.
struct TBuchungKnoepfe
{
    bool Import = false;
    bool Neu = false;
    bool Aendern = false;
    bool Speichern = false;
    bool Abbrechen = false;
    bool Loeschen = false;

    bool operator==(const TBuchungKnoepfe &) const = default;
};

struct TBuchungSeitenLage
{
    TBuchungState State = bsAnsehen;
    bool Konto = false;          // an account is shown
    bool Geldkonto = false;      // ... and it is a money account
    bool BuchungGezeigt = false; // the editor shows a booking of the list
    bool ImportMoeglich = false; // the statement window shows an item
};

// Viewing offers New (and Import of the statement item into a money account), and Change and
// Delete for the booking shown; editing offers only Save and Cancel.
TBuchungKnoepfe BuchungKnoepfe(const TBuchungSeitenLage &ALage);
