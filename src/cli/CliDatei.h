#pragma once

#include "model/VuskKonstU.h"

#include <QString>

class TKonto;
class TKontoBaumList;
class TWelt;

// Lets the world ask for a password (VUSK_PASSWORT, else the terminal) and report the
// older-version question as a note.
void RichteWeltEin(TWelt &welt);

// Sets the world up (RichteWeltEin) and loads a data file; every failure leaves as EVuskError
// with the message to show.
void LadeDatei(TWelt &welt, const QString &datei);

// Gives the world the password a compressed target is written with: VUSK_NEUES_PASSWORT when
// set (empty means unencrypted), otherwise the one it has. A plain XML target is never encrypted.
void WaehlePasswort(TWelt &welt, TFileFormat form);

// Saves the changed file in the form it was read in, keeping its password.
void SpeichereWieGelesen(TWelt &welt, const QString &datei);

// The account of exactly this name; fails with a message naming it.
TKonto &KontoNamens(TWelt &welt, const QString &name);

// The folder of a path as the tree shows it ("Kontos/Banken", the root's name may be left out);
// fails with a message naming the path.
TKontoBaumList &OrdnerAusPfad(TWelt &welt, const QString &pfad);
