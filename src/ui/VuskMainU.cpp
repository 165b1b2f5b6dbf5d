/*
 * Builds the main window: a splitter with the account tree panel on the left and the page mediator
 * on the right, the menus, and the wiring between tree, pages, the world's change signals and the
 * booking page's statement import. The constructor starts reading the start file on a worker
 * thread before any widget exists, so parsing overlaps with building the window; FormActivate
 * later decides, on first activation, whether to load that file or run the start window. Window
 * placement is read from the world's registry after construction and written back in the
 * destructor. The world's password, load-question and warning callbacks are set in the constructor
 * and cleared in the destructor.
 */
#include "VuskMainU.h"

#include "DruckBefehl.h"
#include "EinlesenBefehl.h"
#include "ExtrasBefehle.h"
#include "KontoBaumBefehle.h"
#include "KontoSeiten.h"
#include "auswertung/AuswertungSeite.h"
#include "buchungen/BuchungsSeite.h"
#include "datafile/DokumentVorab.h"
#include "datafile/WeltU.h"
#include "diagramm/DiagrammSeite.h"
#include "dialoge/BeginQuendrix.h"
#include "kontobaum/KontoBaumPanel.h"
#include "kontobaum/UebersichtSeite.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "toolkit/MessageBox.h"
#include "ui/basis/Befehl.h"
#include "ui/basis/WeltSignale.h"
#include "ui/widgets/Fokus.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeWidget>

