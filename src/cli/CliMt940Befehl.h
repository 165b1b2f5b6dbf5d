#pragma once

#include <QStringList>

struct CliArgumente;
class TSwiftMT940File;

// The option that names a CSV preset or saved mapping.
inline const QString VorlageOption = QStringLiteral("--vorlage");

// Reads a statement file of any kind; a CSV file with the preset or mapping --vorlage names. A CSV
// file the reader is unsure of ends with a message that says how to settle it.
void LeseAuszugMitVorlage(const CliArgumente &AArgumente, const QString &ADatei, TSwiftMT940File &AAuszug);

// vusk-cli mt940 AUSZUG: a statement file as JSON.
int Mt940Befehl(const QStringList &args);

// vusk-cli auszug AUSZUG [--vorlage NAME]: a statement file of any supported kind as the same
// JSON, a CSV file read with the named preset or saved mapping; auszug --vorlagen lists them.
int AuszugBefehl(const QStringList &args);
