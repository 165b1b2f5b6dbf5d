#pragma once

class QDialog;
class QWidget;

// Lays out an editor window: its list left, taking the room, and the tool bar with the fields
// right, at its design width or what its contents need in the user's font. The window starts at
// its design size, or larger where its contents need it.
void editorTeilen(QDialog *AFenster, QWidget *AListe, QWidget *ARechts, int ABreite, int AHoehe, int ARechtsBreite);
