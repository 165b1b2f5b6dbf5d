#pragma once

#include <functional>

class QWidget;
class TKonto;
class TWelt;

// Enables the main window's "Drucken..." and lets it open the print dialog with the account
// chosen in the account tree (none: the overview).
void verbindeDruckBefehl(QWidget *mainWindow, TWelt &welt, std::function<TKonto *()> gewaehltesKonto);
