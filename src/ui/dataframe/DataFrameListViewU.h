#pragma once

#include "DataFrameViewU.h"

class QTreeWidget;
class QTreeWidgetItem;

// One row per object of the list, sorted by text; locked while the controller edits.
class TDataFrameListViewFrame : public TDataFrameBaseViewFrame
{
    Q_OBJECT

public:
    // Fills the columns of a row; without it the row shows the object's caption.
    using TFillItemProcedure = std::function<void(QTreeWidgetItem *, TNamedItem *)>;

    explicit TDataFrameListViewFrame(QWidget *parent = nullptr);
    // The window's controller may be gone already: selection changes of the dying view are not passed on.
    ~TDataFrameListViewFrame() override;

    QWidget *GetControl() const override;
    QTreeWidget *ListView() const { return FListView; }
    void SetOnFillItem(TFillItemProcedure event) { FOnFillItem = std::move(event); }
    // Rows sorted by text (the default), or in the list's own order where that order matters.
    void SetSortiert(bool ASortiert) { FSortiert = ASortiert; }

    // The new object gets its row and becomes the selected one.
    void DataCreated(TDataFrameController *Sender, TNamedItem *Data) override;
    void DataDeleted(TDataFrameController *Sender, TNamedItem *Data) override;
    void ControllerStateChanged(TDataFrameController *Sender, TDataFrameState State) override;
    // Without a controller the list only shows the objects.
    void Init(TDataFrameController *AController, TDataFrameListe *AList, const QString &ARootName) override;

    void FillList();

private:
    // Selects the row (none for -1) and makes its object the current one.
    void waehleZeile(int row);

    QTreeWidget *FListView;
    TFillItemProcedure FOnFillItem;
    bool FSortiert = true;
};

struct TListViewItemRemover
{
    // Deletes the first row carrying AData; its index, or -1 when there is none.
    static int RemoveByData(QTreeWidget *AListView, const TNamedItem *AData);
};
