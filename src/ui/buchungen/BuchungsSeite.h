#pragma once

#include "BuchungKnoepfe.h"

#include <QWidget>

class QAction;
class QFrame;
class QLabel;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class TBuchung;
class TBuchungenModell;
class TFilterFrame;
class TKonto;
class TWelt;
class WeltSignale;

// The page "Kontodaten": the bookings of the account shown in the tree with count and balance,
// the filter above them, and below them the booking toolbar.
class TBuchungsSeite : public QWidget
{
    Q_OBJECT

public:
    // ASeiten: the page control that holds this page; leaving the page is guarded.
    explicit TBuchungsSeite(QTabWidget *ASeiten);

    void Init(TWelt &AWelt, WeltSignale &ASignale);

    TKonto *Konto() const { return FKonto; }
    // The tree shows this account (none: a folder). Switches the filter off, shows the kept
    // criteria and selects the last booking.
    void ZeigeKonto(TKonto *AKonto);
    void BuchungenAktualisieren();
    // Selects, focuses and shows the booking's row; nothing when it is not among the rows.
    void BuchungAuswaehlen(const TBuchung *ABuchung);
    // Lets go of the account and its bookings before the world is cleared or reloaded.
    void Vergessen();

    void SetFilterAktiv(bool AAktiv);
    bool FilterAktiv() const { return FFilterActive; }
    // The menu item "Filter (nur Konto)": whether the filter panel is wanted.
    void SetFilterGewuenscht(bool AGewuenscht);
    // "Filter an" while the filter is on and its panel hidden; empty otherwise.
    QString FilterHinweis() const;

    TBuchungState State() const;
    QTableView *liste() const { return lvBuchungen; }
    TBuchungenModell &modell() const { return *FModell; }
    TFilterFrame &filterFrame() const { return *FilterFrame; }

Q_SIGNALS:
    void filterHinweisGeaendert(const QString &AText);

private:
    QWidget *erzeugeKontoTeil();
    QWidget *erzeugeFilterTeil();
    QWidget *erzeugeBuchungTeil();
    QAction *knopf(const char *name, const QString &text, const QString &hinweis);
    void knoepfeAktualisieren();
    // Caption, the account's filter and the balance; the list is left to the caller.
    void filterSchalten(bool AAktiv);
    void filterPanelAnpassen();
    void lvBuchungenSelectItem();
    void zeilenAnzeigen();
    TBuchung *gewaehlteBuchung() const;
    int gewaehlteZeile() const;
    void waehleZeile(int AZeile);

    void tbLoeschenClick();
    void FilterGeaendert();

    TWelt *FWelt = nullptr;
    QTabWidget *FSeiten;
    TKonto *FKonto = nullptr;
    // The kind of account whose columns the list shows.
    TKontoTyp FSpaltenTyp = ktKonto;
    bool FFilterActive = false;
    bool FFilterGewuenscht = false;
    TBuchung *FGezeigt = nullptr;
    TBuchungenModell *FModell;

    QWidget *pKonto;
    QLabel *lbKontoname;
    QWidget *plFilter;
    QFrame *plFilterCaption;
    QToolButton *lFilterCaption;
    TFilterFrame *FilterFrame;
    QTableView *lvBuchungen;
    QLabel *lAnzBuchungen;
    QLabel *lGesamt;
    QLabel *ctGesamt;
    QToolBar *tbBuchung;
    QAction *tbImport;
    QAction *tbImportDivider;
    QAction *tbNeu;
    QAction *tbAendern;
    QAction *tbSpeichern;
    QAction *tbAbbrechen;
    QAction *tbLoeschen;
};
