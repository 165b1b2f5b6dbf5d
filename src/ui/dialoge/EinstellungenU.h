#pragma once

#include <QDialog>

class QAction;
class QTreeWidget;
class TWaehrung;
class TWelt;

// The currency list with new, change, delete and default.
// Run: TFormEinstellungen dlg(Welt(), this); connect(..., KontosWerdenGeloescht, ...); dlg.Execute();
class TFormEinstellungen : public QDialog
{
    Q_OBJECT

public:
    explicit TFormEinstellungen(TWelt &AWelt, QWidget *parent = nullptr);

    void Execute();

Q_SIGNALS:
    // Deleting a currency deletes every account in it. Emitted after the user confirmed and
    // before anything is deleted, so that holders of account pointers can let go of them.
    void KontosWerdenGeloescht(TWaehrung *AWaehrung);

private:
    void actNeuExecute();
    void actAendernExecute();
    void actLoeschenExecute();
    void actStandardExecute();
    void fuelleListe(TWaehrung *AAuswahl);
    void aktionenAktualisieren();
    TWaehrung *ausgewaehlt() const;

    TWelt &FWelt;
    QTreeWidget *lvWaehrungen;
    QAction *actNeu;
    QAction *actLoeschen;
    QAction *actAendern;
    QAction *actStandard;
};