namespace {

// Registry keys for window placement and the last file; Status holds 0 normal, 1 minimised or 2
// maximised, as einstellungenSchreiben writes it.
const QString PosX = QStringLiteral("FensterPosX");
const QString PosY = QStringLiteral("FensterPosY");
const QString Breite = QStringLiteral("FensterBreite");
const QString Hoehe = QStringLiteral("FensterHoehe");
const QString Status = QStringLiteral("FensterStatus");
// Written by letzteDateiMerken, read by startDateiVorlesen only when the command line names no
// file.
const QString LetzteDatei = QStringLiteral("LetzteDatei");

// Keeps a window on an available screen: the screen under its centre, else the primary one.
QRect aufBildschirm(QRect rect)
{
    QScreen *screen = QGuiApplication::screenAt(rect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return rect;
    const QRect frei = screen->availableGeometry();
    // The size is clamped first so that each qBound below keeps min <= max: an available width of
    // 1920 from left 0 and a rect 1000 wide at left 1500 give an upper bound of 1919 - 1000 + 1 =
    // 920, so the window moves to left 920 and ends at 1919.
    rect.setSize(rect.size().boundedTo(frei.size()));
    rect.moveLeft(qBound(frei.left(), rect.left(), frei.right() - rect.width() + 1));
    rect.moveTop(qBound(frei.top(), rect.top(), frei.bottom() - rect.height() + 1));
    return rect;
}

} // namespace

TFormMain::TFormMain(TWelt &AWelt, const QStringList &AArguments, QWidget *parent)
    : QMainWindow(parent), FWelt(AWelt), FSignale(new WeltSignale(AWelt, this))
{
    setObjectName(QStringLiteral("FormMain"));
    // An empty name clears FFileName and sets the plain title before startDateiVorlesen fills the
    // name in.
    SetDateiname(QString());
    resize(917, 663);
    setMinimumSize(400, 350);
    // Started before the widgets are created so that reading the file runs alongside the setup; it
    // also sets FFileName, which FormActivate uses later.
    startDateiVorlesen(AArguments);

    FSeiten = new TKontoSeiten(FWelt, this);
    FKontoBaum = new TKontoBaumPanel(FWelt, this);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter"));
    splitter->setHandleWidth(5);
    splitter->setOpaqueResize(true);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(FKontoBaum);
    splitter->addWidget(FSeiten);
    splitter->setStretchFactor(1, 1);
    // 225 by design, wider when the toolbar's texts need it in the user's font.
    const int links = qMax(225, FKontoBaum->sizeHint().width());
    // The pages get the rest of the initial 917 width minus the 5-pixel handle; with stretch
    // factor 1 on the pages, later resizing goes to them and not to the tree.
    splitter->setSizes({links, 917 - links - 5});
    setCentralWidget(splitter);

    seitenVerbinden();
    // These lambdas capture this, which is why the destructor resets all three callbacks.
    FWelt.SetOnRequestPasswort([this](TWelt *, TPasswortModus Modus, QString &Passwort, bool &Changed) {
        PasswortAnfordern(Modus, Passwort, Changed);
    });
    FWelt.SetOnLoadQuestion([this](TWelt *, const QString &Question, bool &Ok) { LadeFrage(Question, Ok); });
    FWelt.SetOnWarnung([this](const QString &text) { MessageBox::warning(this, text); });

    // The menus must exist before the following wiring calls, which take the actions created there
    // (miDrucken, miImportData, miFilter, the Extras and Tools items).
    createMenus(AArguments);
    verbindeExtrasBefehle(this, FWelt, miCategories, miSender, miZuordnungsregeln, miVersionPruefen);
    // The menu item prints the tree's current account; the tree's own print action below prints
    // the account of its last selection instead.
    verbindeDruckBefehl(miDrucken, this, FWelt, [this] { return FKontoBaum->Konto(); });
    verbindeDruckBefehl(FKontoBaum->aktDrucken(), FKontoBaum, FWelt,
                        [this] { return kontoVon(FKontoBaum->LetzteAuswahl()); });
    verbindeKontoBaumBefehle(FWelt, *FKontoBaum);
    buchungsSeiteVerbinden();
    tabFolgeSetzen();
    // Read after the widgets are built, so a stored geometry replaces the resize above.
    einstellungenLesen();
    FSeiten->waehrungenGeaendert();
    FKontoBaum->KontoBaumChanged();
    FSeiten->zeige(TKontoSeiten::Uebersicht);
    // Arms FormActivate's one-time start sequence.
    FStartup = true;
}

TFormMain::~TFormMain()
{
    // Cleared first, so that nothing the world does during teardown calls back into this window.
    FWelt.SetOnRequestPasswort({});
    FWelt.SetOnLoadQuestion({});
    FWelt.SetOnWarnung({});
    // Written while the window still has its geometry.
    einstellungenSchreiben();
}

void TFormMain::seitenVerbinden()
{
    FKontoBaum->SetSeitenAktionen(FSeiten->seitenAktionen());
    connect(FKontoBaum, &TKontoBaumPanel::knotenGewaehlt, FSeiten, &TKontoSeiten::knotenGewaehlt);
    connect(FKontoBaum, &TKontoBaumPanel::baumNeuAufgebaut, FSeiten, &TKontoSeiten::baumNeuAufgebaut);
    connect(FKontoBaum, &TKontoBaumPanel::vergessen, FSeiten, &TKontoSeiten::vergessen);
    connect(FKontoBaum, &TKontoBaumPanel::popupVorbereitet, FSeiten, &TKontoSeiten::seitenAktionenFuer);
    // Choosing an account on the overview page makes the tree show that account.
    connect(&FSeiten->uebersicht(), &TUebersichtSeite::kontoGewaehlt, FKontoBaum,
            [this](TKonto *konto) { FKontoBaum->ZeigeKonto(konto); });
    connect(&FSeiten->auswertung(), &TAuswertungSeite::kontoBuchungenZeigen, this,
            [this](const TFilterOptions &filter) {
                runBefehl(this, [this, &filter] {
                    // The criteria the filtered list shows stay in view.
                    if (FSeiten->buchungenGefiltertZeigen(filter))
                        miFilter->setChecked(true);
                });
            });
    connect(&FSeiten->auswertung(), &TAuswertungSeite::druckenGewuenscht, this,
            [this](TKonto *konto, TKontoBaumList *ordner, int jahr) {
                druckeAuswertung(this, FWelt, konto, ordner, jahr);
            });
    // Pages let go of dropped nodes before the tree is rebuilt and chooses its node again.
    for (auto signal : {&WeltSignale::weltGeaendert, &WeltSignale::kontosGeaendert, &WeltSignale::waehrungenGeaendert})
        connect(FSignale, signal, FSeiten, &TKontoSeiten::datenGeaendert);
    // Qt calls slots in connection order, so on a currency change the pages drop their data
    // through datenGeaendert before waehrungenGeaendert updates them.
    connect(FSignale, &WeltSignale::waehrungenGeaendert, FSeiten, &TKontoSeiten::waehrungenGeaendert);
    connect(FSignale, &WeltSignale::kontoBaumGeaendert, this, [this] {
        // Both steps run inside one command wrapper, pages first and tree second.
        runBefehl(this, [this] {
            FSeiten->datenGeaendert();
            FKontoBaum->KontoBaumChanged();
        });
    });
}

// Creates the action under objectName; a non-null member pointer is bound through connectBefehl,
// and the action is returned so callers can keep the ones they need.
QAction *TFormMain::addItem(QMenu *menu, const char *objectName, const QString &caption, void (TFormMain::*befehl)())
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(objectName));
    if (befehl)
        connectBefehl(action, this, [this, befehl] { (this->*befehl)(); });
    else
        // Commands that arrive with their own parts of the window are shown disabled until then.
        action->setEnabled(false);
    return action;
}

