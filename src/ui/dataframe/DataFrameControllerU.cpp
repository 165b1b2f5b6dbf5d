#include "DataFrameControllerU.h"

#include "DataFrameEditU.h"
#include "ui/toolkit/MessageBox.h"

TDataFrameController::TDataFrameController(TDataFrameEdit &AFrame, QWidget *ADialogParent)
    : FEditFrame(AFrame), FDialogParent(ADialogParent)
{
}

void TDataFrameController::SetState(TDataFrameState Value)
{
    if (Value != FState && FOnChangeEditing)
        FOnChangeEditing(this, Value);
    FEditFrame.SetState(Value);
    FState = Value;
    // The tool bar follows the state reached, however the operation was started.
    if (FOnSetToolbarState)
        FOnSetToolbarState(this, FState);
}

void TDataFrameController::SetData(TNamedItem *Value)
{
    FData = Value;
    if (FOnSetData)
        FOnSetData(this, Value);
    FEditFrame.SetData(Value);
    SetState(FState);
}

void TDataFrameController::New()
{
    if (FState != dfsView)
        return;
    // The frame is cleared while it still shows the current object, so it can offer that
    // object's context for the new one; then it lets go of it, so that cancelling the new entry
    // can never release an object a list owns.
    FEditFrame.Clear();
    SetData(nullptr);
    SetState(dfsNew);
    FEditFrame.Activate();
}

void TDataFrameController::Edit()
{
    if (FState != dfsView || !FData)
        return;
    SetState(dfsEdit);
    FEditFrame.Activate();
}

bool TDataFrameController::Post()
{
    if (FState != dfsNew && FState != dfsEdit)
        return false;
    if (!FEditFrame.CheckInput()) {
        MessageBox::error(FDialogParent, QStringLiteral("Prüfung der Daten fehlgeschlagen!"));
        return false;
    }
    FEditFrame.SetState(dfsView);
    if (FState == dfsNew) {
        TNamedItem *created = FEditFrame.CreateObject();
        SetData(created);
        if (FOnDataCreate)
            FOnDataCreate(this, created);
    } else {
        FEditFrame.SaveToObject();
    }
    SetState(dfsView);
    return true;
}

void TDataFrameController::Cancel()
{
    switch (FState) {
    case dfsNew:
        FEditFrame.DisposeObject();
        FEditFrame.SetState(dfsView);
        FEditFrame.Clear();
        SetState(dfsView);
        break;
    case dfsEdit:
        FEditFrame.SetData(FEditFrame.Data());
        SetState(dfsView);
        break;
    case dfsView: break;
    }
}

void TDataFrameController::Delete()
{
    if (FState != dfsView || !FData || !FOnDataDelete)
        return;
    if (MessageBox::question(FDialogParent, QStringLiteral("Soll dieser Eintrag wirklich gelöscht werden?"))
        == MessageBox::Ja)
        FOnDataDelete(this, FData);
}

bool TDataFrameController::Schliessen()
{
    if (FState == dfsView)
        return true;
    switch (MessageBox::questionCancel(
        FDialogParent, QStringLiteral("Es wird noch ein Eintrag bearbeitet\rMöchten Sie die Änderungen speichern?"))) {
    case MessageBox::Ja: return Post();
    case MessageBox::Nein: Cancel(); return true;
    default: return false;
    }
}
