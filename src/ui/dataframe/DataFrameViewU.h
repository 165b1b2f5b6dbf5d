#pragma once

#include "model/VuskKonstU.h"

#include <QWidget>

#include <functional>

class TDataFrameController;
class TDataFrameListe;
class TNamedItem;

// The view of the objects of one list; it follows the controller and sets its current object.
class TDataFrameBaseViewFrame : public QWidget
{
    Q_OBJECT

public:
    using TGetEntryCaption = std::function<QString(TNamedItem *)>;
    using TDeleteItem = std::function<void(TNamedItem *)>;

    explicit TDataFrameBaseViewFrame(QWidget *parent = nullptr) : QWidget(parent) {}

    virtual QWidget *GetControl() const = 0;
    QWidget *Control() const { return GetControl(); }
    void SetOnGetEntryCaption(TGetEntryCaption event) { FOnGetEntryCaption = std::move(event); }
    void SetOnDeleteItem(TDeleteItem event) { FOnDeleteItem = std::move(event); }

    virtual void DataCreated(TDataFrameController *Sender, TNamedItem *Data) = 0;
    virtual void DataDeleted(TDataFrameController *Sender, TNamedItem *Data) = 0;
    virtual void ControllerStateChanged(TDataFrameController *Sender, TDataFrameState State) = 0;
    // AList stays the caller's and must outlive the view.
    virtual void Init(TDataFrameController *AController, TDataFrameListe *AList, const QString &ARootName);

protected:
    QString caption(TNamedItem *object) const { return FOnGetEntryCaption ? FOnGetEntryCaption(object) : QString(); }

    TGetEntryCaption FOnGetEntryCaption;
    TDeleteItem FOnDeleteItem;
    TDataFrameController *FController = nullptr;
    QString FRootName;
    TDataFrameListe *FList = nullptr;
};