void TFormMain::createMenus(const QStringList &AArguments)
{
    QMenu *datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("miDatei"));
    // Kept because buchungsSeiteVerbinden disables these items while a booking is being edited.
    miDateiNeu = addItem(datei, "miDateiNeu", QStringLiteral("Neu"), &TFormMain::miDateiNeuClick);
    miDateiOeffnen = addItem(datei, "miDateiOeffnen", QStringLiteral("Ö&ffnen"), &TFormMain::miDateiOeffnenClick);
    addItem(datei, "miDateiSpeichern", QStringLiteral("&Speichern"), &TFormMain::miDateiSpeichernClick);
    addItem(datei, "miSpeichernunter", QStringLiteral("Speichern &unter..."), &TFormMain::miSpeichernunterClick);
    // No command here; verbindeDruckBefehl connects it in the constructor.
    miDrucken = addItem(datei, "miDrucken", QStringLiteral("&Drucken..."), nullptr);
    datei->addSeparator();
    addItem(datei, "miPasswortaendern", QStringLiteral("&Passwort ändern..."), &TFormMain::miPasswortaendernClick);
    datei->addSeparator();
    // Connected and enabled later by verbindeEinlesenBefehl.
    miImportData = addItem(datei, "miImportData", QStringLiteral("Buchungen &Einlesen..."), nullptr);
    miImportieren = addItem(datei, "miImportieren", QStringLiteral("&Importieren..."), &TFormMain::miImportierenClick);
    addItem(datei, "miExportieren", QStringLiteral("E&xportieren..."), &TFormMain::miExportierenClick);
    datei->addSeparator();
    mWaehrungen = addItem(datei, "mWaehrungen", QStringLiteral("&Währungen..."), &TFormMain::mWaehrungenClick);
    datei->addSeparator();
    QAction *beenden = datei->addAction(QStringLiteral("&Beenden"));
    beenden->setObjectName(QStringLiteral("miBeenden"));
    beenden->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    // Closing goes through closeEvent, so the close question applies to this item too.
    connect(beenden, &QAction::triggered, this, &QWidget::close);

    QMenu *ansicht = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    ansicht->setObjectName(QStringLiteral("miAnsicht"));
    // Checkable; its toggles go to the booking page, and showing a filtered list from the
    // evaluation page checks it.
    miFilter = ansicht->addAction(QStringLiteral("&Filter (nur Konto)"));
    miFilter->setObjectName(QStringLiteral("miFilter"));
    miFilter->setCheckable(true);

    QMenu *extras = menuBar()->addMenu(QStringLiteral("E&xtras"));
    extras->setObjectName(QStringLiteral("miExtras"));
    // Like miCategories, miSender and miVersionPruefen, connected by verbindeExtrasBefehle.
    miZuordnungsregeln = addItem(extras, "miZuordnungsregeln", QStringLiteral("&Zuordnungsregeln..."), nullptr);

    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("miTools"));
    addItem(tools, "miKonsistenzPruefung", QStringLiteral("&Konsistenzprüfung..."),
            &TFormMain::miKonsistenzPruefungClick);
    // The test error must reach the application's handler, so it bypasses the command wrapper.
    QAction *fehler = tools->addAction(QStringLiteral("&Fehler auslösen"));
    fehler->setObjectName(QStringLiteral("miFehlerAusloesen"));
    connect(fehler, &QAction::triggered, this, &TFormMain::miFehlerAusloesenClick);
    miCategories = addItem(tools, "miCategories", QStringLiteral("&Kategorien"), nullptr);
    miSender = addItem(tools, "miSender", QStringLiteral("&Empfänger"), nullptr);
    // The Tools menu is shown only when the arguments contain /BETA in any letter case, for
    // example "/beta".
    tools->menuAction()->setVisible(AArguments.contains(QStringLiteral("/BETA"), Qt::CaseInsensitive));

    QMenu *hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("miHilfe"));
    miVersionPruefen = addItem(hilfe, "miVersionPruefen", QStringLiteral("Version Prüfen..."), nullptr);
    hilfe->addSeparator();
    addItem(hilfe, "miInfo", QStringLiteral("&Info"), &TFormMain::miInfoClick);
}

