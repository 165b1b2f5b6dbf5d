#pragma once

#include "exchange/ImportSwiftMT940BookingU.h"
#include "ui/mt940/SwiftMT940ImportHandlerU.h"
#include "ui/mt940/SwiftMT940ImportWindowU.h"
#include "ui/toolkit/FileDialog.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

// Statement files written for a test, and reading them through the menu command.
struct ImportTest
{
    QTemporaryDir dir;

    // Opening balance 10,00, then +2,50 on 1 December 2026 and -1,00 on 2 December.
    QString kleinerAuszug()
    {
        return datei(QStringLiteral("klein.sta"),
                     ":20:A\r\n:25:12345678/1234567890\r\n:60F:C261130EUR10,00\r\n"
                     ":61:2612011201CR2,50NTRFX\r\n:86:166?00GUTSCHRIFT?32Bäckerei Korn\r\n"
                     ":61:2612021202DR1,00NTRFX\r\n:86:105?00LASTSCHRIFT?32Stadtwerke\r\n"
                     ":62F:C261202EUR11,50\r\n-\r\n");
    }

    QString datei(const QString &name, const QByteArray &inhalt)
    {
        const QString pfad = dir.filePath(name);
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
            qFatal("cannot write %s", qPrintable(pfad));
        return pfad;
    }

    static void einlesen(QWidget &form, const QString &datei)
    {
        FileDialog::setNextFileNames({datei});
        form.findChild<QAction *>(QStringLiteral("miImportData"))->trigger();
    }
};
