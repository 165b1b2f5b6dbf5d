#pragma once

#include <QDialog>

class QPlainTextEdit;
class TWelt;

// The report of the world's consistency check.
// Run: TFormPruefung dlg(Welt(), this); dlg.Execute();
class TFormPruefung : public QDialog
{
    Q_OBJECT

public:
    explicit TFormPruefung(TWelt &AWelt, QWidget *parent = nullptr);

    // Runs the check (which may repair transfer links and refreshes the world), then shows it.
    void Execute();

private:
    TWelt &FWelt;
    QPlainTextEdit *RichEdit;
};