void TFormMain::buchungsSeiteVerbinden()
{
    TBuchungsSeite &seite = FSeiten->kontoDaten();
    // The page gets the world and signals before the import handler is attached to it.
    seite.Init(FWelt, *FSignale);
    // The callback lets the import command show or hide the page's import part; the handler is
    // kept for the page and for switching it during editing.
    FImportHandler = verbindeEinlesenBefehl(miImportData, this, FWelt,
                                            [&seite](bool sichtbar) { seite.SetImportSichtbar(sichtbar); });
    seite.SetImportHandler(FImportHandler);
    FImportHandler->SetRegelEditor(regelEditor(FWelt));
    // After a statement is booked, the booking list is refreshed and the other pages drop their
    // data.
    connect(FImportHandler, &TSwiftMT940ImportHandler::auszugGebucht, this, [this, &seite] {
        runBefehl(this, [this, &seite] {
            seite.BuchungenAktualisieren(true);
            FSeiten->datenGeaendert();
        });
    });
    connect(miFilter, &QAction::toggled, &seite, &TBuchungsSeite::SetFilterGewuenscht);
    // Permanent status bar label whose text follows the page's filter hint.
    auto *filterHinweis = new QLabel(this);
    filterHinweis->setObjectName(QStringLiteral("lFilterHinweis"));
    statusBar()->addPermanentWidget(filterHinweis);
    connect(&seite, &TBuchungsSeite::filterHinweisGeaendert, filterHinweis, &QLabel::setText);
    // While a booking is being entered, nothing may change the account or free its objects.
    connect(&seite, &TBuchungsSeite::bearbeitungGeaendert, this, [this](bool bearbeitet) {
        FKontoBaum->setEnabled(!bearbeitet);
        for (QAction *aktion : {miDateiNeu, miDateiOeffnen, miImportieren, mWaehrungen, miZuordnungsregeln})
            aktion->setEnabled(!bearbeitet);
        // The import handler's taking over is switched off as well while editing.
        FImportHandler->SetUebernahmeMoeglich(!bearbeitet);
    });
}

void TFormMain::tabFolgeSetzen()
{
    // The pages contribute their own focus chains, each in order from top to bottom.
    QList<QWidget *> folge{FKontoBaum->baum()};
    folge << fokusKette(&FSeiten->uebersicht()) << FSeiten->kontoDaten().tabFolge() << fokusKette(&FSeiten->diagramm())
          << fokusKette(&FSeiten->auswertung()) << FSeiten->tabBar();
    setzeTabFolge(folge);
}

void TFormMain::kommandozeileAuswerten(const QStringList &AArguments)
{
    // "/DATEI" matches in any letter case; the next argument is consumed and made absolute, a
    // trailing /DATEI without a name is ignored, and when it appears twice the last name wins.
    for (int i = 0; i < AArguments.size(); ++i) {
        if (AArguments.at(i).toUpper() == QStringLiteral("/DATEI") && i + 1 < AArguments.size())
            FFileName = QFileInfo(AArguments.at(++i)).absoluteFilePath();
    }
}

