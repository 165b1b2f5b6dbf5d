/*
 * Connects statement files to the import window. Import reads a file into a new statement object
 * and swaps it in only after reading succeeded, telling listeners through auszugErsetzt and
 * pointing the window at the new statement before the old one is freed. ShowData creates the
 * window on first use, places it once beside the main window and wires its signals back, so that
 * each item shown re-checks whether the page's import command may be used. The handler keeps the
 * chosen account and the take-over permission itself, so a window created later starts with them.
 * AuszugUebernehmen books the whole statement through a modal dialog and then marks the rows taken
 * over as imported.
 */
#include "SwiftMT940ImportHandlerU.h"

#include "CsvZuordnungDialog.h"
#include "SwiftMT940ImportWindowU.h"
#include "datafile/WeltU.h"
#include "exchange/BankCsvU.h"
#include "exchange/CamtImportU.h"
#include "exchange/ImportSwiftMT940BookingU.h"
#include "model/KontoU.h"
#include "ui/basis/Befehl.h"
#include "ui/basis/WeltSignale.h"
#include "ui/toolkit/MessageBox.h"

#include <QScreen>
#include <QWidget>

TSwiftMT940ImportHandler::TSwiftMT940ImportHandler(TWelt &AWelt, QWidget *AMainWindow)
    : QObject(AMainWindow), FWelt(AWelt), FMainWindow(AMainWindow), FSignale(new WeltSignale(AWelt, this)),
      FSwiftMT940File(std::make_unique<TSwiftMT940File>())
{
    setObjectName(QStringLiteral("SwiftMT940ImportHandler"));
    // Also after the world was cleared or reloaded, which deletes every account.
    connect(FSignale, &WeltSignale::kontosGeaendert, this, &TSwiftMT940ImportHandler::kontosGeaendert);
}

TSwiftMT940ImportHandler::~TSwiftMT940ImportHandler()
{
    // The window hooks into the items: it goes before the statement.
    delete FWindow;
}

bool TSwiftMT940ImportHandler::Import(const QString &AFileName)
{
    // A fresh object is filled first; if reading fails or the CSV dialog is cancelled,
    // FSwiftMT940File and the window keep the previous statement.
    auto neu = std::make_unique<TSwiftMT940File>();
    if (KontoauszugsFormat(AFileName) == TAuszugsformat::BankCsv) {
        if (!leseBankCsv(AFileName, *neu))
            return false;
    } else {
        LeseKontoauszug(AFileName, *neu);
    }
    // Emitted while the old statement still exists, so listeners can drop pointers to its items
    // before the assignment below releases it.
    Q_EMIT auszugErsetzt();
    // The window switches before the old statement is destroyed, so it unhooks its callbacks from
    // items that still exist.
    if (FWindow)
        FWindow->SetSwiftMT940File(neu.get());
    FSwiftMT940File = std::move(neu);
    meldeImportMoeglich();
    return true;
}

bool TSwiftMT940ImportHandler::leseBankCsv(const QString &AFileName, TSwiftMT940File &AAuszug)
{
    const QByteArray bytes = LiesBankCsvDatei(AFileName);
    const TCsvAnalyse analyse = AnalysiereBankCsv(bytes);
    // Recognised with no doubts: the file is read with the detected layout and no dialog is shown.
    if (analyse.Erkannt && analyse.Unklarheiten.empty()) {
        LeseBankCsv(bytes, AAuszug);
        return true;
    }
    // A layout of no preset or saved mapping, or one the reader is unsure of: the user says.
    TCsvZuordnungDialog dialog(bytes, analyse, FMainWindow);
    if (!dialog.Execute())
        return false;
    const TCsvZuordnung zuordnung = dialog.Zuordnung();
    // The user's mapping replaces what the analysis detected.
    LeseBankCsv(bytes, AAuszug, &zuordnung);
    return true;
}

// Example: main window spanning x 0 to 999, window 400 wide, free area 0 to 1919: 999 + 400 = 1399
// is at most 1919, so the window opens at x 1000 at the same top.
QPoint ImportFensterPosition(const QRect &AHaupt, const QSize &AFenster, const QRect &AFrei)
{
    // Never over the booking list it fills: beside the main window where the screen has room,
    // else over the account tree at the main window's left edge.
    if (AFrei.isValid() && AHaupt.right() + AFenster.width() <= AFrei.right())
        return {AHaupt.right() + 1, AHaupt.top()};
    if (AFrei.isValid() && AHaupt.left() - AFenster.width() >= AFrei.left())
        return {AHaupt.left() - AFenster.width(), AHaupt.top()};
    // Also reached when the screen is unknown and AFrei is invalid: slightly inset from the main
    // window's top-left corner.
    return {AHaupt.left() + 24, AHaupt.top() + 60};
}

