#pragma once

#include "model/VuskKonstU.h"

class TNamedItem;

// What the controller needs of an edit frame: the fields of one object. No widgets here, so the
// controller's rules can be tested with a plain double.
class TDataFrameEdit
{
public:
    virtual ~TDataFrameEdit() = default;

    TDataFrameState State() const { return FState; }
    // Fields are editable exactly while a new or a changed object is entered.
    void SetState(TDataFrameState Value)
    {
        FState = Value;
        SetEditsEnabled(Value == dfsNew || Value == dfsEdit);
    }

    TNamedItem *Data() const { return FData; }
    // Concrete frames also show the object in their fields.
    virtual void SetData(TNamedItem *Value) { FData = Value; }

    virtual void SetEditsEnabled(bool Enabled) = 0;
    virtual bool CheckInput() = 0;
    virtual void Clear() = 0;
    virtual void Activate() = 0;
    // The new object made from the fields, already entered into its list.
    virtual TNamedItem *CreateObject() = 0;
    // Releases the object the frame holds. Only ever an object of its own making: the controller
    // hands the frame no object while a new one is entered.
    virtual void DisposeObject() = 0;
    virtual void SaveToObject() = 0;

protected:
    TNamedItem *FData = nullptr;
    TDataFrameState FState = dfsView;
};
