/*
 * Opens every dialog of the program from a table of cases, one data row per case, and checks that
 * the keyboard alone can work it. The callback handed to UiFixture::whenModal receives the open
 * dialog. It gathers the controls Tab should reach, presses Tab one time more than there are
 * controls while noting where the focus lands, then presses Esc. If the dialog is still open, the
 * callback rejects it, so that the opening call returns. The findings are kept in local variables
 * and checked only after the opening call has returned. Each test starts from the fixture's sample
 * world.
 */
#include "datafile/WeltU.h"
#include "model/KontoBaumU.h"
#include "model/WaehrungenU.h"
#include "support/UiFixture.h"
#include "ui/dialoge/BeginQuendrix.h"
#include "ui/dialoge/EinstellungenU.h"
#include "ui/dialoge/ExportFormU.h"
#include "ui/dialoge/KontoAuswaehlenU.h"
#include "ui/dialoge/KontoEigenschaftenU.h"
#include "ui/dialoge/OrdnerAuswahlU.h"
#include "ui/dialoge/OrdnerEigenschaftenU.h"
#include "ui/dialoge/PasswortU.h"
#include "ui/dialoge/PruefungU.h"
#include "ui/dialoge/VuskInfoU.h"
#include "ui/dialoge/VuskPrintDialogU.h"
#include "ui/dialoge/WaehrungAendernU.h"
#include "ui/kategorien/EmpfaengerFormU.h"
#include "ui/kategorien/KategorienFormU.h"
#include "ui/mt940/CsvZuordnungDialog.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <vector>

// Every dialog worked with the keyboard alone: it opens with the focus on one of its controls,
// Tab reaches each control and stays inside, and Esc closes it.
class TestDialogTasten : public QObject
{
    Q_OBJECT

    UiFixture f;

    // One row of the table: the row name and a function that opens the dialog against the given
    // world.
    struct Fall
    {
        const char *name;
        std::function<void(TWelt &)> oeffnen;
    };

    static const std::vector<Fall> &faelle()
    {
        // Static, so the data function and the test index the same list.
        static const std::vector<Fall> liste{
            {"start", [](TWelt &) { TFormBeginQuendrix(nullptr).Execute(QString()); }},
            {"new account",
             [](TWelt &w) { TFormKontoEigenschaften(w).Execute(nullptr, false, &w.KontoBaum().Root()); }},
            {"new folder", [](TWelt &w) { TFormOrdnerEigenschaften(w).Execute(nullptr, &w.KontoBaum().Root()); }},
            {"folder choice", [](TWelt &w) { TFormOrdnerAuswahl(w).Execute(w.KontoBaum().Root().Items(0)); }},
            {"account choice", [](TWelt &w) { TKontoAuswaehlenForm(w).Execute(&w.KontoBaum().Root()); }},
            {"currencies", [](TWelt &w) { TFormEinstellungen(w).Execute(); }},
            {"currency", [](TWelt &w) { TFormWaehrungAendern(w).Execute(w.Waehrungen().Standard()); }},
            {"password",
             [](TWelt &) {
                 QString passwort;
                 TFormPasswort().Execute(pmErstellen, passwort);
             }},
            {"export", [](TWelt &w) { TExportForm(w).Execute(nullptr); }},
            {"print", [](TWelt &w) { TPrintDialogForm(w).Execute(nullptr); }},
            {"check", [](TWelt &w) { TFormPruefung(w).Execute(); }},
            {"info", [](TWelt &w) { TFormInfo(w).Execute(QStringLiteral("Vusk")); }},
            {"categories", [](TWelt &w) { TKategorienForm(w).Execute(); }},
            {"payees", [](TWelt &w) { TEmpfaengerForm(w).Execute(); }},
            {"csv mapping",
             [](TWelt &) {
                 // A header and one row; the mapping dialog gets the text together with its
                 // analysis.
                 const QByteArray csv("Tag;Wert;Text\n05.02.2024;-7,50;Zeitung\n");
                 TCsvZuordnungDialog(csv, AnalysiereBankCsv(csv)).Execute();
             }},
        };
        return liste;
    }

