#include "BuchungsSeite.h"

#include "BuchungenModell.h"
#include "FilterFrameU.h"
#include "core/Currency.h"
#include "core/FormatSettings.h"
#include "datafile/WeltU.h"
#include "model/BuchungU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"
#include "ui/basis/Befehl.h"
#include "ui/buchungseditor/BuchungEditFrameU.h"
#include "ui/buchungseditor/BuchungEingabe.h"
#include "ui/mt940/SwiftMT940ImportHandlerU.h"
#include "ui/widgets/Anzeige.h"
#include "ui/widgets/CurrText.h"
#include "ui/widgets/Fokus.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel *label(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

TBuchungsSeite::TBuchungsSeite(QWidget *parent) : QWidget(parent)
{
    FModell = new TBuchungenModell(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(erzeugeKontoTeil(), 1);
    layout->addWidget(erzeugeBuchungTeil());
    pKonto->hide();
    knoepfeAktualisieren();
}

QWidget *TBuchungsSeite::erzeugeKontoTeil()
{
    pKonto = new QWidget(this);
    pKonto->setObjectName(QStringLiteral("pKonto"));
    lbKontoname = seitenTitel(QStringLiteral("lbKontoname"), pKonto);

    lvBuchungen = new QTableView(pKonto);
    lvBuchungen->setObjectName(QStringLiteral("lvBuchungen"));
    lvBuchungen->setAccessibleName(QStringLiteral("Buchungen"));
    lvBuchungen->setModel(FModell);
    lvBuchungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvBuchungen->setSelectionMode(QAbstractItemView::SingleSelection);
    lvBuchungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are chosen with the arrow keys; Tab leaves the list for the next part of the window.
    lvBuchungen->setTabKeyNavigation(false);
    lvBuchungen->setShowGrid(true);
    lvBuchungen->setWordWrap(false);
    lvBuchungen->setCornerButtonEnabled(false);
    lvBuchungen->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    lvBuchungen->verticalHeader()->hide();
    // One height for every row: the view then never measures rows, however many there are.
    lvBuchungen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lvBuchungen->verticalHeader()->setDefaultSectionSize(lvBuchungen->fontMetrics().height() + 6);
    lvBuchungen->horizontalHeader()->setSectionsClickable(false);
    lvBuchungen->horizontalHeader()->setHighlightSections(false);
    lvBuchungen->horizontalHeader()->setStretchLastSection(false);
    // The selection stays visible while the editor has the focus.
    QPalette farben = lvBuchungen->palette();
    farben.setColor(QPalette::Inactive, QPalette::Highlight, farben.color(QPalette::Active, QPalette::Highlight));
    farben.setColor(QPalette::Inactive, QPalette::HighlightedText,
                    farben.color(QPalette::Active, QPalette::HighlightedText));
    lvBuchungen->setPalette(farben);
    connect(lvBuchungen->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { runBefehl(this, [this] { lvBuchungenSelectItem(); }); });

    auto *pBuchungenGesamt = new QWidget(pKonto);
    pBuchungenGesamt->setObjectName(QStringLiteral("pBuchungenGesamt"));
    auto *label1 = label("Label1", QStringLiteral("Anzahl der Buchungen:"), pBuchungenGesamt);
    lAnzBuchungen = label("lAnzBuchungen", QStringLiteral("0"), pBuchungenGesamt);
    label1->setBuddy(lAnzBuchungen);
    lGesamt = label("lGesamt", QStringLiteral("derzeitiger Bestand:"), pBuchungenGesamt);
    ctGesamt = new TCurrText(pBuchungenGesamt);
    ctGesamt->setObjectName(QStringLiteral("ctGesamt"));
    ctGesamt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ctGesamt->setMinimumWidth(120);
    QFont fett = ctGesamt->font();
    fett.setBold(true);
    ctGesamt->setFont(fett);
    lGesamt->setBuddy(ctGesamt);
    auto *fuss = new QHBoxLayout(pBuchungenGesamt);
    fuss->setContentsMargins(4, 2, 4, 2);
    fuss->addWidget(label1);
    fuss->addWidget(lAnzBuchungen);
    fuss->addStretch();
    fuss->addWidget(lGesamt);
    fuss->addWidget(ctGesamt);

    auto *layout = new QVBoxLayout(pKonto);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(2);
    layout->addWidget(lbKontoname);
    layout->addWidget(erzeugeFilterTeil());
    layout->addWidget(lvBuchungen, 1);
    layout->addWidget(pBuchungenGesamt);
    return pKonto;
}

QWidget *TBuchungsSeite::erzeugeFilterTeil()
{
    plFilter = new QWidget(pKonto);
    plFilter->setObjectName(QStringLiteral("plFilter"));
    plFilterCaption = new QFrame(plFilter);
    plFilterCaption->setObjectName(QStringLiteral("plFilterCaption"));
    plFilterCaption->setFrameShape(QFrame::Panel);
    plFilterCaption->setFrameShadow(QFrame::Raised);
    plFilterCaption->setFixedWidth(56);
    // A button rather than a bare label, so that the keyboard reaches it too.
    lFilterCaption = new QToolButton(plFilterCaption);
    lFilterCaption->setObjectName(QStringLiteral("lFilterCaption"));
    lFilterCaption->setAccessibleName(QStringLiteral("Filter ein- oder ausschalten"));
    lFilterCaption->setText(QStringLiteral("Filter\naus"));
    lFilterCaption->setCheckable(true);
    lFilterCaption->setAutoRaise(true);
    lFilterCaption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont fett = lFilterCaption->font();
    fett.setBold(true);
    lFilterCaption->setFont(fett);
    // The state, whatever changed it: a click, the keyboard or a screen reader's toggle action.
    connect(lFilterCaption, &QToolButton::toggled, this, [this](bool an) {
        if (an != FFilterActive)
            runBefehl(this, [this, an] { SetFilterAktiv(an); });
    });
    auto *caption = new QVBoxLayout(plFilterCaption);
    caption->setContentsMargins(1, 1, 1, 1);
    caption->addWidget(lFilterCaption);

    FilterFrame = new TFilterFrame(plFilter);
    connect(FilterFrame, &TFilterFrame::geaendert, this, [this] { runBefehl(this, [this] { FilterGeaendert(); }); });
    auto *layout = new QHBoxLayout(plFilter);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(plFilterCaption);
    layout->addWidget(FilterFrame, 1);
    plFilter->setMinimumHeight(53);
    plFilter->hide();
    return plFilter;
}

QAction *TBuchungsSeite::knopf(const char *name, const QString &text, const QString &hinweis)
{
    auto *a = new QAction(text, this);
    a->setObjectName(QLatin1String(name));
    a->setToolTip(hinweis.isEmpty() ? text : hinweis);
    a->setStatusTip(hinweis);
    tbBuchung->addAction(a);
    QWidget *knopf = tbBuchung->widgetForAction(a);
    knopf->setObjectName(QLatin1String(name));
    // Keyboard users reach the commands with Tab too, not only through their keys.
    knopf->setFocusPolicy(Qt::TabFocus);
    return a;
}

QList<QWidget *> TBuchungsSeite::tabFolge() const
{
    QList<QWidget *> folge = fokusKette(plFilter);
    folge << lvBuchungen;
    for (QAction *a : {tbImport, tbNeu, tbAendern, tbSpeichern, tbAbbrechen, tbLoeschen})
        folge << tbBuchung->widgetForAction(a);
    return folge + fokusKette(BuchungEditFrame);
}

QWidget *TBuchungsSeite::erzeugeBuchungTeil()
{
    pBuchung = new QWidget(this);
    pBuchung->setObjectName(QStringLiteral("pBuchung"));
    tbBuchung = new QToolBar(pBuchung);
    tbBuchung->setObjectName(QStringLiteral("tbBuchung"));
    tbBuchung->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbBuchung->setMovable(false);
    tbImport = knopf("tbImport", QStringLiteral("Import"), QString());
    tbImport->setVisible(false);
    tbImportDivider = tbBuchung->addSeparator();
    tbImportDivider->setObjectName(QStringLiteral("tbImportDivider"));
    tbImportDivider->setVisible(false);
    tbNeu = knopf("tbNeu", QStringLiteral("Neu"), QStringLiteral("Neue Buchung anlegen <Einfg>"));
    tbAendern = knopf("tbAendern", QStringLiteral("Ändern"), QStringLiteral("Buchung ändern"));
    tbBuchung->addSeparator();
    tbSpeichern = knopf("tbSpeichern", QStringLiteral("Speichern"), QStringLiteral("Eingaben speichern <Enter>"));
    tbAbbrechen = knopf("tbAbbrechen", QStringLiteral("Abbrechen"), QStringLiteral("Eingabe Abbrechen <Esc>"));
    tbBuchung->addSeparator();
    tbLoeschen = knopf("tbLoeschen", QStringLiteral("Löschen"), QStringLiteral("Buchung löschen"));
    tbBuchung->addSeparator();
    connectBefehl(tbImport, this, [this] { tbImportClick(); });
    connectBefehl(tbNeu, this, [this] { tbNeuClick(); });
    connectBefehl(tbAendern, this, [this] { tbAendernClick(); });
    connectBefehl(tbSpeichern, this, [this] { tbSpeichernClick(); });
    connectBefehl(tbAbbrechen, this, [this] { tbAbbrechenClick(); });
    connectBefehl(tbLoeschen, this, [this] { tbLoeschenClick(); });

    auto *layout = new QVBoxLayout(pBuchung);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbBuchung);
    pBuchung->setMinimumHeight(165);
    return pBuchung;
}

