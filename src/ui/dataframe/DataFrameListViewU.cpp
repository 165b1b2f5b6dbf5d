#include "DataFrameListViewU.h"

#include "DataFrameControllerU.h"
#include "DataFrameItem.h"
#include "DataFrameListe.h"
#include "core/Collation.h"

#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

int TListViewItemRemover::RemoveByData(QTreeWidget *AListView, const TNamedItem *AData)
{
    for (int i = 0; i < AListView->topLevelItemCount(); ++i) {
        if (objektVon(AListView->topLevelItem(i)) == AData) {
            delete AListView->takeTopLevelItem(i);
            return i;
        }
    }
    return -1;
}

TDataFrameListViewFrame::TDataFrameListViewFrame(QWidget *parent)
    : TDataFrameBaseViewFrame(parent), FListView(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("DataFrameListViewFrame"));
    FListView->setObjectName(QStringLiteral("ListView"));
    FListView->setHeaderHidden(true);
    FListView->setRootIsDecorated(false);
    FListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FListView);
    connect(FListView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (FController)
            FController->SetData(objektVon(current));
    });
}

TDataFrameListViewFrame::~TDataFrameListViewFrame()
{
    FListView->disconnect(this);
}

QWidget *TDataFrameListViewFrame::GetControl() const
{
    return FListView;
}

void TDataFrameListViewFrame::Init(TDataFrameController *AController, TDataFrameListe *AList, const QString &ARootName)
{
    TDataFrameBaseViewFrame::Init(AController, AList, ARootName);
    FillList();
    if (FListView->topLevelItemCount() > 0)
        waehleZeile(0);
}

void TDataFrameListViewFrame::FillList()
{
    const QSignalBlocker blocker(FListView);
    FListView->clear();
    if (!FList)
        return;
    QList<QTreeWidgetItem *> zeilen;
    zeilen.reserve(FList->count());
    for (int i = 0; i < FList->count(); ++i) {
        TNamedItem *object = FList->item(i);
        auto *item = new QTreeWidgetItem;
        setzeObjekt(item, object);
        if (FOnFillItem)
            FOnFillItem(item, object);
        else
            item->setText(0, caption(object));
        zeilen.append(item);
    }
    if (FSortiert) {
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
            return CompareStr(a->text(0), b->text(0)) < 0;
        });
    }
    FListView->addTopLevelItems(zeilen);
}

void TDataFrameListViewFrame::waehleZeile(int row)
{
    QTreeWidgetItem *item = row >= 0 ? FListView->topLevelItem(row) : nullptr;
    {
        const QSignalBlocker blocker(FListView);
        FListView->setCurrentItem(item);
    }
    if (FController)
        FController->SetData(objektVon(item));
}

void TDataFrameListViewFrame::DataCreated(TDataFrameController *, TNamedItem *Data)
{
    FillList();
    for (int i = 0; i < FListView->topLevelItemCount(); ++i) {
        if (objektVon(FListView->topLevelItem(i)) == Data) {
            waehleZeile(i);
            return;
        }
    }
}

void TDataFrameListViewFrame::DataDeleted(TDataFrameController *, TNamedItem *Data)
{
    const int index = TListViewItemRemover::RemoveByData(FListView, Data);
    if (FList)
        FList->remove(Data);
    FillList();
    const int count = FListView->topLevelItemCount();
    waehleZeile(count == 0 ? -1 : std::min(std::max(index, 0), count - 1));
}

void TDataFrameListViewFrame::ControllerStateChanged(TDataFrameController *, TDataFrameState State)
{
    const bool warGesperrt = !FListView->isEnabled();
    FListView->setEnabled(State == dfsView);
    // Keyboard users go on in the list once the entry is done.
    if (warGesperrt && State == dfsView)
        FListView->setFocus();
    // After a cancelled new entry the selected row is the current object again.
    if (State == dfsView && FController && !FController->Data() && FListView->currentItem())
        FController->SetData(objektVon(FListView->currentItem()));
}
