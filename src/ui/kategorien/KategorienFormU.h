#pragma once

#include "analysis/KategorienZaehlerU.h"
#include "model/KategorienU.h"
#include "ui/dataframe/DataFrameListe.h"

#include <QDialog>

#include <memory>

class TDataFrameController;
class TDataFrameToolbar;
class TDataFrameTreeViewFrame;
class TKategorienUnterkategorienEditFrame;
class TWelt;

// Categories and subcategories with the number of bookings that use them; add, rename and
// delete go straight into the world's category list.
class TKategorienForm : public QDialog
{
    Q_OBJECT

public:
    explicit TKategorienForm(TWelt &AWelt, QWidget *parent = nullptr);
    ~TKategorienForm() override;

    int Execute() { return exec(); }

    TDataFrameController &controller() const { return *FController; }
    // "Name (Anzahl)", or the name alone when no money booking uses it.
    QString caption(TNamedItem *object) const;

    // Closing while an entry is edited asks whether to save it first.
    void reject() override;

private:
    void loeschen(TNamedItem *object);

    TWelt &FWelt;
    TKategorienAnzahlList FKategorienAnzahlList;
    TDataFrameListeVon<TKategorie> FListe;
    TDataFrameTreeViewFrame *DataFrameTreeViewFrame;
    TDataFrameToolbar *Toolbar;
    TKategorienUnterkategorienEditFrame *KategorienUnterkategorienEditFrame;
    std::unique_ptr<TDataFrameController> FController;
};
