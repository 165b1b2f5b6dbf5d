#pragma once

#include <QDialog>

class QButtonGroup;
class QLabel;

// What to do when no data file could be opened at start.
// Run: TFormBeginQuendrix dlg(this); switch (dlg.Execute(text)) ...
class TFormBeginQuendrix : public QDialog
{
    Q_OBJECT

public:
    explicit TFormBeginQuendrix(QWidget *parent = nullptr);

    // 0: start with new data, 1: choose a file to load, 2: end the program. Closing the window
    // without OK gives 0.
    int Execute(const QString &AInfoText);

private:
    QLabel *lInfoText;
    QButtonGroup *rgAuswahl;
};
