// The filter of the booking page: switching it, its criteria, its panel and its hint.
#include "BuchungsSeite.h"

#include "BuchungenModell.h"
#include "FilterFrameU.h"
#include "model/KontoU.h"
#include "ui/buchungseditor/BuchungEditFrameU.h"
#include "ui/widgets/CurrText.h"

#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>

void TBuchungsSeite::filterSchalten(bool AAktiv)
{
    lFilterCaption->setText(AAktiv ? QStringLiteral("Filter\nan") : QStringLiteral("Filter\naus"));
    {
        // The switch already shows the state it was toggled to; from the program it follows
        // without running the filter a second time.
        const QSignalBlocker still(lFilterCaption);
        lFilterCaption->setChecked(AAktiv);
    }
    plFilterCaption->setFrameShadow(AAktiv ? QFrame::Sunken : QFrame::Raised);
    // Switched on, the list is made by the refresh that follows, from the sorted bookings.
    if (FKonto && AAktiv)
        FKonto->SetFilterOptions(FilterFrame->FilterOptions());
    else if (FKonto)
        FKonto->SetFilterActive(false);
    FFilterActive = AAktiv;
    // A balance of part of the bookings would mislead.
    lGesamt->setVisible(!AAktiv);
    ctGesamt->setVisible(!AAktiv);
}

void TBuchungsSeite::SetFilterAktiv(bool AAktiv)
{
    const TBuchung *gezeigt = BuchungEditFrame->Buchung();
    filterSchalten(AAktiv);
    BuchungenAktualisieren();
    // The booking shown stays chosen when the filter lets it through; otherwise the last one.
    BuchungAuswaehlen(gezeigt);
    const int zeilen = FModell->rowCount();
    if (gewaehlteZeile() >= 0)
        lvBuchungen->scrollTo(lvBuchungen->currentIndex());
    else if (zeilen > 0)
        waehleZeile(zeilen - 1);
    Q_EMIT filterHinweisGeaendert(FilterHinweis());
    Q_EMIT filterAngewendet();
}

void TBuchungsSeite::FilterZeigen(const TFilterOptions &AFilter)
{
    FilterFrame->SetFilterOptions(AFilter);
    if (FKonto)
        FKonto->SetFilterOptions(AFilter);
    SetFilterAktiv(true);
}

void TBuchungsSeite::FilterGeaendert()
{
    // Criteria are kept with their account, also while its filter is off.
    if (FKonto && FKonto->Typ() == ktKonto)
        FKonto->SetFilterOptions(FilterFrame->FilterOptions());
    if (FFilterActive)
        SetFilterAktiv(true);
}

void TBuchungsSeite::SetFilterGewuenscht(bool AGewuenscht)
{
    FFilterGewuenscht = AGewuenscht;
    filterPanelAnpassen();
    if (AGewuenscht && gewaehlteZeile() >= 0)
        lvBuchungen->scrollTo(lvBuchungen->currentIndex());
}

void TBuchungsSeite::filterPanelAnpassen()
{
    plFilter->setVisible(FKonto && FKonto->Typ() == ktKonto && FFilterGewuenscht);
    Q_EMIT filterHinweisGeaendert(FilterHinweis());
}

QString TBuchungsSeite::FilterHinweis() const
{
    return FFilterActive && plFilter->isHidden() ? QStringLiteral("Filter an") : QString();
}
