#pragma once

#include "model/VuskKonstU.h"

#include <QWidget>

class QAction;
class QToolBar;
class TDataFrameController;

// Neu, Ändern, Speichern, Abbrechen and Löschen for a controller, with the keys their hints
// name: Einfg, Enter and Esc.
class TDataFrameToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit TDataFrameToolbar(QWidget *parent = nullptr);

    void Init(TDataFrameController *ADataFrameController);
    void SetButtonStates(TDataFrameState State);

    QToolBar *tlbBuchung;
    QAction *btnNeu;
    QAction *btnAendern;
    QAction *btnSpeichern;
    QAction *btnAbbrechen;
    QAction *btnLoeschen;

private:
    TDataFrameController *FDataFrameController = nullptr;
};
