#pragma once

#include "mt940/SwiftMT940ImportHandlerU.h"

class QWidget;
class TWelt;

// Enables the main window's "Buchungen &Einlesen...": asks for a statement file, reads it and
// shows it in the import window; ASetToolbuttonsVisible shows or hides the page's "Import".
// Returns the import handler, a child of the main window.
TSwiftMT940ImportHandler *verbindeEinlesenBefehl(QWidget *mainWindow, TWelt &welt,
                                                 TSetToolbuttonsVisible ASetToolbuttonsVisible);
