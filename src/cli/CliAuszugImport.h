#pragma once

#include <QStringList>

// vusk-cli import-auszug DATEI AUSZUG --konto NAME: a whole statement into a money account.
int ImportAuszugBefehl(const QStringList &args);

// vusk-cli regeln DATEI: the assignment rules in their order.
int RegelnBefehl(const QStringList &args);
