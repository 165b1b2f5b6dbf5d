#pragma once

#include <QStringList>

// The commands that work on a data file; each returns the exit status.
int InfoBefehl(const QStringList &args);
int JsonBefehl(const QStringList &args);
int PruefenBefehl(const QStringList &args);
int SpeichernBefehl(const QStringList &args);
int NeuBefehl(const QStringList &args);
