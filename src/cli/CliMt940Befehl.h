#pragma once

#include <QStringList>

// vusk-cli mt940 AUSZUG: a statement file as JSON.
int Mt940Befehl(const QStringList &args);

// vusk-cli auszug AUSZUG [--vorlage NAME]: a statement file of any supported kind as the same
// JSON, a CSV file read with the named preset or saved mapping; auszug --vorlagen lists them.
int AuszugBefehl(const QStringList &args);
