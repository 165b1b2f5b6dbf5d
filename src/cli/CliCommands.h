#pragma once

#include <QStringList>

// Runs one vusk-cli command; the result is the process exit status.
int RunCli(const QStringList &args);

// The command draws pages (drucken) and needs a QGuiApplication instead of a QCoreApplication.
bool BrauchtGrafik(const QStringList &args);
