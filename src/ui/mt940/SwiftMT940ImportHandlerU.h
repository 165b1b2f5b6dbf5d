#pragma once

#include "AuszugUebernahmeDialog.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>

class QWidget;
class TKonto;
class TSwiftMT940File;
class TSwiftMT940ImportWindow;
class TUmsatz;
class TWelt;
class WeltSignale;

// Shows (true) or hides (false) the booking page's "Import" command.
using TSetToolbuttonsVisible = std::function<void(bool)>;

// Where the statement window opens: right of the main window where the screen (AFrei) has room
// for it, else left of it, else over the account tree.
QPoint ImportFensterPosition(const QRect &AHaupt, const QSize &AFenster, const QRect &AFrei);

// Reads statement files and shows them in the import window. Owns the statement shown; the
// window, a tool window of the main window, is made on first use.
class TSwiftMT940ImportHandler : public QObject
{
    Q_OBJECT

public:
    TSwiftMT940ImportHandler(TWelt &AWelt, QWidget *AMainWindow);
    ~TSwiftMT940ImportHandler() override;

    // Reads the file (MT940, camt or a bank's CSV export) into a fresh statement. Only a file
    // read to its end replaces the statement shown (auszugErsetzt comes first); a reading error
    // passes to the caller and leaves statement and window as they were. A CSV file of no known
    // layout opens "CSV-Zuordnung"; false when the user cancelled it.
    bool Import(const QString &AFileName);
    // Shows the window on the statement's first item without blocking and calls
    // ASetToolbuttonsVisible(true); closing the window calls it with false.
    void ShowData(TSetToolbuttonsVisible ASetToolbuttonsVisible);
    // Moves the window on after its item was booked.
    void ShowNextItem();

    // The item shown while the window is open, else none; none too for a pending item, which
    // is never booked.
    TUmsatz *ActualItem() const;
    // The name to book with the item shown.
    QString SenderEmpfaengerName() const;
    // True while the window is open on an item: the page's "Import" may be used.
    bool ImportMoeglich() const;

    // The account the main window shows, or none; items already booked in it are marked.
    void SetKonto(TKonto *AKonto);

    const TSwiftMT940File &SwiftMT940File() const { return *FSwiftMT940File; }
    // None before the first ShowData.
    TSwiftMT940ImportWindow *Window() const;

    // "Auszug übernehmen": the whole statement into the money account shown, in a modal dialog.
    void AuszugUebernehmen();
    // "Auszug übernehmen..." waits while a booking is being entered.
    void SetUebernahmeMoeglich(bool AMoeglich);
    // How the dialog's "Regel aus dieser Zeile" opens the rule editor.
    void SetRegelEditor(TRegelEditor AEditor) { FRegelEditor = std::move(AEditor); }

Q_SIGNALS:
    // The statement shown is about to be released: an item held for import must be dropped.
    void auszugErsetzt();
    // ImportMoeglich changed or may have changed.
    void importMoeglichGeaendert(bool moeglich);
    // "Auszug übernehmen" booked rows into the account: its list is stale.
    void auszugGebucht();

private:
    bool leseBankCsv(const QString &AFileName, TSwiftMT940File &AAuszug);
    void kontosGeaendert();
    void meldeImportMoeglich();

    TWelt &FWelt;
    QWidget *FMainWindow;
    WeltSignale *FSignale;
    std::unique_ptr<TSwiftMT940File> FSwiftMT940File;
    QPointer<TSwiftMT940ImportWindow> FWindow;
    TKonto *FKonto = nullptr;
    TRegelEditor FRegelEditor;
    bool FUebernahmeMoeglich = true;
};
