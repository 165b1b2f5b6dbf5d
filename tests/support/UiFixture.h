#pragma once

#include "core/Collation.h"
#include "core/FormatSettings.h"
#include "datafile/WeltU.h"
#include "model/VuskObjectsU.h"
#include "model/WaehrungenU.h"
#include "ui/toolkit/FileDialog.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/toolkit/PrintDialog.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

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
        PrintDialog::clearShown();
        welt.reset();
        welt = std::make_unique<TWelt>();
    }

    // Fails the test when it queued an answer, a file name or a print set-up that was never
    // asked for: the window did not ask what the test expected.
    void tearDown()
    {
        const int offen = MessageBox::pendingAnswers() + FileDialog::pendingAnswers() + PrintDialog::pendingAnswers();
        welt.reset();
        MessageBox::setTestMode(false);
        MessageBox::clearShown();
        FileDialog::clearShown();
        PrintDialog::clearShown();
        if (offen > 0)
            QTest::qFail("a queued answer was never asked for", __FILE__, __LINE__);
    }

    // A currency in the world's list; the first one becomes the default.
    TWaehrung *waehrung(const QString &name, const QString &kuerzel, double faktor)
    {
        auto *w = new TWaehrung(name);
        w->SetKuerzel(kuerzel);
        w->SetFaktor(faktor);
        welt->Waehrungen().Add(w);
        if (!welt->Waehrungen().Standard())
            welt->Waehrungen().SetStandard(w);
        return w;
    }

    TKontoBaumList *ordner(const QString &name, TKontoBaumList *parent = nullptr)
    {
        auto *o = new TKontoBaumList;
        o->SetName(name);
        (parent ? parent : &welt->KontoBaum().Root())->Add(o);
        return o;
    }

    // A money account in the list and in a folder (the root when none), with one booking per amount.
    TKonto *konto(const QString &name, TWaehrung *waehrung, TKontoBaumList *parent = nullptr,
                  std::initializer_list<double> betraege = {})
    {
        auto *k = new TKonto(ktKonto);
        k->SetName(name);
        k->SetWaehrung(waehrung);
        (parent ? parent : &welt->KontoBaum().Root())->Add(new TKontoBaumKonto(k));
        welt->Kontos().Add(k);
        double tag = 45000;
        for (double betrag : betraege) {
            auto *b = new TKontoBuchung;
            b->SetDatum(tag++);
            b->SetBetrag(Currency::fromDouble(betrag));
            b->SetTyp(btAusEingang);
            k->Add(b, waehrung, true);
        }
        return k;
    }

    // Euro (default), US-Dollar at 1.25, folder "Banken" with "Girokonto" (100 + 50.5) and
    // "Sparbuch" (1000), and "Reisekasse" in dollars (125) in the root; marked unchanged.
    void beispielWelt()
    {
        TWaehrung *euro = waehrung(QStringLiteral("Euro"), QStringLiteral("EUR"), 1);
        TWaehrung *dollar = waehrung(QStringLiteral("US-Dollar"), QStringLiteral("USD"), 1.25);
        TKontoBaumList *banken = ordner(QStringLiteral("Banken"));
        konto(QStringLiteral("Girokonto"), euro, banken, {100, 50.5});
        konto(QStringLiteral("Sparbuch"), euro, banken, {1000});
        konto(QStringLiteral("Reisekasse"), dollar, nullptr, {125});
        welt->Refresh();
        welt->SetChanged(false);
    }

    // Chooses the entry of a node (folder or account leaf) in the account tree, as a click would;
    // false when the tree does not show it.
    static bool waehleKnoten(QTreeWidget *baum, const void *knoten)
    {
        baum->expandAll();
        for (QTreeWidgetItemIterator it(baum); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).value<void *>() == knoten) {
                baum->setCurrentItem(*it);
                return true;
            }
        }
        return false;
    }

    // Texts of every message box shown so far, in order.
    static QStringList shownTexts()
    {
        QStringList texts;
        for (const MessageBox::Shown &s : MessageBox::shown())
            texts << s.text;
        return texts;
    }

    // Answers the next password dialog with this password (twice where it asks twice).
    static void passwortEingeben(const QString &passwort)
    {
        whenModal([passwort](QDialog *dialog) {
            for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
                if (edit->isVisibleTo(dialog) && edit->objectName() != QStringLiteral("edAltesPasswort"))
                    edit->setText(passwort);
            }
            dialog->findChild<QPushButton *>(QStringLiteral("btOk"))->click();
        });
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
