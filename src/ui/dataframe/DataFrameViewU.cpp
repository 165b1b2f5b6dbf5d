#include "DataFrameViewU.h"

#include "DataFrameControllerU.h"

void TDataFrameBaseViewFrame::Init(TDataFrameController *AController, TDataFrameListe *AList, const QString &ARootName)
{
    FController = AController;
    FList = AList;
    FRootName = ARootName;
    if (!FController)
        return;
    FController->SetOnDataCreate([this](TDataFrameController *s, TNamedItem *d) { DataCreated(s, d); });
    FController->SetOnDataDelete([this](TDataFrameController *s, TNamedItem *d) { DataDeleted(s, d); });
    FController->SetOnChangeState(
        [this](TDataFrameController *s, TDataFrameState st) { ControllerStateChanged(s, st); });
}
