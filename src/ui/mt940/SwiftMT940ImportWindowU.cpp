/*
 * Builds and runs the tool window that pages through the items of one statement. SetSwiftMT940File
 * points it at a statement owned elsewhere and hooks a callback into each item. Refresh fills the
 * header fields and goes back to the first item, while RefreshBooking fills the item fields, marks
 * and SEPA box and then emits postenGezeigt. FActualItemNo is the single cursor: every navigation
 * button goes through zeigePosten, which clamps it, and naechsteNeue searches from it for an item
 * that is not booked, imported or pending. FGebucht holds which items the chosen money account
 * already has and is recomputed only while the window is visible.
 */
#include "SwiftMT940ImportWindowU.h"

#include "SepaAnzeige.h"
#include "core/DateTime.h"
#include "core/FormatSettings.h"
#include "exchange/DoppelteU.h"
#include "exchange/ImportSwiftMT940BookingU.h"
#include "model/KontoU.h"
#include "ui/widgets/Anzeige.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

namespace {

// Two decimals with the regional decimal separator, no grouping.
QString betragText(Currency ABetrag)
{
    return ABetrag.toFixed(2, FormatSettings().DecimalSeparator);
}

QString saldoText(const TSaldo *ASaldo)
{
    return ASaldo ? betragText(ASaldo->Betrag()) : QString();
}

QString datumText(TDateTime ADatum)
{
    // A zero date stands for none and shows as an empty field.
    return ADatum == 0 ? QString() : FormatDateTime(FormatSettings().ShortDateFormat, ADatum, FormatSettings());
}

// The IBAN; a statement that names bank code or SWIFT code and account number shows those.
QString kontoText(const TKontobezeichnung *AKonto)
{
    if (!AKonto)
        return {};
    if (!AKonto->IBAN().isEmpty())
        return AKonto->IBAN();
    // Example: with no IBAN, an empty BLZ, SWIFT code X and account number 123, the text is
    // "X/123".
    const QString &bank = AKonto->BLZ().isEmpty() ? AKonto->SwiftCode() : AKonto->BLZ();
    return bank + u'/' + AKonto->Kontonummer();
}

QString auszugText(const TAuszugsnummer *AAuszug)
{
    if (!AAuszug)
        return {};
    // IsZero shows a bare "0"; otherwise number and sheet are joined, so number 12, sheet 3 gives
    // "12/3".
    if (AAuszug->IsZero())
        return QStringLiteral("0");
    return QStringLiteral("%1/%2").arg(AAuszug->Auszugsnummer()).arg(AAuszug->BlattNummer());
}

QLineEdit *feld(const char *AName, const QString &AAccessibleName, bool AAmount = false)
{
    QLineEdit *ed = anzeigeFeld(QLatin1String(AName), nullptr, true);
    ed->setAccessibleName(AAccessibleName);
    // Amounts are right-aligned so their decimals line up.
    if (AAmount)
        ed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return ed;
}

QLabel *beschriftung(const char *AName, const QString &AText, QWidget *ABuddy)
{
    auto *l = new QLabel(AText);
    l->setObjectName(QLatin1String(AName));
    // The buddy ties the label to its field for focus and accessibility.
    l->setBuddy(ABuddy);
    return l;
}

// A sunken mark that is shown only while it applies.
QLabel *markierung(const char *AName, const QString &AText)
{
    auto *pl = new QLabel(AText);
    pl->setObjectName(QLatin1String(AName));
    pl->setFrameShape(QFrame::Panel);
    pl->setFrameShadow(QFrame::Sunken);
    pl->setAlignment(Qt::AlignCenter);
    pl->setContentsMargins(6, 1, 6, 1);
    pl->hide();
    return pl;
}

// A name with the radio button that chooses it for the booking.
QHBoxLayout *mitWahl(QRadioButton *AWahl, QLineEdit *AName)
{
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(AWahl);
    zeile->addWidget(AName, 1);
    return zeile;
}

QPushButton *knopf(const char *AName, const QString &AText, const QString &AAccessibleName)
{
    auto *bt = new QPushButton(AText);
    bt->setObjectName(QLatin1String(AName));
    bt->setAccessibleName(AAccessibleName);
    bt->setToolTip(AAccessibleName);
    // With auto-default off, no button becomes the default one when it takes focus.
    bt->setAutoDefault(false);
    return bt;
}

QFrame *panel(const char *AName)
{
    auto *pl = new QFrame;
    pl->setObjectName(QLatin1String(AName));
    return pl;
}

} // namespace

