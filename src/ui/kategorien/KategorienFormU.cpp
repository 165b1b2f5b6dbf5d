#include "KategorienFormU.h"

#include "KategorienUnterkategorienEditFrameU.h"
#include "datafile/WeltU.h"
#include "model/KategorienU.h"
#include "ui/basis/WarteCursor.h"
#include "ui/dataframe/DataFrameControllerU.h"
#include "ui/dataframe/DataFrameToolbarU.h"
#include "ui/dataframe/DataFrameTreeViewU.h"
#include "ui/dataframe/EditorTeilung.h"

#include <QTreeWidget>
#include <QVBoxLayout>

TKategorienForm::TKategorienForm(TWelt &AWelt, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), FWelt(AWelt),
      FListe(AWelt.Kategorien())
{
    setObjectName(QStringLiteral("KategorienForm"));
    setWindowTitle(QStringLiteral(" Kategorien verwalten"));
    {
        const WarteCursor warten;
        TKategorienZaehler::ZaehleKategorien(FWelt.Buchungen(), FKategorienAnzahlList);
    }

    DataFrameTreeViewFrame = new TDataFrameTreeViewFrame;
    DataFrameTreeViewFrame->TreeView()->setAccessibleName(QStringLiteral("Kategorien"));
    auto *plRight = new QWidget;
    plRight->setObjectName(QStringLiteral("plRight"));
    Toolbar = new TDataFrameToolbar(plRight);
    KategorienUnterkategorienEditFrame = new TKategorienUnterkategorienEditFrame(plRight);
    auto *rechts = new QVBoxLayout(plRight);
    rechts->setContentsMargins(0, 0, 0, 0);
    rechts->addWidget(Toolbar);
    rechts->addWidget(KategorienUnterkategorienEditFrame);
    rechts->addStretch();

    editorTeilen(this, DataFrameTreeViewFrame, plRight, 628, 364, 304);

    FController = std::make_unique<TDataFrameController>(*KategorienUnterkategorienEditFrame, this);
    DataFrameTreeViewFrame->SetOnGetEntryCaption([this](TNamedItem *object) { return caption(object); });
    DataFrameTreeViewFrame->SetOnGetChildList([](TNamedItem *object, std::vector<TNamedItem *> &kinder) {
        kinder.clear();
        if (auto *kategorie = dynamic_cast<TKategorie *>(object)) {
            for (TUnterkategorie *unter : kategorie->UnterKategorien())
                kinder.push_back(unter);
        }
    });
    DataFrameTreeViewFrame->SetOnDeleteItem([this](TNamedItem *object) { loeschen(object); });
    Toolbar->Init(FController.get());
    DataFrameTreeViewFrame->Init(FController.get(), &FListe, QStringLiteral("Kategorien"));
    KategorienUnterkategorienEditFrame->Init(FWelt.Kategorien());
    DataFrameTreeViewFrame->TreeView()->setFocus();
}

TKategorienForm::~TKategorienForm() = default;

namespace {

template<class Eintrag>
QString mitAnzahl(const QString &name, const Eintrag *eintrag)
{
    return eintrag ? QStringLiteral("%1 (%2)").arg(name).arg(eintrag->Anzahl()) : name;
}

} // namespace

QString TKategorienForm::caption(TNamedItem *object) const
{
    if (auto *kategorie = dynamic_cast<TKategorie *>(object))
        return mitAnzahl(kategorie->Name(), FKategorienAnzahlList.Find(kategorie));
    if (auto *unter = dynamic_cast<TUnterkategorie *>(object))
        return mitAnzahl(unter->Name(), FKategorienAnzahlList.FindUnterkategorienAnzahl(unter->Parent(), unter));
    return QString();
}

void TKategorienForm::loeschen(TNamedItem *object)
{
    TKategorienList &kategorien = FWelt.Kategorien();
    if (auto *kategorie = dynamic_cast<TKategorie *>(object); kategorie && kategorien.IndexOf(kategorie) >= 0) {
        FKategorienAnzahlList.Remove(kategorie);
        kategorien.DeleteKategorie(kategorie);
    } else if (auto *unter = dynamic_cast<TUnterkategorie *>(object)) {
        if (TKategorienAnzahl *anzahl = FKategorienAnzahlList.Find(unter->Parent()))
            anzahl->UnterkategorienAnzahlList().Remove(unter);
        kategorien.DeleteUnterkategorie(unter);
        // Removing a subcategory marks nothing in the model itself.
        kategorien.SetChanged(true);
    }
}

void TKategorienForm::reject()
{
    if (FController->Schliessen())
        QDialog::reject();
}
