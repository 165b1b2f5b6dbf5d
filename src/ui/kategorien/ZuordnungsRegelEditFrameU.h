#pragma once

#include "model/ZuordnungsRegelnU.h"
#include "ui/dataframe/BaseEditFrameU.h"
#include "ui/dataframe/DataFrameListe.h"

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class TNamenListe;
class TWelt;

// A rule as the editing framework sees it: its place in the list and its caption.
class TRegelEintrag : public TNamedItem
{
public:
    TRegelEintrag() : TNamedItem(QString()) {}
    int Index = 0;
};

// The world's assignment rules for the framework's list view, in their order, each captioned
// with its number and what it does.
class TRegelListe : public TDataFrameListe
{
public:
    TRegelListe(TZuordnungsRegeln &ARegeln, const TKontos &AKontos);

    int count() const override { return int(m_eintraege.size()); }
    TNamedItem *item(int index) const override { return m_eintraege[size_t(index)].get(); }
    void remove(const TNamedItem *object) override;

    const TZuordnungsRegel &Regel(const TRegelEintrag &AEintrag) const { return m_regeln.Items(AEintrag.Index); }
    // Each returns the reason of a refusal or an empty text.
    QString Hinzufuegen(const TZuordnungsRegel &ARegel, TRegelEintrag *&ANeu);
    QString Ersetzen(const TRegelEintrag &AEintrag, const TZuordnungsRegel &ARegel);
    // One place up (-1) or down (+1); false at the end of the list.
    bool Verschieben(const TRegelEintrag &AEintrag, int ARichtung);

private:
    void nummerieren();

    TZuordnungsRegeln &m_regeln;
    const TKontos &m_kontos;
    std::vector<std::unique_ptr<TRegelEintrag>> m_eintraege;
};

// The fields of one rule: the field of the item it looks at, how it compares, the text or the
// amount range, and what it sets. A rule the program cannot use is refused with its reason.
class TZuordnungsRegelEditFrame : public TBaseEditFrame
{
    Q_OBJECT

public:
    TZuordnungsRegelEditFrame(TRegelListe &AListe, TWelt &AWelt, QWidget *parent = nullptr);

    void SetData(TNamedItem *Value) override;
    void SetEditsEnabled(bool Enabled) override;
    // Sets the reason shown under the fields when the rule cannot be used.
    bool CheckInput() override;
    void Clear() override;
    void Activate() override;
    TNamedItem *CreateObject() override;
    // The rule entries belong to the list.
    void DisposeObject() override { FData = nullptr; }
    void SaveToObject() override;

    // Shows the rule in the fields.
    void Zeige(const TZuordnungsRegel &ARegel);
    // The rule the fields give; the reason when an amount cannot be read.
    TZuordnungsRegel Regel(QString &AGrund) const;
    QString Grund() const;
    // Called after a changed rule was saved, so that the list shows its new caption.
    void SetOnGespeichert(std::function<void()> AEvent) { FOnGespeichert = std::move(AEvent); }

private:
    void vergleichAnpassen();

    TRegelListe &FListe;
    TWelt &FWelt;
    std::shared_ptr<TNamenListe> FEmpfaengerNamen;
    std::shared_ptr<TNamenListe> FKategorienNamen;
    std::function<void()> FOnGespeichert;
    QComboBox *cbFeld;
    QComboBox *cbVergleich;
    QLineEdit *edText;
    QLineEdit *edVon;
    QLineEdit *edBis;
    QLineEdit *edEmpfaenger;
    QLineEdit *edKategorie;
    QLineEdit *edUnterkategorie;
    QComboBox *cbGegenkonto;
    QLabel *lGrund;
};
