#pragma once

#include <QStringList>

// vusk-cli drucken: the overview, one account or all accounts as a PDF file (A4), as the print
// dialog prints them. Needs a QGuiApplication.
int DruckenBefehl(const QStringList &args);