void TSwiftMT940ImportHandler::ShowData(TSetToolbuttonsVisible ASetToolbuttonsVisible)
{
    // FWindow is a QPointer, so it becomes null if the window is deleted; connections and the
    // initial account and permission are set only when a new window is made.
    const bool neuesFenster = !FWindow;
    if (neuesFenster) {
        FWindow = new TSwiftMT940ImportWindow(FMainWindow);
        FWindow->SetKonto(FKonto);
        FWindow->SetAuszugUebernehmenMoeglich(FUebernahmeMoeglich);
        // A pending item may not be booked: the page's command follows the item shown.
        connect(FWindow, &TSwiftMT940ImportWindow::postenGezeigt, this, &TSwiftMT940ImportHandler::meldeImportMoeglich);
        connect(FWindow, &TSwiftMT940ImportWindow::auszugUebernehmenGewaehlt, this,
                [this] { runBefehl(FWindow, [this] { AuszugUebernehmen(); }); });
    }
    FWindow->SetSwiftMT940File(FSwiftMT940File.get());
    FWindow->Refresh();
    // The close callback is replaced on every call, so closing uses the ASetToolbuttonsVisible of
    // the latest ShowData.
    FWindow->SetOnCloseWindow([this, ASetToolbuttonsVisible] {
        if (ASetToolbuttonsVisible)
            ASetToolbuttonsVisible(false);
        Q_EMIT importMoeglichGeaendert(false);
    });
    // Placed only on creation; later calls leave the window where the user moved it.
    if (neuesFenster && FMainWindow) {
        const QScreen *bildschirm = FMainWindow->screen();
        const QRect frei = bildschirm ? bildschirm->availableGeometry() : QRect();
        FWindow->move(ImportFensterPosition(FMainWindow->frameGeometry(), FWindow->frameGeometry().size(), frei));
    }
    if (FWindow->isVisible())
        FWindow->raise();
    else
        FWindow->show();
    if (ASetToolbuttonsVisible)
        ASetToolbuttonsVisible(true);
    // Reported after show, because ActualItem counts an item only while the window is visible.
    meldeImportMoeglich();
}

void TSwiftMT940ImportHandler::ShowNextItem()
{
    if (FWindow)
        FWindow->ShowNextItem();
}

TSwiftMT940ImportWindow *TSwiftMT940ImportHandler::Window() const
{
    return FWindow;
}

TUmsatz *TSwiftMT940ImportHandler::ActualItem() const
{
    TUmsatz *umsatz = FWindow && FWindow->isVisible() ? FWindow->ActualItem() : nullptr;
    return umsatz && !umsatz->Vorgemerkt() ? umsatz : nullptr;
}

QString TSwiftMT940ImportHandler::SenderEmpfaengerName() const
{
    return FWindow ? FWindow->SenderEmpfaengerName() : QString();
}

bool TSwiftMT940ImportHandler::ImportMoeglich() const
{
    return ActualItem() != nullptr;
}

void TSwiftMT940ImportHandler::SetKonto(TKonto *AKonto)
{
    FKonto = AKonto;
    if (FWindow)
        FWindow->SetKonto(AKonto);
}

void TSwiftMT940ImportHandler::kontosGeaendert()
{
    // Compared by address only: the account may be gone already.
    if (FKonto && FWelt.Kontos().IndexOf(FKonto) < 0)
        SetKonto(nullptr);
    if (FWindow)
        FWindow->GebuchtAktualisieren();
}

void TSwiftMT940ImportHandler::meldeImportMoeglich()
{
    Q_EMIT importMoeglichGeaendert(ImportMoeglich());
}

void TSwiftMT940ImportHandler::AuszugUebernehmen()
{
    // Messages get the window as parent when it exists, so they open over it.
    QWidget *fenster = FWindow ? static_cast<QWidget *>(FWindow) : FMainWindow;
    // Any account type other than ktKonto, or no account at all, is refused before the dialog
    // opens.
    if (!FKonto || FKonto->Typ() != ktKonto) {
        MessageBox::information(fenster, QStringLiteral("Wählen Sie zuerst das Geldkonto, in das der Auszug "
                                                        "übernommen werden soll."));
        return;
    }
    TAuszugUebernahmeDialog dialog(FWelt, *FKonto, *FSwiftMT940File, fenster);
    dialog.SetRegelEditor(FRegelEditor);
    // The lambda captures the stack dialog by reference; the connection ends when the dialog is
    // destroyed at the end of this method.
    connect(&dialog, &TAuszugUebernahmeDialog::gebucht, this, [this, &dialog] {
        // The booked rows are the statement's items taken over; the window marks them.
        for (const TAuszugZeile &z : dialog.Uebernahme().Zeilen()) {
            // z.Position indexes the statement's item list. SetIsImported triggers the window's
            // item callback, which redraws the item or its navigation; rows in any other state
            // stay unmarked.
            if (z.Zustand == TZeilenZustand::BereitsImportiert)
                FSwiftMT940File->Umsatzliste()[size_t(z.Position)]->SetIsImported(true);
        }
        if (FWindow)
            FWindow->GebuchtAktualisieren();
        meldeImportMoeglich();
        Q_EMIT auszugGebucht();
    });
    dialog.exec();
}

void TSwiftMT940ImportHandler::SetUebernahmeMoeglich(bool AMoeglich)
{
    // Stored so that a window created later by ShowData starts with the same state.
    FUebernahmeMoeglich = AMoeglich;
    if (FWindow)
        FWindow->SetAuszugUebernehmenMoeglich(AMoeglich);
}
