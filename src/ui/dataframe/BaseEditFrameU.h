#pragma once

#include "DataFrameEditU.h"

#include <QWidget>

// The fields of one object as a frame of a window.
class TBaseEditFrame : public QWidget, public TDataFrameEdit
{
    Q_OBJECT

public:
    explicit TBaseEditFrame(QWidget *parent = nullptr) : QWidget(parent) {}

    // Every line edit of this frame, and every edit frame inside it; fields of other frames
    // and other controls are left alone.
    void SetEditsEnabled(bool Enabled) override;
    void DisposeObject() override;
};
