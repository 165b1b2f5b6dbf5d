#pragma once

#include "DataFrameViewU.h"

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// The objects of the list as children of one root node, each with its own children; sorted by
// caption. Locked while the controller edits.
class TDataFrameTreeViewFrame : public TDataFrameBaseViewFrame
{
    Q_OBJECT

public:
    using TGetChildList = std::function<void(TNamedItem *, std::vector<TNamedItem *> &)>;

    explicit TDataFrameTreeViewFrame(QWidget *parent = nullptr);
    // The window's controller may be gone already: selection changes of the dying view are not passed on.
    ~TDataFrameTreeViewFrame() override;

    QWidget *GetControl() const override;
    QTreeWidget *TreeView() const { return FTreeView; }
    void SetOnGetChildList(TGetChildList event) { FOnGetChildList = std::move(event); }

    void DataCreated(TDataFrameController *Sender, TNamedItem *Data) override;
    void DataDeleted(TDataFrameController *Sender, TNamedItem *Data) override;
    void ControllerStateChanged(TDataFrameController *Sender, TDataFrameState State) override;
    void Init(TDataFrameController *AController, TDataFrameListe *AList, const QString &ARootName) override;

    // Rebuilds the tree and selects the node of ATarget (the root when none) as the current object.
    void FillTree(TNamedItem *ATarget);

private:
    void selectionChanged(QTreeWidgetItem *current);
    // Adds the objects sorted by caption; returns the node of ATarget among them, if any.
    QTreeWidgetItem *addNodes(QTreeWidgetItem *parent, const std::vector<TNamedItem *> &objects, TNamedItem *ATarget);

    QTreeWidget *FTreeView;
    TGetChildList FOnGetChildList;
    bool FControllerEditing = false;
    QTreeWidgetItem *FRootNode = nullptr;
    QTreeWidgetItem *FTemporaryItem = nullptr;
};
