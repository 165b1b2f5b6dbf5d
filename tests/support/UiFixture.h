#pragma once

#include "core/Collation.h"
#include "core/FormatSettings.h"
#include "datafile/WeltU.h"
#include "ui/toolkit/FileDialog.h"
#include "ui/toolkit/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

// Window tests: settings in a temporary folder, German regional settings, the toolkit in test
// mode and a fresh world per test. Call setUp() in init() and tearDown() in cleanup().
struct UiFixture
{
    std::unique_ptr<TWelt> welt;

    // Once per test program, before any QSettings object exists (initTestCase).
    static void initOnce()
    {
        static QTemporaryDir settingsDir;
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        QApplication::setOrganizationName(QStringLiteral("Quendrix"));
        QApplication::setApplicationName(QStringLiteral("Vusk"));
        const QLocale german(QLocale::German, QLocale::Germany);
        QLocale::setDefault(german);
        SetProgramLocale(german);
        SetFormatSettings(TFormatSettings::german());
    }

    void setUp()
    {
        QSettings(QStringLiteral("Quendrix"), QStringLiteral("Vusk")).clear();
        MessageBox::setTestMode(true);
        MessageBox::clearShown();
        FileDialog::clearShown();
        welt.reset();
        welt = std::make_unique<TWelt>();
    }

    void tearDown()
    {
        welt.reset();
        MessageBox::setTestMode(false);
        MessageBox::clearShown();
        FileDialog::clearShown();
    }

    // Texts of every message box shown so far, in order.
    static QStringList shownTexts()
    {
        QStringList texts;
        for (const MessageBox::Shown &s : MessageBox::shown())
            texts << s.text;
        return texts;
    }

    // Hands the next modal dialog to `answer` as soon as it runs; answer closes it (accept or
    // reject). Gives up quietly after about five seconds without a dialog.
    static void whenModal(std::function<void(QDialog *)> answer, int triesLeft = 500)
    {
        QTimer::singleShot(10, [answer = std::move(answer), triesLeft]() mutable {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                answer(dialog);
            else if (triesLeft > 0)
                whenModal(std::move(answer), triesLeft - 1);
        });
    }
};
