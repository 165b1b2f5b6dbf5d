#include "EmpfaengerFormU.h"

#include "datafile/WeltU.h"
#include "model/EmpfaengerU.h"
#include "ui/dataframe/DataFrameListViewU.h"
#include "ui/dataframe/DataFrameToolbarU.h"
#include "ui/dataframe/EditorTeilung.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

TEmpfaengerForm::TEmpfaengerForm(TWelt &AWelt, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), FListe(AWelt.Empfaengers())
{
    setObjectName(QStringLiteral("EmpfaengerForm"));
    setWindowTitle(QStringLiteral("Empfänger"));

    auto *DataFrameListViewFrame = new TDataFrameListViewFrame;
    DataFrameListViewFrame->ListView()->setAccessibleName(QStringLiteral("Empfänger"));
    DataFrameListViewFrame->SetOnGetEntryCaption([](TNamedItem *object) { return object->Name(); });
    auto *plRight = new QWidget;
    plRight->setObjectName(QStringLiteral("plRight"));
    auto *rechts = new QVBoxLayout(plRight);
    rechts->setContentsMargins(0, 0, 0, 0);
    // Without a controller every button stays disabled: nothing here changes the payees.
    rechts->addWidget(new TDataFrameToolbar(plRight));
    auto *lHinweis = new QLabel(QStringLiteral("Empfänger entstehen beim Buchen; hier werden sie nur angezeigt."),
                                plRight);
    lHinweis->setObjectName(QStringLiteral("lHinweis"));
    lHinweis->setWordWrap(true);
    rechts->addWidget(lHinweis);
    rechts->addStretch();

    editorTeilen(this, DataFrameListViewFrame, plRight, 655, 431, 343);

    DataFrameListViewFrame->Init(nullptr, &FListe, QString());
}
