#pragma once

#include <QStringList>

// vusk-cli auswertung: the yearly category table of a folder or an account, or its net worth.
int AuswertungBefehl(const QStringList &args);