TSwiftMT940ImportWindow::TSwiftMT940ImportWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SwiftMT940ImportWindow"));
    setWindowTitle(QStringLiteral("Swift MT-940 Import"));

    QFrame *plTop = panel("plTop");
    QFrame *plClient = panel("plClient");
    QFrame *plBottom = panel("plBottom");
    // Order matters: erzeugePosten creates JvMemoBuchungstext, which the sizing below reads, and
    // Refresh needs edSchlussSaldo, which is created next.
    erzeugeKopf(plTop);
    erzeugePosten(plClient);

    edSchlussSaldo = feld("edSchlussSaldo", QStringLiteral("Schlusssaldo"), true);
    auto *unten = new QFormLayout(plBottom);
    unten->setContentsMargins(0, 0, 0, 0);
    unten->addRow(beschriftung("lSchlussSaldo", QStringLiteral("Schlusssaldo"), edSchlussSaldo), edSchlussSaldo);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(plTop);
    layout->addWidget(plClient, 1);
    layout->addWidget(plBottom);

    auto *schliessen = new QAction(this);
    schliessen->setShortcut(QKeySequence(Qt::Key_Escape));
    // Escape closes the window through close(), so closeEvent and the handler's callback run just
    // as for the close button.
    connect(schliessen, &QAction::triggered, this, &QWidget::close);
    addAction(schliessen);

    // At least the design size 390 by 622 and what the user's font needs, with room for about
    // ten lines of text where the screen has it.
    setMinimumSize(minimumSizeHint());
    // Example: a hint of 350 by 700 expands to 390 by 700; with a line spacing of 15, five more
    // lines make it 775 high. That is then capped at the screen's free height minus 40.
    QSize groesse = minimumSizeHint().expandedTo(QSize(390, 622));
    groesse.rheight() += JvMemoBuchungstext->fontMetrics().lineSpacing() * 5;
    if (const QScreen *bildschirm = parent ? parent->screen() : screen())
        groesse = groesse.boundedTo(bildschirm->availableSize() - QSize(0, 40)).expandedTo(minimumSize());
    resize(groesse);
    // Refresh copes with no statement by clearing every field and showing "Keine Buchungen".
    Refresh();
}

TSwiftMT940ImportWindow::~TSwiftMT940ImportWindow()
{
    // Unhooks the item callbacks, so items that outlive the window no longer call into it.
    haengeAb();
}

void TSwiftMT940ImportWindow::erzeugeKopf(QFrame *plTop)
{
    edAuftragsreferenzNr = feld("edAuftragsreferenzNr", QStringLiteral("AuftragsreferenzNr"));
    edKonto = feld("edKonto", QStringLiteral("Konto"));
    edAuszug = feld("edAuszug", QStringLiteral("Auszug"));
    edAnfangsSaldo = feld("edAnfangsSaldo", QStringLiteral("Anfangssaldo"), true);
    auto *kopf = new QFormLayout(plTop);
    kopf->setContentsMargins(0, 0, 0, 0);
    kopf->addRow(beschriftung("lAuftragsreferenzNr", QStringLiteral("AuftragsreferenzNr"), edAuftragsreferenzNr),
                 edAuftragsreferenzNr);
    kopf->addRow(beschriftung("lKonto", QStringLiteral("Konto"), edKonto), edKonto);
    kopf->addRow(beschriftung("lAuszug", QStringLiteral("Auszug"), edAuszug), edAuszug);
    kopf->addRow(beschriftung("lAnfangssaldo", QStringLiteral("Anfangssaldo"), edAnfangsSaldo), edAnfangsSaldo);
}

