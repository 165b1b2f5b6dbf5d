#include "DataFrameTreeViewU.h"

#include "DataFrameControllerU.h"
#include "DataFrameItem.h"
#include "DataFrameListe.h"
#include "core/Collation.h"

#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

TDataFrameTreeViewFrame::TDataFrameTreeViewFrame(QWidget *parent)
    : TDataFrameBaseViewFrame(parent), FTreeView(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("DataFrameTreeViewFrame"));
    FTreeView->setObjectName(QStringLiteral("TreeView"));
    FTreeView->setHeaderHidden(true);
    FTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTreeView->setContextMenuPolicy(Qt::PreventContextMenu);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FTreeView);
    connect(FTreeView, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { selectionChanged(current); });
}

TDataFrameTreeViewFrame::~TDataFrameTreeViewFrame()
{
    FTreeView->disconnect(this);
}

QWidget *TDataFrameTreeViewFrame::GetControl() const
{
    return FTreeView;
}

void TDataFrameTreeViewFrame::Init(TDataFrameController *AController, TDataFrameListe *AList, const QString &ARootName)
{
    TDataFrameBaseViewFrame::Init(AController, AList, ARootName);
    FillTree(nullptr);
}

QTreeWidgetItem *TDataFrameTreeViewFrame::addNodes(QTreeWidgetItem *parent, const std::vector<TNamedItem *> &objects,
                                                   TNamedItem *ATarget)
{
    std::vector<std::pair<QString, TNamedItem *>> sortiert;
    sortiert.reserve(objects.size());
    for (TNamedItem *object : objects)
        sortiert.emplace_back(caption(object), object);
    std::stable_sort(sortiert.begin(), sortiert.end(),
                     [](const auto &a, const auto &b) { return CompareStr(a.first, b.first) < 0; });
    QTreeWidgetItem *ziel = nullptr;
    for (const auto &[text, object] : sortiert) {
        auto *node = new QTreeWidgetItem(parent, {text});
        setzeObjekt(node, object);
        if (object == ATarget)
            ziel = node;
    }
    return ziel;
}

void TDataFrameTreeViewFrame::FillTree(TNamedItem *ATarget)
{
    QTreeWidgetItem *ziel = nullptr;
    {
        const QSignalBlocker blocker(FTreeView);
        FTreeView->clear();
        FRootNode = nullptr;
        FTemporaryItem = nullptr;
        if (!FList || !FOnGetEntryCaption || !FOnGetChildList)
            return;
        FRootNode = new QTreeWidgetItem(FTreeView, {FRootName});
        std::vector<TNamedItem *> objects;
        for (int i = 0; i < FList->count(); ++i)
            objects.push_back(FList->item(i));
        ziel = addNodes(FRootNode, objects, ATarget);
        std::vector<TNamedItem *> kinder;
        for (int i = 0; i < FRootNode->childCount(); ++i) {
            QTreeWidgetItem *node = FRootNode->child(i);
            kinder.clear();
            FOnGetChildList(objektVon(node), kinder);
            if (QTreeWidgetItem *kind = addNodes(node, kinder, ATarget))
                ziel = kind;
        }
        FRootNode->setExpanded(true);
        if (ziel && ziel->parent() != FRootNode)
            ziel->parent()->setExpanded(true);
        FTreeView->setCurrentItem(ziel ? ziel : FRootNode);
    }
    if (FController)
        FController->SetData(ziel ? objektVon(ziel) : nullptr);
}

void TDataFrameTreeViewFrame::DataCreated(TDataFrameController *, TNamedItem *Data)
{
    FControllerEditing = false;
    FTreeView->setEnabled(true);
    FillTree(Data);
}

void TDataFrameTreeViewFrame::DataDeleted(TDataFrameController *, TNamedItem *Data)
{
    if (FOnDeleteItem)
        FOnDeleteItem(Data);
    if (FList)
        FList->remove(Data);
    FControllerEditing = false;
    FTreeView->setEnabled(true);
    FillTree(nullptr);
}

void TDataFrameTreeViewFrame::ControllerStateChanged(TDataFrameController *, TDataFrameState State)
{
    const bool editing = State == dfsNew || State == dfsEdit;
    if (State == dfsNew && FRootNode) {
        FTemporaryItem = new QTreeWidgetItem(FRootNode, {QStringLiteral("Neues Element")});
        FTreeView->setCurrentItem(FTemporaryItem);
    } else if (FTemporaryItem) {
        const QSignalBlocker blocker(FTreeView);
        delete FTemporaryItem;
        FTemporaryItem = nullptr;
        FTreeView->setCurrentItem(FRootNode);
    }
    const bool warEditing = FControllerEditing;
    FControllerEditing = editing;
    FTreeView->setEnabled(!editing);
    // Keyboard users go on in the tree once the entry is done.
    if (warEditing && !editing)
        FTreeView->setFocus();
    // A changed name shows at once, in its sorted place.
    if (!editing) {
        if (TNamedItem *object = objektVon(FTreeView->currentItem()))
            FillTree(object);
    }
}

void TDataFrameTreeViewFrame::selectionChanged(QTreeWidgetItem *current)
{
    if (FControllerEditing || !FController)
        return;
    FController->SetData(objektVon(current));
}