void TFormMain::einstellungenLesen()
{
    QSettings &reg = FWelt.Registry();
    // All four keys are needed; with any one missing the constructor's default size stays.
    if (reg.contains(PosX) && reg.contains(PosY) && reg.contains(Breite) && reg.contains(Hoehe)) {
        const QRect rect(reg.value(PosX).toInt(), reg.value(PosY).toInt(), reg.value(Breite).toInt(),
                         reg.value(Hoehe).toInt());
        // isValid needs positive width and height, so a stored width of 0 is not applied.
        if (rect.isValid())
            setGeometry(aufBildschirm(rect));
    }
    // Never minimised at start.
    if (reg.value(Status).toInt() == 2)
        setWindowState(Qt::WindowMaximized);
}

void TFormMain::startDateiVorlesen(const QStringList &AArguments)
{
    kommandozeileAuswerten(AArguments);
    // The registry's last file is used only when no /DATEI was given.
    if (FFileName.isEmpty())
        FFileName = FWelt.Registry().value(LetzteDatei).toString();
    // A missing file starts no read-ahead but stays in FFileName, so FormActivate can report that
    // it was not found.
    if (FFileName.isEmpty() || !QFileInfo::exists(FFileName))
        return;
    // Records which file the pending result in FVorab belongs to.
    FVorabDatei = FFileName;
    // std::launch::async runs DokumentVorablesen on its own thread; the result waits in FVorab.
    FVorab = std::async(std::launch::async, DokumentVorablesen, FFileName);
    statusBar()->showMessage(QStringLiteral("Datei wird geladen …"));
}

void TFormMain::einstellungenSchreiben()
{
    QSettings &reg = FWelt.Registry();
    // The normal placement, also when maximised, so that the window comes back there.
    const QRect rect = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
    reg.setValue(PosX, rect.x());
    reg.setValue(PosY, rect.y());
    reg.setValue(Breite, rect.width());
    reg.setValue(Hoehe, rect.height());
    // Only 2 is restored by einstellungenLesen; a stored 1 starts the window normal.
    reg.setValue(Status, isMaximized() ? 2 : isMinimized() ? 1 : 0);
    // Writes the settings out at once instead of waiting for QSettings to do it later.
    reg.sync();
}

void TFormMain::letzteDateiMerken()
{
    // Stores the current name as it is, an empty one included.
    FWelt.Registry().setValue(LetzteDatei, FFileName);
    FWelt.Registry().sync();
}

void TFormMain::SetDateiname(const QString &AName)
{
    FFileName = AName;
    if (AName.isEmpty())
        setWindowTitle(QStringLiteral(" Vusk V %1").arg(TWelt::VersionsName()));
    else
        setWindowTitle(QStringLiteral(" Vusk V %1 - [%2]").arg(TWelt::VersionsName(), AName));
}

void TFormMain::FormActivate()
{
    // Only the first call after construction does anything.
    if (!FStartup)
        return;
    FStartup = false;
    QString startText;
    if (FFileName.isEmpty()) {
        startText = QStringLiteral("Es wurde noch keine Datei mit Daten geöffnet.");
    } else if (!QFileInfo::exists(FFileName)) {
        SetDateiname(QString());
        startText = QStringLiteral("Die zuletzt geöffnete Datei wurde nicht gefunden.");
    } else if (!DateiLaden(false)) {
        SetDateiname(QString());
    }
    // Reached with an empty name in all three cases above: no file, file not found, load failed.
    if (FFileName.isEmpty()) {
        TFormBeginQuendrix start(this);
        // 1 clears the world and loads through the open dialog, 2 ends the program, any other
        // result starts with an empty world.
        switch (start.Execute(startText)) {
        case 1:
            weltLeeren();
            DateiLaden(true);
            break;
        case 2:
            // Set so that closeEvent accepts without the close question; the return also skips
            // gestartet.
            FBeenden = true;
            close();
            return;
        default: weltLeeren(); break;
        }
    }
    Q_EMIT gestartet();
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    // FBeenden is set only by the start window's quit; otherwise aenderungenKlaeren decides.
    if (FBeenden || aenderungenKlaeren())
        event->accept();
    else
        event->ignore();
}
