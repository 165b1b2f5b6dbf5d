#include "VuskMainU.h"

#include "datafile/WeltU.h"

#include <QMenuBar>

TFormMain::TFormMain(bool ABeta, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral(" Vusk V %1").arg(TWelt::VersionsName()));
    resize(917, 663);
    setMinimumSize(400, 350);
    createMenus(ABeta);
}

QAction *TFormMain::addItem(QMenu *menu, const QString &objectName, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(objectName);
    // Commands arrive with their own parts of the window; until then they are shown disabled.
    action->setEnabled(false);
    return action;
}

void TFormMain::createMenus(bool ABeta)
{
    QMenu *datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("miDatei"));
    addItem(datei, QStringLiteral("miDateiNeu"), QStringLiteral("Neu"));
    addItem(datei, QStringLiteral("miDateiOeffnen"), QStringLiteral("Ö&ffnen"));
    addItem(datei, QStringLiteral("miDateiSpeichern"), QStringLiteral("&Speichern"));
    addItem(datei, QStringLiteral("miSpeichernunter"), QStringLiteral("Speichern &unter..."));
    addItem(datei, QStringLiteral("miDrucken"), QStringLiteral("&Drucken..."));
    datei->addSeparator();
    addItem(datei, QStringLiteral("miPasswortaendern"), QStringLiteral("&Passwort ändern..."));
    datei->addSeparator();
    addItem(datei, QStringLiteral("miImportData"), QStringLiteral("Buchungen &Einlesen..."));
    addItem(datei, QStringLiteral("miImportieren"), QStringLiteral("&Importieren..."));
    addItem(datei, QStringLiteral("miExportieren"), QStringLiteral("E&xportieren..."));
    datei->addSeparator();
    addItem(datei, QStringLiteral("mWaehrungen"), QStringLiteral("&Währungen..."));
    datei->addSeparator();
    QAction *beenden = addItem(datei, QStringLiteral("miBeenden"), QStringLiteral("&Beenden"));
    beenden->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    beenden->setEnabled(true);
    connect(beenden, &QAction::triggered, this, &QWidget::close);

    QMenu *ansicht = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    ansicht->setObjectName(QStringLiteral("miAnsicht"));
    addItem(ansicht, QStringLiteral("miFilter"), QStringLiteral("&Filter (nur Konto)"))->setCheckable(true);

    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("miTools"));
    addItem(tools, QStringLiteral("miKonsistenzPruefung"), QStringLiteral("&Konsistenzprüfung..."));
    addItem(tools, QStringLiteral("miFehlerAusloesen"), QStringLiteral("&Fehler auslösen"));
    addItem(tools, QStringLiteral("miCategories"), QStringLiteral("&Kategorien"));
    addItem(tools, QStringLiteral("miSender"), QStringLiteral("&Empfänger"));
    tools->menuAction()->setVisible(ABeta);

    QMenu *hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("miHilfe"));
    addItem(hilfe, QStringLiteral("miVersionPruefen"), QStringLiteral("Version Prüfen..."));
    hilfe->addSeparator();
    addItem(hilfe, QStringLiteral("miInfo"), QStringLiteral("&Info"));
}
