#pragma once

#include "ui/dataframe/BaseEditFrameU.h"

class QComboBox;
class QLabel;
class QStackedWidget;
class QWidget;
class TEinzelEditFrame;
class TKategorie;
class TKategorienEditFrame;
class TKategorienList;
class TUnterkategorienEditFrame;

// The category editor's edit frame: a page for categories and one for subcategories; the
// selected object decides which one is in use. A new entry becomes a category, or a
// subcategory of the category chosen in "Unterkategorie von".
class TKategorienUnterkategorienEditFrame : public TBaseEditFrame
{
    Q_OBJECT

public:
    explicit TKategorienUnterkategorienEditFrame(QWidget *parent = nullptr);

    void Init(TKategorienList &AKategorienList);

    void SetData(TNamedItem *Value) override;
    void SetEditsEnabled(bool Enabled) override;
    bool CheckInput() override;
    // Offers the category of a selected subcategory as the parent of the new entry.
    void Clear() override;
    void Activate() override;
    TNamedItem *CreateObject() override;
    void DisposeObject() override;
    void SaveToObject() override;

private:
    void aktiviere(TEinzelEditFrame *frame);
    void elternGewaehlt();

    TKategorienList *FKategorienList = nullptr;
    TEinzelEditFrame *FActiveSubFrame = nullptr;
    QStackedWidget *PageControl;
    QWidget *tsKategorien;
    QWidget *tsUnterkategorien;
    TKategorienEditFrame *FKategorienFrame;
    TUnterkategorienEditFrame *FUnterkategorienFrame;
    QLabel *lUnterkategorieVon;
    QComboBox *cbxUnterkategorieVon;
};
