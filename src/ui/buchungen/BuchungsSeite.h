#pragma once

#include "BuchungKnoepfe.h"

#include <QWidget>

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QTableView;
class QToolBar;
class QToolButton;
class TBuchung;
class TBuchungEditFrame;
class TBuchungenModell;
class TCurrText;
class TFilterFrame;
struct TFilterOptions;
class TKonto;
class TSwiftMT940ImportHandler;
class TWelt;
class WeltSignale;

// The page "Kontodaten": the bookings of the account shown in the tree with count and balance,
// the filter above them, and below them the booking toolbar.
class TBuchungsSeite : public QWidget
{
    Q_OBJECT

public:
    explicit TBuchungsSeite(QWidget *parent = nullptr);

    void Init(TWelt &AWelt, WeltSignale &ASignale);
    // The statement import whose current item "Import" books; a save of that booking moves it on.
    void SetImportHandler(TSwiftMT940ImportHandler *AHandler);
    // Shows or hides "Import" and its separator (while the statement window is open).
    void SetImportSichtbar(bool ASichtbar);

    TKonto *Konto() const { return FKonto; }
    // The tree shows this account (none: a folder). Switches the filter off, shows the kept
    // criteria and selects the last booking.
    void ZeigeKonto(TKonto *AKonto);
    // ASaldenAktuell: the shown account's balances are known to be fresh (a save or delete has
    // just recomputed it and no filter is on), so the walk over its bookings is saved.
    void BuchungenAktualisieren(bool ASaldenAktuell = false);
    // Selects and shows the booking's row; nothing when it is not among the rows. The focus stays
    // where it is.
    void BuchungAuswaehlen(const TBuchung *ABuchung);
    // Lets go of the account and its bookings before the world is cleared or reloaded.
    void Vergessen();

    void SetFilterAktiv(bool AAktiv);
    // The shown account's bookings that the criteria let through, with the filter on.
    void FilterZeigen(const TFilterOptions &AFilter);
    bool FilterAktiv() const { return FFilterActive; }
    // The menu item "Filter (nur Konto)": whether the filter panel is wanted.
    void SetFilterGewuenscht(bool AGewuenscht);
    // "Filter an" while the filter is on and its panel hidden; empty otherwise.
    QString FilterHinweis() const;

    // Before the page or its account is left: a booking being edited is saved, dropped or kept
    // as the user answers. False when the user stays with the input.
    bool verlassen();

    TBuchungState State() const;
    // The commands of the editing cycle; each does nothing where its button would be disabled.
    void tbNeuClick();
    void tbImportClick();
    void tbAendernClick();
    // True when the booking was saved (or nothing was being edited).
    bool tbSpeichernClick();
    void tbAbbrechenClick();
    void tbLoeschenClick();

    // What Tab reaches on the page, top to bottom: the filter, the list, the toolbar, the editor.
    QList<QWidget *> tabFolge() const;

    QTableView *liste() const { return lvBuchungen; }
    TBuchungEditFrame &editor() const { return *BuchungEditFrame; }
    TBuchungenModell &modell() const { return *FModell; }
    TFilterFrame &filterFrame() const { return *FilterFrame; }

Q_SIGNALS:
    void filterHinweisGeaendert(const QString &AText);
    // The shown account's filter was switched or its criteria changed: its chart is stale.
    void filterAngewendet();
    // A booking is being entered or changed: tree, list and file commands wait.
    void bearbeitungGeaendert(bool ABearbeitet);

protected:
    // The keys of the editing cycle (Insert, Enter, Esc) and the double click on a row.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void verlorenesKontoVergessen();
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
    void tastenFiltern(QWidget *AWidget);
    bool taste(QKeyEvent *AEvent);
    void bearbeitungAnzeigen();
    void bearbeitungBeginnen(TBuchungState AState);

    void FilterGeaendert();

    TWelt *FWelt = nullptr;
    TKonto *FKonto = nullptr;
    // The kind of account whose columns the list shows.
    TKontoTyp FSpaltenTyp = ktKonto;
    bool FFilterActive = false;
    bool FFilterGewuenscht = false;
    // The booking chosen before "Neu", chosen again on "Abbrechen".
    TBuchung *FLastItem = nullptr;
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
    TCurrText *ctGesamt;
    QWidget *pBuchung;
    QToolBar *tbBuchung;
    QAction *tbImport;
    QAction *tbImportDivider;
    QAction *tbNeu;
    QAction *tbAendern;
    QAction *tbSpeichern;
    QAction *tbAbbrechen;
    QAction *tbLoeschen;
    TBuchungEditFrame *BuchungEditFrame = nullptr;
    TSwiftMT940ImportHandler *FImport = nullptr;
};
