#pragma once

#include <QStringList>

// vusk-cli commands that bring bank data in and bookings out.
int ImportQifBefehl(const QStringList &args);
int ImportStarMoneyBefehl(const QStringList &args);
int ExportCsvBefehl(const QStringList &args);