    // The controls Tab should reach: visible, enabled, taking focus by Tab, and not part of
    // another such control (the edit inside a date field or a combo box).
    static QList<QWidget *> eingaben(QDialog *dialog)
    {
        QList<QWidget *> result;
        for (QWidget *w : dialog->findChildren<QWidget *>()) {
            // Hidden, disabled and non-Tab controls are skipped, as are those that pass their
            // focus to a proxy.
            if (!w->isVisibleTo(dialog) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
                continue;
            bool teil = false;
            // Walks up to the dialog; a visible ancestor taking Tab focus marks w as part of that
            // control, so only the outer one is listed.
            for (QWidget *oben = w->parentWidget(); oben && oben != dialog && !teil; oben = oben->parentWidget())
                teil = (oben->focusPolicy() & Qt::TabFocus) && oben->isVisibleTo(dialog);
            if (!teil)
                result << w;
        }
        return result;
    }

    // Returns the listed control that is the focus widget or contains it, or null when the focus
    // lies outside all of them.
    static QWidget *eingabeVon(const QList<QWidget *> &liste, QWidget *fokus)
    {
        for (QWidget *w : liste) {
            if (w == fokus || w->isAncestorOf(fokus))
                return w;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { UiFixture::initOnce(); }
    void init()
    {
        f.setUp();
        f.beispielWelt();
    }
    void cleanup() { f.tearDown(); }

    // clang-format off
    void everyDialogWorksByKeyboard_data()
    {
        QTest::addColumn<int>("fall");
        for (size_t i = 0; i < faelle().size(); ++i)
            QTest::newRow(faelle()[i].name) << int(i);
    }
    // clang-format on

    void everyDialogWorksByKeyboard()
    {
        QFETCH(int, fall);
        QStringList fehlt;
        QString erster;
        bool offen = true;
        bool geschlossen = false;
        UiFixture::whenModal([&](QDialog *dialog) {
            // Only a warning: the keys below are sent to widgets directly.
            if (!QTest::qWaitForWindowActive(dialog))
                qWarning("the dialog did not become active");
            const QList<QWidget *> liste = eingaben(dialog);
            QWidget *start = eingabeVon(liste, QApplication::focusWidget());
            erster = start ? start->objectName() : QStringLiteral("<keiner>");
            QSet<QWidget *> erreicht;
            // Runs liste.size() + 1 presses so a full round comes back to the start, and stops if
            // no widget has the focus.
            for (qsizetype i = 0; i <= liste.size() && QApplication::focusWidget(); ++i) {
                QWidget *fokus = QApplication::focusWidget();
                // Once the focus leaves the dialog, offen stays false.
                offen = offen && dialog->isAncestorOf(fokus);
                if (QWidget *w = eingabeVon(liste, fokus))
                    erreicht.insert(w);
                QTest::keyClick(fokus, Qt::Key_Tab);
            }
            // Tab stops once in a group of radio buttons; the arrow keys choose within it.
            const auto gruppeErreicht = [&](QWidget *w) {
                auto *knopf = qobject_cast<QRadioButton *>(w);
                if (!knopf || !knopf->autoExclusive())
                    return false;
                for (QWidget *anderer : erreicht) {
                    if (qobject_cast<QRadioButton *>(anderer) && anderer->parentWidget() == knopf->parentWidget())
                        return true;
                }
                return false;
            };
            for (QWidget *w : liste) {
                if (!erreicht.contains(w) && !gruppeErreicht(w))
                    fehlt << w->objectName() + u':' + QString::fromLatin1(w->metaObject()->className());
            }
            // Esc goes to the focus widget, or to the dialog itself when none has focus.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
            geschlossen = !dialog->isVisible();
            // Rejecting a dialog that Esc left open lets the opening call return, so the test
            // fails instead of hanging.
            if (!geschlossen)
                dialog->reject();
        });
        faelle()[size_t(fall)].oeffnen(*f.welt);
        // "<keiner>" marks that the focus at opening was in none of the listed controls.
        QVERIFY2(erster != QStringLiteral("<keiner>"), "no control has the focus when the dialog opens");
        QVERIFY2(fehlt.isEmpty(), qPrintable(fehlt.join(u' ')));
        QVERIFY2(offen, "Tab left the dialog");
        QVERIFY2(geschlossen, "Esc did not close the dialog");
    }
};

QTEST_MAIN(TestDialogTasten)
#include "tst_dialogtasten.moc"