void TSwiftMT940ImportWindow::erzeugePosten(QFrame *plClient)
{
    plClient->setFrameShape(QFrame::StyledPanel);
    rbSenderEmpfaenger = new QRadioButton;
    rbSenderEmpfaenger->setObjectName(QStringLiteral("rbSenderEmpfaenger"));
    rbSenderEmpfaenger->setChecked(true);
    edSenderEmpfaengerName = feld("edSenderEmpfaengerName", QStringLiteral("Sender / Empfänger"));
    // Only the sender name is editable, so the user can correct the name that is booked.
    edSenderEmpfaengerName->setReadOnly(false);
    rbAbweichenderEmpfaenger = new QRadioButton;
    rbAbweichenderEmpfaenger->setObjectName(QStringLiteral("rbAbweichenderEmpfaenger"));
    edAbweichenderEmpfaenger = feld("edAbweichenderEmpfaenger", QStringLiteral("Abweichender Empfänger"));
    rbSenderEmpfaenger->setAccessibleName(QStringLiteral("Sender / Empfänger buchen"));
    rbAbweichenderEmpfaenger->setAccessibleName(QStringLiteral("Abweichenden Empfänger buchen"));
    // The group makes the two radio buttons exclusive; SenderEmpfaengerName returns the text next
    // to the checked one.
    auto *namensWahl = new QButtonGroup(this);
    namensWahl->addButton(rbSenderEmpfaenger);
    namensWahl->addButton(rbAbweichenderEmpfaenger);

    edValuta = feld("edValuta", QStringLiteral("Valuta"));
    edBetrag = feld("edBetrag", QStringLiteral("Betrag"), true);
    edSaldo = feld("edSaldo", QStringLiteral("Saldo"), true);
    edBuchungsschluessel = feld("edBuchungsschluessel", QStringLiteral("Buchungsschlüssel"));
    edReferenz = feld("edReferenz", QStringLiteral("Referenz"));
    edBankReferenz = feld("edBankReferenz", QStringLiteral("Bankreferenz"));
    edGVC = feld("edGVC", QStringLiteral("GVC"));

    auto *felder = new QGridLayout;
    felder->addWidget(beschriftung("lSenderEmpfaengerName", QStringLiteral("Sender / Empfänger"),
                                   edSenderEmpfaengerName),
                      0, 0, 1, 4);
    felder->addLayout(mitWahl(rbSenderEmpfaenger, edSenderEmpfaengerName), 1, 0, 1, 4);
    felder->addWidget(beschriftung("lAbweichenderEmpfaenger", QStringLiteral("Abweichender Empfänger"),
                                   edAbweichenderEmpfaenger),
                      2, 0, 1, 4);
    felder->addLayout(mitWahl(rbAbweichenderEmpfaenger, edAbweichenderEmpfaenger), 3, 0, 1, 4);
    // Two columns of fields below the names keep the window low.
    const std::pair<const char *, std::pair<QString, QLineEdit *>> paare[] = {
        {"lValuta", {QStringLiteral("Valuta"), edValuta}},
        {"lBetrag", {QStringLiteral("Betrag"), edBetrag}},
        {"lBuchungsschluessel", {QStringLiteral("Buchungsschlüssel"), edBuchungsschluessel}},
        {"lSaldo", {QStringLiteral("Saldo"), edSaldo}},
        {"lReferenz", {QStringLiteral("Referenz"), edReferenz}},
        {"lBankReferenz", {QStringLiteral("Bankreferenz"), edBankReferenz}},
        {"lGVC", {QStringLiteral("GVC"), edGVC}},
    };
    // Pairs fill columns 0 and 1, then 2 and 3, before going down a row: Valuta and Betrag on row
    // 4, Buchungsschlüssel and Saldo on row 5, Referenz and Bankreferenz on row 6, GVC alone on
    // the left of row 7.
    int zeile = 4;
    int spalte = 0;
    for (const auto &[name, text] : paare) {
        felder->addWidget(beschriftung(name, text.first, text.second), zeile, spalte == 0 ? 0 : 2,
                          Qt::AlignLeft | Qt::AlignVCenter);
        felder->addWidget(text.second, zeile, spalte == 0 ? 1 : 3);
        spalte = 1 - spalte;
        zeile += spalte == 0 ? 1 : 0;
    }
    // Dates and amounts must show whole; the column width follows the widest.
    const int breit = edValuta->fontMetrics().horizontalAdvance(QStringLiteral("-00.000.000,00")) + 16;
    for (QLineEdit *ed : {edValuta, edBetrag, edSaldo})
        ed->setMinimumWidth(breit);
    // Only the field columns stretch; label columns keep their natural width.
    felder->setColumnStretch(1, 1);
    felder->setColumnStretch(3, 1);

    lPosition = new QLabel;
    lPosition->setObjectName(QStringLiteral("lPosition"));
    plIsImported = markierung("plIsImported", QStringLiteral("bereits importiert"));
    plGebucht = markierung("plGebucht", QStringLiteral("bereits gebucht"));
    plVorgemerkt = markierung("plVorgemerkt", QStringLiteral("vorgemerkt"));
    auto *marken = new QHBoxLayout;
    marken->addWidget(lPosition);
    marken->addStretch();
    marken->addWidget(plVorgemerkt);
    marken->addWidget(plGebucht);
    marken->addWidget(plIsImported);
    // Keeps its height while both marks are hidden, so the window does not jump.
    lPosition->setMinimumHeight(plIsImported->sizeHint().height());

    gbSepa = new TSepaAnzeige;

    JvMemoBuchungstext = new QPlainTextEdit;
    JvMemoBuchungstext->setObjectName(QStringLiteral("JvMemoBuchungstext"));
    JvMemoBuchungstext->setReadOnly(true);
    JvMemoBuchungstext->setTabChangesFocus(true);
    // No wrapping and a fixed-pitch font keep each line of the booking text on one line, with its
    // columns lined up.
    JvMemoBuchungstext->setLineWrapMode(QPlainTextEdit::NoWrap);
    JvMemoBuchungstext->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // At least five lines of text stay visible.
    JvMemoBuchungstext->setMinimumHeight(JvMemoBuchungstext->fontMetrics().lineSpacing() * 5 + 12);

    auto *layout = new QVBoxLayout(plClient);
    layout->addLayout(felder);
    layout->addLayout(marken);
    layout->addWidget(gbSepa);
    layout->addWidget(beschriftung("lBuchungstext", QStringLiteral("Buchungstext"), JvMemoBuchungstext));
    layout->addWidget(JvMemoBuchungstext, 1);
    layout->addWidget(erzeugeNavigation());
}

