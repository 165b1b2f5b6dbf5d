#pragma once

#include <functional>

class QAction;
class QWidget;
class TKonto;
class TKontoBaumList;
class TWelt;

// Enables a "Drucken..." action and lets it open the print dialog with the account the function
// names (none: the overview).
void verbindeDruckBefehl(QAction *aktion, QWidget *parent, TWelt &welt, std::function<TKonto *()> konto);

// Opens the print dialog with the evaluation of the account, else of the folder, and the year.
void druckeAuswertung(QWidget *parent, TWelt &welt, TKonto *konto, TKontoBaumList *ordner, int jahr);
