#pragma once

#include <QStringList>

// vusk-cli mt940 AUSZUG: a statement file as JSON.
int Mt940Befehl(const QStringList &args);