void TBuchungsSeite::Init(TWelt &AWelt, WeltSignale &ASignale)
{
    FWelt = &AWelt;
    FilterFrame->Init(AWelt, ASignale);
    BuchungEditFrame = new TBuchungEditFrame(AWelt, pBuchung);
    pBuchung->layout()->addWidget(BuchungEditFrame);
    tastenFiltern(this);
    bearbeitungAnzeigen();
}

TBuchungState TBuchungsSeite::State() const
{
    return BuchungEditFrame ? BuchungEditFrame->State() : bsAnsehen;
}

void TBuchungsSeite::knoepfeAktualisieren()
{
    TBuchungSeitenLage lage;
    lage.State = State();
    lage.Konto = FKonto;
    lage.Geldkonto = FKonto && FKonto->Typ() == ktKonto;
    lage.BuchungGezeigt = BuchungEditFrame && BuchungEditFrame->Buchung();
    lage.ImportMoeglich = FImport && FImport->ImportMoeglich();
    const TBuchungKnoepfe k = BuchungKnoepfe(lage);
    tbImport->setEnabled(k.Import);
    tbNeu->setEnabled(k.Neu);
    tbAendern->setEnabled(k.Aendern);
    tbSpeichern->setEnabled(k.Speichern);
    tbAbbrechen->setEnabled(k.Abbrechen);
    tbLoeschen->setEnabled(k.Loeschen);
}

