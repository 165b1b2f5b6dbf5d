#include "KategorienUnterkategorienEditFrameU.h"

#include "KategorienEditFrameU.h"
#include "core/Collation.h"
#include "model/KategorienU.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QWidget *seite(const char *name, QWidget *inhalt)
{
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inhalt);
    layout->addStretch();
    return page;
}

} // namespace

TKategorienUnterkategorienEditFrame::TKategorienUnterkategorienEditFrame(QWidget *parent)
    : TBaseEditFrame(parent), PageControl(new QStackedWidget(this)), FKategorienFrame(new TKategorienEditFrame),
      FUnterkategorienFrame(new TUnterkategorienEditFrame),
      lUnterkategorieVon(new QLabel(QStringLiteral("Unterkategorie von"), this)),
      cbxUnterkategorieVon(new QComboBox(this))
{
    setObjectName(QStringLiteral("KategorienUnterkategorienEditFrame"));
    PageControl->setObjectName(QStringLiteral("PageControl"));
    tsKategorien = seite("tsKategorien", FKategorienFrame);
    tsUnterkategorien = seite("tsUnterkategorien", FUnterkategorienFrame);
    PageControl->addWidget(tsKategorien);
    PageControl->addWidget(tsUnterkategorien);
    cbxUnterkategorieVon->setObjectName(QStringLiteral("cbxUnterkategorieVon"));
    lUnterkategorieVon->setBuddy(cbxUnterkategorieVon);

    auto *neu = new QFormLayout;
    neu->setContentsMargins(0, 0, 0, 0);
    neu->addRow(lUnterkategorieVon, cbxUnterkategorieVon);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(neu);
    layout->addWidget(PageControl);
    lUnterkategorieVon->hide();
    cbxUnterkategorieVon->hide();
    connect(cbxUnterkategorieVon, &QComboBox::currentIndexChanged, this, [this] { elternGewaehlt(); });
}

void TKategorienUnterkategorienEditFrame::Init(TKategorienList &AKategorienList)
{
    FKategorienList = &AKategorienList;
    FKategorienFrame->Init(AKategorienList);
    aktiviere(FKategorienFrame);
}

void TKategorienUnterkategorienEditFrame::aktiviere(TEinzelEditFrame *frame)
{
    FActiveSubFrame = frame;
    PageControl->setCurrentWidget(frame == FKategorienFrame ? tsKategorien : tsUnterkategorien);
}

void TKategorienUnterkategorienEditFrame::SetData(TNamedItem *Value)
{
    TBaseEditFrame::SetData(Value);
    if (auto *unter = dynamic_cast<TUnterkategorie *>(Value)) {
        FUnterkategorienFrame->Init(*FKategorienList, unter->Parent());
        FUnterkategorienFrame->SetUnterkategorie(unter);
        aktiviere(FUnterkategorienFrame);
    } else if (auto *kategorie = dynamic_cast<TKategorie *>(Value)) {
        FKategorienFrame->SetKategorie(kategorie);
        aktiviere(FKategorienFrame);
    } else {
        // No object: a new entry keeps the page its parent choice asked for.
        FKategorienFrame->SetKategorie(nullptr);
        FUnterkategorienFrame->SetUnterkategorie(nullptr);
    }
}

void TKategorienUnterkategorienEditFrame::SetEditsEnabled(bool Enabled)
{
    TBaseEditFrame::SetEditsEnabled(Enabled);
    const bool neu = State() == dfsNew;
    lUnterkategorieVon->setVisible(neu);
    cbxUnterkategorieVon->setVisible(neu);
}

bool TKategorienUnterkategorienEditFrame::CheckInput()
{
    return FActiveSubFrame->CheckInput();
}

void TKategorienUnterkategorienEditFrame::Clear()
{
    auto *unter = dynamic_cast<TUnterkategorie *>(FData);
    std::vector<TKategorie *> kategorien(FKategorienList->begin(), FKategorienList->end());
    std::sort(kategorien.begin(), kategorien.end(),
              [](const TKategorie *a, const TKategorie *b) { return CompareStr(a->Name(), b->Name()) < 0; });
    {
        const QSignalBlocker blocker(cbxUnterkategorieVon);
        cbxUnterkategorieVon->clear();
        cbxUnterkategorieVon->addItem(QStringLiteral("(keine – neue Kategorie)"));
        for (TKategorie *kategorie : kategorien) {
            cbxUnterkategorieVon->addItem(kategorie->Name(),
                                          QVariant::fromValue(reinterpret_cast<quintptr>(kategorie)));
            if (unter && unter->Parent() == kategorie)
                cbxUnterkategorieVon->setCurrentIndex(cbxUnterkategorieVon->count() - 1);
        }
    }
    elternGewaehlt();
    FActiveSubFrame->Clear();
}

void TKategorienUnterkategorienEditFrame::elternGewaehlt()
{
    const QString eingabe = FActiveSubFrame->name();
    auto *eltern = reinterpret_cast<TKategorie *>(cbxUnterkategorieVon->currentData().value<quintptr>());
    if (eltern) {
        FUnterkategorienFrame->Init(*FKategorienList, eltern);
        FUnterkategorienFrame->SetUnterkategorie(nullptr);
        aktiviere(FUnterkategorienFrame);
    } else {
        FKategorienFrame->SetKategorie(nullptr);
        aktiviere(FKategorienFrame);
    }
    FActiveSubFrame->setName(eingabe);
}

void TKategorienUnterkategorienEditFrame::Activate()
{
    FActiveSubFrame->Activate();
}

TNamedItem *TKategorienUnterkategorienEditFrame::CreateObject()
{
    return FActiveSubFrame->CreateObject();
}

void TKategorienUnterkategorienEditFrame::DisposeObject()
{
    FActiveSubFrame->DisposeObject();
    FData = nullptr;
}

void TKategorienUnterkategorienEditFrame::SaveToObject()
{
    FActiveSubFrame->SaveToObject();
}
