#include "KategorienEditFrameU.h"

#include "model/KategorienU.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

// A name change marks nothing in the model itself; the editor marks the list, so that the
// change is saved and asked about, and lets the category boxes of other windows follow.
void aenderungMelden(TKategorienList &list)
{
    list.SetChanged(true);
    list.Refresh();
}

} // namespace

TEinzelEditFrame::TEinzelEditFrame(QWidget *parent) : QWidget(parent), edName(new QLineEdit(this))
{
    edName->setObjectName(QStringLiteral("edName"));
}

void TEinzelEditFrame::Clear()
{
    edName->clear();
}

void TEinzelEditFrame::Activate()
{
    edName->setFocus();
    edName->selectAll();
}

QString TEinzelEditFrame::name() const
{
    return edName->text().trimmed();
}

void TEinzelEditFrame::setName(const QString &text)
{
    edName->setText(text);
}

TKategorienEditFrame::TKategorienEditFrame(QWidget *parent) : TEinzelEditFrame(parent)
{
    setObjectName(QStringLiteral("KategorienEditFrame"));
    auto *layout = new QFormLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(QStringLiteral("Name"), edName);
    layout->labelForField(edName)->setObjectName(QStringLiteral("lbName"));
}

void TKategorienEditFrame::Init(TKategorienList &AKategorienList)
{
    FKategorienList = &AKategorienList;
}

void TKategorienEditFrame::SetKategorie(TKategorie *Value)
{
    FKategorie = Value;
    setName(Value ? Value->Name() : QString());
}

bool TKategorienEditFrame::CheckInput()
{
    if (name().isEmpty())
        return false;
    const TKategorie *vorhanden = FKategorienList->Find(name());
    return !vorhanden || vorhanden == FKategorie;
}

TNamedItem *TKategorienEditFrame::CreateObject()
{
    return FKategorienList->Add(name());
}

void TKategorienEditFrame::DisposeObject()
{
    if (!FKategorie)
        return;
    FKategorienList->Remove(FKategorie);
    FKategorie = nullptr;
}

void TKategorienEditFrame::SaveToObject()
{
    FKategorie->SetName(name());
    aenderungMelden(*FKategorienList);
}

TUnterkategorienEditFrame::TUnterkategorienEditFrame(QWidget *parent)
    : TEinzelEditFrame(parent), edKategorie(new QLineEdit(this))
{
    setObjectName(QStringLiteral("UnterkategorienEditFrame"));
    edKategorie->setObjectName(QStringLiteral("edKategorie"));
    edKategorie->setReadOnly(true);
    auto *layout = new QFormLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(QStringLiteral("Kategorie"), edKategorie);
    layout->addRow(QStringLiteral("Name"), edName);
    layout->labelForField(edName)->setObjectName(QStringLiteral("lName"));
}

void TUnterkategorienEditFrame::Init(TKategorienList &AKategorienList, TKategorie *AParentKategorie)
{
    FKategorienList = &AKategorienList;
    FParentKategorie = AParentKategorie;
    edKategorie->setText(AParentKategorie ? AParentKategorie->Name() : QString());
}

void TUnterkategorienEditFrame::SetUnterkategorie(TUnterkategorie *Value)
{
    FUnterkategorie = Value;
    setName(Value ? Value->Name() : QString());
}

bool TUnterkategorienEditFrame::CheckInput()
{
    if (name().isEmpty() || !FParentKategorie)
        return false;
    for (const TUnterkategorie *geschwister : FParentKategorie->UnterKategorien()) {
        if (geschwister != FUnterkategorie && geschwister->Name() == name())
            return false;
    }
    return true;
}

TNamedItem *TUnterkategorienEditFrame::CreateObject()
{
    TUnterkategorie *neu = FParentKategorie->UnterKategorien().Add(name());
    aenderungMelden(*FKategorienList);
    return neu;
}

void TUnterkategorienEditFrame::DisposeObject()
{
    if (!FUnterkategorie)
        return;
    FParentKategorie->UnterKategorien().Remove(FUnterkategorie);
    FUnterkategorie = nullptr;
}

void TUnterkategorienEditFrame::SaveToObject()
{
    FUnterkategorie->SetName(name());
    aenderungMelden(*FKategorienList);
}