void TBuchungsSeite::ZeigeKonto(TKonto *AKonto)
{
    // The account shown before may be gone with its currency or folder: the editor takes the new
    // one before it clears its fields, which look at the account's type.
    BuchungEditFrame->setKonto(AKonto);
    BuchungEditFrame->setBuchung(nullptr);
    verlorenesKontoVergessen();
    if (FFilterActive)
        filterSchalten(false);
    FKonto = AKonto;
    if (FKonto)
        FilterFrame->SetFilterOptions(FKonto->FilterOptions());
    BuchungenAktualisieren();
    if (FImport)
        FImport->SetKonto(FKonto);
    if (FKonto && FKonto->Count() > 0)
        BuchungAuswaehlen(FKonto->Items(FKonto->Count() - 1));
    filterPanelAnpassen();
}

void TBuchungsSeite::Vergessen()
{
    // Also a booking being edited and a pending statement line go: their objects may be freed.
    BuchungEditFrame->setState(bsAnsehen);
    BuchungEditFrame->ImportAbbrechen();
    BuchungEditFrame->setBuchung(nullptr);
    BuchungEditFrame->setKonto(nullptr);
    FLastItem = nullptr;
    FKonto = nullptr;
    if (FImport)
        FImport->SetKonto(nullptr);
    filterSchalten(false);
    FModell->zeige(nullptr, false);
    pKonto->hide();
    filterPanelAnpassen();
    bearbeitungAnzeigen();
}

void TBuchungsSeite::verlorenesKontoVergessen()
{
    // The account list may have lost the account (deleted with its folder or currency).
    if (FKonto && FWelt && FWelt->Kontos().IndexOf(FKonto) < 0)
        FKonto = nullptr;
}

