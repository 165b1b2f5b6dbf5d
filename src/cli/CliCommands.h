#pragma once

#include <QStringList>

// Runs one vusk-cli command; the result is the process exit status.
int RunCli(const QStringList &args);
