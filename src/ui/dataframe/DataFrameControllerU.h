#pragma once

#include "model/VuskKonstU.h"

#include <functional>

class QWidget;
class TDataFrameEdit;
class TNamedItem;

// Holds the editing state and the current object of a window that edits one list, and ties the
// view, the tool bar and the edit frame together through callbacks. Owns nothing.
class TDataFrameController
{
public:
    using TOnSetToolbarState = std::function<void(TDataFrameController *, TDataFrameState)>;
    using TOnDataNotification = std::function<void(TDataFrameController *, TNamedItem *)>;
    using TOnChangeState = std::function<void(TDataFrameController *, TDataFrameState)>;

    // ADialogParent: the window over which the check failure and the delete question appear.
    explicit TDataFrameController(TDataFrameEdit &AFrame, QWidget *ADialogParent = nullptr);

    TDataFrameEdit &EditFrame() const { return FEditFrame; }
    TDataFrameState State() const { return FState; }
    void SetState(TDataFrameState Value);
    TNamedItem *Data() const { return FData; }
    void SetData(TNamedItem *Value);

    void New();
    void Edit();
    bool Post();
    void Cancel();
    void Delete();
    // Before the window closes: an entry still edited is saved, dropped or kept as the user
    // answers. False when the window stays open.
    bool Schliessen();

    void SetOnSetToolbarState(TOnSetToolbarState event) { FOnSetToolbarState = std::move(event); }
    void SetOnDataCreate(TOnDataNotification event) { FOnDataCreate = std::move(event); }
    void SetOnDataDelete(TOnDataNotification event) { FOnDataDelete = std::move(event); }
    void SetOnChangeState(TOnChangeState event) { FOnChangeEditing = std::move(event); }
    void SetOnSetData(TOnDataNotification event) { FOnSetData = std::move(event); }

private:
    TDataFrameEdit &FEditFrame;
    QWidget *FDialogParent;
    TDataFrameState FState = dfsView;
    TNamedItem *FData = nullptr;
    TOnSetToolbarState FOnSetToolbarState;
    TOnDataNotification FOnDataCreate;
    TOnDataNotification FOnDataDelete;
    TOnChangeState FOnChangeEditing;
    TOnDataNotification FOnSetData;
};