QWidget *TSwiftMT940ImportWindow::erzeugeNavigation()
{
    btAuszugUebernehmen = knopf("btAuszugUebernehmen", QStringLiteral("Auszug übernehmen..."),
                                QStringLiteral("Den ganzen Auszug in einem Schritt übernehmen"));
    // Only forwarded as a signal; the handler decides whether to open the dialog.
    connect(btAuszugUebernehmen, &QPushButton::clicked, this, &TSwiftMT940ImportWindow::auszugUebernehmenGewaehlt);
    btNaechsteNeue = knopf("btNaechsteNeue", QStringLiteral("Nächste neue Buchung"),
                           QStringLiteral("Nächste neue Buchung"));
    btFirst = knopf("btFirst", QStringLiteral("|<"), QStringLiteral("Erste Buchung"));
    btPrevious = knopf("btPrevious", QStringLiteral("<"), QStringLiteral("Vorige Buchung"));
    btNext = knopf("btNext", QStringLiteral(">"), QStringLiteral("Nächste Buchung"));
    btLast = knopf("btLast", QStringLiteral(">|"), QStringLiteral("Letzte Buchung"));
    connect(btNaechsteNeue, &QPushButton::clicked, this, &TSwiftMT940ImportWindow::btNaechsteNeueClick);
    connect(btFirst, &QPushButton::clicked, this, &TSwiftMT940ImportWindow::btFirstClick);
    connect(btPrevious, &QPushButton::clicked, this, &TSwiftMT940ImportWindow::btPreviousClick);
    connect(btNext, &QPushButton::clicked, this, &TSwiftMT940ImportWindow::btNextClick);
    connect(btLast, &QPushButton::clicked, this, &TSwiftMT940ImportWindow::btLastClick);

    auto *zeile = new QWidget;
    auto *layout = new QHBoxLayout(zeile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(btAuszugUebernehmen);
    layout->addWidget(btNaechsteNeue);
    layout->addStretch();
    for (QPushButton *bt : {btFirst, btPrevious, btNext, btLast}) {
        // Each arrow button is at least 36 wide, or its height plus 8 if that is more.
        bt->setFixedWidth(qMax(36, bt->sizeHint().height() + 8));
        layout->addWidget(bt);
    }
    return zeile;
}

void TSwiftMT940ImportWindow::haengeAb()
{
    // Before any statement is set there is nothing to unhook.
    if (!FSwiftMT940File)
        return;
    // An empty function replaces each item's callback.
    for (const auto &u : FSwiftMT940File->Umsatzliste())
        u->SetOnSetIsImported({});
}

void TSwiftMT940ImportWindow::SetSwiftMT940File(TSwiftMT940File *AFile)
{
    // The old items are unhooked first, while FSwiftMT940File still points at them; the handler
    // calls this before it frees the old statement.
    haengeAb();
    FSwiftMT940File = AFile;
    if (FSwiftMT940File) {
        // The item shown is redrawn when it becomes imported; any other changes what
        // "Nächste neue Buchung" finds.
        for (const auto &u : FSwiftMT940File->Umsatzliste()) {
            u->SetOnSetIsImported([this](TUmsatz *AItem) {
                // The comparison runs when the callback fires, so it uses the item shown at that
                // moment.
                if (AItem == ActualItem())
                    RefreshBooking();
                else
                    navigationAktualisieren();
            });
        }
    }
    // The booked list is rebuilt before Refresh, so the first item is drawn with its booked mark.
    GebuchtAktualisieren();
    Refresh();
}

int TSwiftMT940ImportWindow::anzahlPosten() const
{
    return FSwiftMT940File ? int(FSwiftMT940File->Umsatzliste().size()) : 0;
}

TUmsatz *TSwiftMT940ImportWindow::ActualItem() const
{
    // With no statement or no items anzahlPosten is 0, so any index gives null.
    if (FActualItemNo >= anzahlPosten())
        return nullptr;
    return FSwiftMT940File->Umsatzliste()[size_t(FActualItemNo)].get();
}

QString TSwiftMT940ImportWindow::SenderEmpfaengerName() const
{
    return rbAbweichenderEmpfaenger->isChecked() ? edAbweichenderEmpfaenger->text() : edSenderEmpfaengerName->text();
}

void TSwiftMT940ImportWindow::Refresh()
{
    // Every new or reloaded statement starts at its first item.
    FActualItemNo = 0;
    const TSwiftMT940File *f = FSwiftMT940File;
    edAuftragsreferenzNr->setText(f && f->AuftragsreferenzNr() ? f->AuftragsreferenzNr()->AuftragsreferenzNr()
                                                               : QString());
    edKonto->setText(f ? kontoText(f->Kontobezeichnung()) : QString());
    edAuszug->setText(f ? auszugText(f->Auszugsnummer()) : QString());
    edAnfangsSaldo->setText(f ? saldoText(f->AnfangsSaldo()) : QString());
    edSchlussSaldo->setText(f ? saldoText(f->SchlussSaldo()) : QString());
    // setText leaves the cursor at the end; moving it to 0 shows the start of long texts.
    for (QLineEdit *ed : {edAuftragsreferenzNr, edKonto, edAuszug})
        ed->setCursorPosition(0);
    RefreshBooking();
}

void TSwiftMT940ImportWindow::RefreshBooking()
{
    const TUmsatz *u = ActualItem();
    edBuchungsschluessel->setText(u ? u->Buchungsschluessel() : QString());
    edReferenz->setText(u ? u->Referenz() : QString());
    edBankReferenz->setText(u ? u->Bankreferenz() : QString());
    edGVC->setText(u ? u->GVC() : QString());
    edValuta->setText(u ? datumText(u->Buchungsdatum()) : QString());
    edBetrag->setText(u ? betragText(u->Betrag()) : QString());
    edSaldo->setText(u ? betragText(u->Saldo()) : QString());
    edSenderEmpfaengerName->setText(u ? u->SenderEmpfaengerName() : QString());
    edAbweichenderEmpfaenger->setText(u ? u->AbweichenderEmpfaenger() : QString());
    for (QLineEdit *ed : {edReferenz, edBankReferenz, edSenderEmpfaengerName, edAbweichenderEmpfaenger})
        ed->setCursorPosition(0);
    // The marks are set independently, so more than one can show at a time.
    plIsImported->setVisible(u && u->IsImported());
    plGebucht->setVisible(u && IstGebucht(FActualItemNo));
    plVorgemerkt->setVisible(u && u->Vorgemerkt());
    JvMemoBuchungstext->setPlainText(u ? u->Buchungstext().join(u'\n') : QString());
    // An empty TSepaFelder clears the SEPA box.
    gbSepa->zeige(u ? u->Sepa() : TSepaFelder());
    const int anzahl = anzahlPosten();
    // Example: index 2 of 12 items shows "Buchung 3 von 12".
    lPosition->setText(anzahl == 0 ? QStringLiteral("Keine Buchungen")
                                   : QStringLiteral("Buchung %1 von %2").arg(FActualItemNo + 1).arg(anzahl));
    navigationAktualisieren();
    // Emitted after every redraw; the handler re-checks ImportMoeglich on it.
    Q_EMIT postenGezeigt();
}

void TSwiftMT940ImportWindow::navigationAktualisieren()
{
    const int anzahl = anzahlPosten();
    // Example: on item 0 of 1, all four arrows are disabled.
    btFirst->setEnabled(FActualItemNo > 0);
    btPrevious->setEnabled(FActualItemNo > 0);
    btNext->setEnabled(FActualItemNo + 1 < anzahl);
    btLast->setEnabled(FActualItemNo + 1 < anzahl);
    btNaechsteNeue->setEnabled(naechsteNeue() >= 0);
}

int TSwiftMT940ImportWindow::naechsteNeue() const
{
    const int anzahl = anzahlPosten();
    // One done flag per item: booked in the account, already imported or pending. Callers treat a
    // negative result as no new item left.
    std::vector<bool> erledigt(size_t(anzahl), false);
    for (int i = 0; i < anzahl; ++i) {
        const TUmsatz &u = *FSwiftMT940File->Umsatzliste()[size_t(i)];
        erledigt[size_t(i)] = IstGebucht(i) || u.IsImported() || u.Vorgemerkt();
    }
    return int(NaechsterNeuerPosten(erledigt, FActualItemNo));
}

void TSwiftMT940ImportWindow::zeigePosten(int AIndex)
{
    const int anzahl = anzahlPosten();
    // Example: with 3 items, index 5 becomes 2; with no items qMax gives 0, so the index becomes 0
    // and ActualItem is null.
    FActualItemNo = qBound(0, AIndex, qMax(0, anzahl - 1));
    RefreshBooking();
}

void TSwiftMT940ImportWindow::ShowNextItem()
{
    // Same as pressing ">": on the last item the clamp keeps the window where it is.
    btNextClick();
}

void TSwiftMT940ImportWindow::SetKonto(const TKonto *AKonto)
{
    // The same account again skips the comparison against its bookings.
    if (AKonto == FKonto)
        return;
    FKonto = AKonto;
    GebuchtAktualisieren();
}

void TSwiftMT940ImportWindow::GebuchtAktualisieren()
{
    // A hidden window compares when it is shown again. Statement items are money: only a money
    // account can hold them.
    if (isVisible() && FSwiftMT940File && FKonto && FKonto->Typ() == ktKonto)
        FGebucht = BereitsGebucht(*FSwiftMT940File, *FKonto);
    else
        FGebucht.clear();
    // Only the booked mark is redrawn, not the whole item.
    plGebucht->setVisible(ActualItem() && IstGebucht(FActualItemNo));
    navigationAktualisieren();
}

bool TSwiftMT940ImportWindow::IstGebucht(int AIndex) const
{
    // Indexes outside FGebucht, including every index after it was cleared, count as not booked.
    return AIndex >= 0 && size_t(AIndex) < FGebucht.size() && FGebucht[size_t(AIndex)];
}

void TSwiftMT940ImportWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Recomputed on show because GebuchtAktualisieren skips the comparison while the window is
    // hidden.
    GebuchtAktualisieren();
}

void TSwiftMT940ImportWindow::closeEvent(QCloseEvent *event)
{
    // Always accepted; then the handler's callback runs.
    event->accept();
    if (FOnCloseWindow)
        FOnCloseWindow();
}

void TSwiftMT940ImportWindow::btFirstClick()
{
    zeigePosten(0);
}

void TSwiftMT940ImportWindow::btPreviousClick()
{
    // On the first item this passes -1, which zeigePosten clamps back to 0.
    zeigePosten(FActualItemNo - 1);
}

void TSwiftMT940ImportWindow::btNextClick()
{
    zeigePosten(FActualItemNo + 1);
}

void TSwiftMT940ImportWindow::btLastClick()
{
    // With no items this passes -1, which is clamped to 0.
    zeigePosten(anzahlPosten() - 1);
}

void TSwiftMT940ImportWindow::btNaechsteNeueClick()
{
    const int naechste = naechsteNeue();
    // Nothing happens when no new item is left; navigationAktualisieren disables the button in
    // that case.
    if (naechste >= 0)
        zeigePosten(naechste);
}

void TSwiftMT940ImportWindow::SetAuszugUebernehmenMoeglich(bool AMoeglich)
{
    btAuszugUebernehmen->setEnabled(AMoeglich);
}
