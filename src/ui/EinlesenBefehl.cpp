#include "EinlesenBefehl.h"

#include "toolkit/FileDialog.h"
#include "ui/basis/Befehl.h"

#include <QAction>
#include <QFileInfo>
#include <QWidget>

namespace {

const QString EinlesenFilter = QStringLiteral(
    "Swift MT-940 Datei (*.txt *.sta *.mt940 *.940 *.TXT *.STA *.MT940);;camt-Dateien (*.xml *.zip);;"
    "CSV-Umsätze (*.csv *.txt);;Alle Dateien (*)");

} // namespace

TSwiftMT940ImportHandler *verbindeEinlesenBefehl(QAction *aktion, QWidget *mainWindow, TWelt &welt,
                                                 TSetToolbuttonsVisible ASetToolbuttonsVisible)
{
    auto *handler = new TSwiftMT940ImportHandler(welt, mainWindow);
    aktion->setEnabled(true);
    connectBefehl(aktion, mainWindow, [mainWindow, handler, ASetToolbuttonsVisible, ordner = QString()]() mutable {
        const QString datei = FileDialog::openFileName(mainWindow, QStringLiteral("Datei zum Import wählen"), ordner,
                                                       EinlesenFilter);
        if (datei.isEmpty())
            return;
        ordner = QFileInfo(datei).absolutePath();
        if (handler->Import(datei))
            handler->ShowData(ASetToolbuttonsVisible);
    });
    return handler;
}
