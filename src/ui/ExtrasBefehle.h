#pragma once

#include "mt940/AuszugUebernahmeDialog.h"

class QAction;
class QWidget;
class TWelt;

// Enables "Kategorien", "Empfänger", "Zuordnungsregeln..." and "Version Prüfen..." and lets each
// open its window modally over the main window.
void verbindeExtrasBefehle(QWidget *mainWindow, TWelt &welt, QAction *kategorien, QAction *empfaenger,
                           QAction *zuordnungsregeln, QAction *versionPruefen);

// The rule editor opened from a row of "Auszug übernehmen", on a new rule made from the row.
TRegelEditor regelEditor(TWelt &welt);
