#pragma once

class QWidget;
class TWelt;

// Enables the main window's "Kategorien", "Empfänger" and "Version Prüfen..." and lets them open
// their windows modally over it.
void verbindeExtrasBefehle(QWidget *mainWindow, TWelt &welt);
