#pragma once

#include <QWidget>

class QLineEdit;
class TKategorie;
class TKategorienList;
class TNamedItem;
class TUnterkategorie;

// The operations of an edit frame for one page of the category editor's combined frame.
class TEinzelEditFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TEinzelEditFrame(QWidget *parent = nullptr);

    virtual bool CheckInput() = 0;
    virtual TNamedItem *CreateObject() = 0;
    virtual void DisposeObject() = 0;
    virtual void SaveToObject() = 0;
    void Clear();
    void Activate();

    // The entered name without surrounding blanks.
    QString name() const;
    void setName(const QString &text);

protected:
    QLineEdit *edName;
};

// A category's name; checked against all categories without regard to case.
class TKategorienEditFrame : public TEinzelEditFrame
{
    Q_OBJECT

public:
    explicit TKategorienEditFrame(QWidget *parent = nullptr);

    void Init(TKategorienList &AKategorienList);
    TKategorie *Kategorie() const { return FKategorie; }
    void SetKategorie(TKategorie *Value);

    // Not empty, and no other category has the name in any case; the category itself may change
    // the case of its own name.
    bool CheckInput() override;
    TNamedItem *CreateObject() override;
    void DisposeObject() override;
    void SaveToObject() override;

private:
    TKategorienList *FKategorienList = nullptr;
    TKategorie *FKategorie = nullptr;
};

// A subcategory's name; checked against its siblings, exactly.
class TUnterkategorienEditFrame : public TEinzelEditFrame
{
    Q_OBJECT

public:
    explicit TUnterkategorienEditFrame(QWidget *parent = nullptr);

    // The list is marked changed by every change made here.
    void Init(TKategorienList &AKategorienList, TKategorie *AParentKategorie);
    TUnterkategorie *Unterkategorie() const { return FUnterkategorie; }
    void SetUnterkategorie(TUnterkategorie *Value);

    // Not empty, and no other subcategory of the parent has exactly that name.
    bool CheckInput() override;
    // Also enters the new subcategory into its parent's list.
    TNamedItem *CreateObject() override;
    void DisposeObject() override;
    void SaveToObject() override;

private:
    TKategorienList *FKategorienList = nullptr;
    TKategorie *FParentKategorie = nullptr;
    TUnterkategorie *FUnterkategorie = nullptr;
    QLineEdit *edKategorie;
};