void TBuchungsSeite::BuchungenAktualisieren(bool ASaldenAktuell)
{
    verlorenesKontoVergessen();
    const int position = gewaehlteZeile();
    lvBuchungen->setUpdatesEnabled(false);
    if (FKonto) {
        pKonto->show();
        const QString waehrung = FKonto->Waehrung() ? FKonto->Waehrung()->Name() : QString();
        lbKontoname->setText(QStringLiteral("%1 - %2").arg(FKonto->Name(), waehrung));
        const bool spaltenSetzen = FModell->spalten().empty() || FSpaltenTyp != FKonto->Typ();
        FSpaltenTyp = FKonto->Typ();
        // Saves, imports and deletions change the bookings: the filter list is made again from
        // the sorted list, so that it holds what the criteria let through, in date order.
        if (FFilterActive) {
            FKonto->SetFilterActive(true);
        } else if (!ASaldenAktuell) {
            FKonto->RefreshBuchungsSalden();
        }
        lAnzBuchungen->setText(FormatCurr(u"###,###,###,##0", Currency::fromInt(FKonto->Count()), FormatSettings()));
        ctGesamt->SetValue(FKonto->Bestand());
        FModell->zeige(FKonto, spaltenSetzen);
        if (spaltenSetzen) {
            // The design widths, but a whole date (with a transfer's mark) in the user's font.
            const int datum = lvBuchungen->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 *")) + 12;
            QHeaderView *kopf = lvBuchungen->horizontalHeader();
            for (size_t i = 0; i < FModell->spalten().size(); ++i) {
                const TListColumn &spalte = FModell->spalten()[i];
                // Text gives way to the amounts, which stay whole, and takes a wider window's room.
                kopf->setSectionResizeMode(int(i), spalte.Text ? QHeaderView::Stretch : QHeaderView::Interactive);
                kopf->resizeSection(int(i), i == 0 ? qMax(spalte.Width, datum) : spalte.Width);
            }
        }
    } else {
        pKonto->hide();
        FModell->zeige(nullptr, false);
    }
    if (position >= 0 && position < FModell->rowCount())
        waehleZeile(position);
    knoepfeAktualisieren();
    lvBuchungen->setUpdatesEnabled(true);
}

int TBuchungsSeite::gewaehlteZeile() const
{
    const QModelIndexList zeilen = lvBuchungen->selectionModel()->selectedRows();
    return zeilen.isEmpty() ? -1 : zeilen.first().row();
}

TBuchung *TBuchungsSeite::gewaehlteBuchung() const
{
    return FModell->buchung(gewaehlteZeile());
}

void TBuchungsSeite::waehleZeile(int AZeile)
{
    const QModelIndex index = FModell->index(AZeile, 0);
    lvBuchungen->selectionModel()->setCurrentIndex(index,
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvBuchungen->scrollTo(index);
}

void TBuchungsSeite::BuchungAuswaehlen(const TBuchung *ABuchung)
{
    const int zeile = FModell->zeileVon(ABuchung);
    if (zeile >= 0)
        waehleZeile(zeile);
}

void TBuchungsSeite::lvBuchungenSelectItem()
{
    TBuchung *b = gewaehlteBuchung();
    // While a booking is edited only the program moves the selection: the input stays.
    if (!b || State() != bsAnsehen)
        return;
    BuchungEditFrame->setBuchung(b);
    BuchungEditFrame->setState(bsAnsehen);
    knoepfeAktualisieren();
}

void TBuchungsSeite::tbLoeschenClick()
{
    if (State() != bsAnsehen)
        return;
    const int zeile = gewaehlteZeile();
    TBuchung *b = FModell->buchung(zeile);
    if (!b)
        return;
    BuchungEditFrame->setBuchung(nullptr);
    const std::vector<TKonto *> neuBerechnet = TBuchungEingabe::Loeschen(b);
    // The row below moves up into the deleted one's place; at the end the row above is next.
    const TBuchung *naechste = nullptr;
    if (FKonto->Count() > 0)
        naechste = FKonto->Items(qMin(zeile, FKonto->Count() - 1));
    BuchungenAktualisieren(std::find(neuBerechnet.begin(), neuBerechnet.end(), FKonto) != neuBerechnet.end());
    BuchungAuswaehlen(naechste);
    lvBuchungen->setFocus();
}
