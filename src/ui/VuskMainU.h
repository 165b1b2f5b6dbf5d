#pragma once

#include <QMainWindow>

class QAction;
class QMenu;

// The program's main window.
class TFormMain : public QMainWindow
{
    Q_OBJECT

public:
    // ABeta shows the Tools menu (command-line switch "/BETA").
    explicit TFormMain(bool ABeta = false, QWidget *parent = nullptr);

private:
    QAction *addItem(QMenu *menu, const QString &objectName, const QString &caption);
    void createMenus(bool ABeta);
};
