#include "ZuordnungsRegelnFormU.h"

#include "datafile/WeltU.h"
#include "ui/dataframe/DataFrameControllerU.h"
#include "ui/dataframe/DataFrameItem.h"
#include "ui/dataframe/DataFrameListViewU.h"
#include "ui/dataframe/DataFrameToolbarU.h"
#include "ui/dataframe/EditorTeilung.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

TZuordnungsRegelnForm::TZuordnungsRegelnForm(TWelt &AWelt, QWidget *parent, const TZuordnungsRegel *AVorlage)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FListe(AWelt.Zuordnungsregeln(), AWelt.Kontos())
{
    setObjectName(QStringLiteral("ZuordnungsRegelnForm"));
    setWindowTitle(QStringLiteral("Zuordnungsregeln"));

    DataFrameListViewFrame = new TDataFrameListViewFrame;
    DataFrameListViewFrame->SetSortiert(false);
    DataFrameListViewFrame->ListView()->setAccessibleName(QStringLiteral("Zuordnungsregeln"));
    DataFrameListViewFrame->ListView()->setWordWrap(true);
    DataFrameListViewFrame->SetOnGetEntryCaption([](TNamedItem *object) { return object->Name(); });
    auto *plRight = new QWidget;
    plRight->setObjectName(QStringLiteral("plRight"));
    Toolbar = new TDataFrameToolbar(plRight);
    ZuordnungsRegelEditFrame = new TZuordnungsRegelEditFrame(FListe, AWelt, plRight);
    btHoch = new QPushButton(QStringLiteral("Nach &oben"));
    btHoch->setObjectName(QStringLiteral("btHoch"));
    btRunter = new QPushButton(QStringLiteral("Nach &unten"));
    btRunter->setObjectName(QStringLiteral("btRunter"));
    auto *lReihenfolge = new QLabel(QStringLiteral("Die erste passende Regel gilt."));
    lReihenfolge->setObjectName(QStringLiteral("lReihenfolge"));
    auto *reihenfolge = new QHBoxLayout;
    reihenfolge->addWidget(lReihenfolge, 1);
    reihenfolge->addWidget(btHoch);
    reihenfolge->addWidget(btRunter);
    auto *rechts = new QVBoxLayout(plRight);
    rechts->setContentsMargins(0, 0, 0, 0);
    rechts->addWidget(Toolbar);
    rechts->addWidget(ZuordnungsRegelEditFrame);
    rechts->addLayout(reihenfolge);
    rechts->addStretch();

    editorTeilen(this, DataFrameListViewFrame, plRight, 820, 420, 380);

    FController = std::make_unique<TDataFrameController>(*ZuordnungsRegelEditFrame, this);
    Toolbar->Init(FController.get());
    DataFrameListViewFrame->Init(FController.get(), &FListe, QString());
    ZuordnungsRegelEditFrame->SetOnGespeichert([this] { listeAuffrischen(); });
    // The tool bar follows the state; the order buttons follow it, too.
    FController->SetOnSetToolbarState([this](TDataFrameController *, TDataFrameState State) {
        Toolbar->SetButtonStates(State);
        knoepfeAnpassen();
    });
    connect(DataFrameListViewFrame->ListView(), &QTreeWidget::currentItemChanged, this,
            &TZuordnungsRegelnForm::knoepfeAnpassen);
    connect(btHoch, &QPushButton::clicked, this, [this] { verschieben(-1); });
    connect(btRunter, &QPushButton::clicked, this, [this] { verschieben(+1); });
    knoepfeAnpassen();
    DataFrameListViewFrame->ListView()->setFocus();
    if (AVorlage) {
        FController->New();
        ZuordnungsRegelEditFrame->Zeige(*AVorlage);
    }
}

TZuordnungsRegelnForm::~TZuordnungsRegelnForm() = default;

void TZuordnungsRegelnForm::knoepfeAnpassen()
{
    const auto *eintrag = static_cast<const TRegelEintrag *>(FController->Data());
    const bool ansehen = FController->State() == dfsView && eintrag;
    btHoch->setEnabled(ansehen && eintrag->Index > 0);
    btRunter->setEnabled(ansehen && eintrag->Index + 1 < FListe.count());
}

void TZuordnungsRegelnForm::listeAuffrischen()
{
    TNamedItem *aktuell = FController->Data();
    DataFrameListViewFrame->FillList();
    QTreeWidget *liste = DataFrameListViewFrame->ListView();
    const QSignalBlocker blocker(liste);
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        if (objektVon(liste->topLevelItem(i)) == aktuell)
            liste->setCurrentItem(liste->topLevelItem(i));
    }
    knoepfeAnpassen();
}

void TZuordnungsRegelnForm::verschieben(int ARichtung)
{
    const auto *eintrag = static_cast<const TRegelEintrag *>(FController->Data());
    if (FController->State() == dfsView && eintrag && FListe.Verschieben(*eintrag, ARichtung))
        listeAuffrischen();
}

void TZuordnungsRegelnForm::reject()
{
    if (FController->Schliessen())
        QDialog::reject();
}
