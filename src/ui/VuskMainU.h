#pragma once

#include "exchange/DoppelteU.h"
#include "model/VuskKonstU.h"

#include <QMainWindow>

#include <future>
#include <memory>

class QAction;
class QMenu;
class TKontoBaumPanel;
struct TDokumentVorab;
class TKontoSeiten;
class TSwiftMT940ImportHandler;
class TWelt;
class WeltSignale;

// The program's main window: menus, file commands, start and close. The account tree and the
// pages live in their own panels; this window wires them together.
class TFormMain : public QMainWindow
{
    Q_OBJECT

public:
    // AArguments: the command line without the program name ("/BETA", "/DATEI name").
    explicit TFormMain(TWelt &AWelt, const QStringList &AArguments = {}, QWidget *parent = nullptr);
    ~TFormMain() override;

    const QString &FileName() const { return FFileName; }
    void SetDateiname(const QString &AName);
    // Loads FFileName, or a file chosen in the open dialog; true when a file was loaded.
    bool DateiLaden(bool AFragen);
    // The first activation: loads the last file or runs the start window. Runs once; the program
    // calls it as soon as the window is shown.
    void FormActivate();

    TKontoBaumPanel &kontoBaum() const { return *FKontoBaum; }
    TKontoSeiten &seiten() const { return *FSeiten; }
    TSwiftMT940ImportHandler &importHandler() const { return *FImportHandler; }

Q_SIGNALS:
    // The start sequence has ended; tree and overview show the loaded file.
    void gestartet();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus(const QStringList &AArguments);
    QAction *addItem(QMenu *menu, const char *objectName, const QString &caption, void (TFormMain::*befehl)());
    // Tree → page mediator → pages, and the world's changes to both in their order.
    void seitenVerbinden();
    // Booking page: the world, the filter menu item, the status bar hint and the statement import.
    void buchungsSeiteVerbinden();
    // Tab runs through the tree, the page shown (top to bottom) and the page tabs.
    void tabFolgeSetzen();
    void kommandozeileAuswerten(const QStringList &AArguments);
    // The file named on the command line, else the one used last; read ahead when it is there.
    void startDateiVorlesen(const QStringList &AArguments);
    void einstellungenLesen();
    void einstellungenSchreiben();
    void letzteDateiMerken();
    QString dateiOrdner() const;

    void PasswortAnfordern(TPasswortModus Modus, QString &Passwort, bool &Changed);
    void LadeFrage(const QString &Question, bool &Ok);
    // The close question: a booking being edited, then unsaved changes. True to go on.
    bool aenderungenKlaeren();
    bool speichern();
    bool speichernUnter();
    // Saves and shows a failure; true when the file was written.
    bool speichereDatei(const QString &AName, TFileFormat AFormat);
    void weltLeeren();

    void miDateiNeuClick();
    void miDateiOeffnenClick();
    void miDateiSpeichernClick();
    void miSpeichernunterClick();
    void miPasswortaendernClick();
    void miImportierenClick();
    // Asks whether records that are already booked are skipped.
    TDoppelteFrage doppelteFrage();
    void starMoneyImportieren(const QString &ADatei);
    void miExportierenClick();
    void mWaehrungenClick();
    void miKonsistenzPruefungClick();
    void miFehlerAusloesenClick();
    void miInfoClick();

    TWelt &FWelt;
    WeltSignale *FSignale;
    TKontoSeiten *FSeiten;
    TKontoBaumPanel *FKontoBaum;
    TSwiftMT940ImportHandler *FImportHandler;
    QString FFileName;
    // The start file, read and parsed on a worker thread while the window is built.
    std::future<std::shared_ptr<const TDokumentVorab>> FVorab;
    QString FVorabDatei;
    // Menu items that other parts connect to or switch.
    QAction *miDateiNeu;
    QAction *miDateiOeffnen;
    QAction *miDrucken;
    QAction *miImportData;
    QAction *miImportieren;
    QAction *mWaehrungen;
    QAction *miFilter;
    QAction *miCategories;
    QAction *miSender;
    QAction *miZuordnungsregeln;
    QAction *miVersionPruefen;
    // The password entered last did not open the file: the next question says so.
    bool FPasswortFalsch = false;
    bool FStartup = false;
    bool FBeenden = false;
};
