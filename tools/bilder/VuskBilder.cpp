// Pictures of the program's windows for the README: vusk-bilder BEISPIEL.vusk ZIELORDNER.
// Runs offscreen with fixed style, font, locale and window sizes, so the same source gives the
// same pictures. Settings go to a temporary folder; the example file is only read.

#include "core/Collation.h"
#include "core/FormatSettings.h"
#include "datafile/WeltU.h"
#include "exchange/BankCsvU.h"
#include "model/KategorienU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"
#include "model/ZuordnungsRegelnU.h"
#include "ui/KontoSeiten.h"
#include "ui/VuskMainU.h"
#include "ui/auswertung/AuswertungSeite.h"
#include "ui/buchungen/BuchungsSeite.h"
#include "ui/buchungseditor/BuchungEditFrameU.h"
#include "ui/dataframe/DataFrameControllerU.h"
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
#include "ui/kategorien/ZuordnungsRegelnFormU.h"
#include "ui/kontobaum/KontoBaumPanel.h"
#include "ui/mt940/CsvZuordnungDialog.h"
#include "ui/mt940/SwiftMT940ImportHandlerU.h"
#include "ui/mt940/SwiftMT940ImportWindowU.h"
#include "ui/toolkit/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

QString g_ziel;
int g_fehler = 0;

void speichere(QWidget &widget, const QString &name)
{
    const QString datei = QDir(g_ziel).filePath(name + QStringLiteral(".png"));
    if (!widget.grab().save(datei)) {
        std::fprintf(stderr, "Kann %s nicht schreiben\n", qPrintable(datei));
        ++g_fehler;
    }
}

// Runs a modal dialog and photographs it as soon as it is shown, after filling it in with
// vorbereiten, then closes it.
void dialogBild(const QString &name, const std::function<void()> &ausfuehren,
                const std::function<void(QWidget &)> &vorbereiten = {})
{
    QTimer::singleShot(0, [name, vorbereiten] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog) {
            std::fprintf(stderr, "Kein Dialog für %s\n", qPrintable(name));
            ++g_fehler;
            return;
        }
        if (vorbereiten) {
            vorbereiten(*dialog);
            QApplication::processEvents();
        }
        speichere(*dialog, name);
        static_cast<QDialog *>(dialog)->reject();
    });
    ausfuehren();
}

QTreeWidgetItem *knotenNamens(const QTreeWidget &baum, const QString &name)
{
    const QList<QTreeWidgetItem *> treffer = baum.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return treffer.isEmpty() ? nullptr : treffer.first();
}

TKonto *kontoNamens(TWelt &welt, const QString &name)
{
    TKonto *konto = welt.Kontos().Find(name, false);
    return konto ? konto : welt.Kontos().Items(0);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: vusk-bilder BEISPIEL.vusk ZIELORDNER\n");
        return 2;
    }
    const QString beispiel = QString::fromLocal8Bit(argv[1]);
    g_ziel = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(g_ziel);

    QTemporaryDir einstellungen;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, einstellungen.path());
    QApplication::setOrganizationName(QStringLiteral("Quendrix"));
    QApplication::setApplicationName(QStringLiteral("Vusk"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QLocale::setDefault(deutsch);
    SetProgramLocale(deutsch);
    SetFormatSettings(TFormatSettings::german());

    TWelt welt;
    TFormMain form(welt, {QStringLiteral("/DATEI"), beispiel});
    form.resize(917, 663);
    form.show();
    form.FormActivate();
    if (form.FileName().isEmpty())
        return 1;

    TKontoBaumPanel &baum = form.kontoBaum();
    baum.baum()->expandAll();
    baum.baum()->setCurrentItem(baum.baum()->topLevelItem(0));
    QApplication::processEvents();
    speichere(form, QStringLiteral("hauptfenster-uebersicht"));
    TKonto *giro = kontoNamens(welt, QStringLiteral("Girokonto"));
    baum.ZeigeKonto(giro);
    QApplication::processEvents();
    speichere(form, QStringLiteral("hauptfenster-konto"));

    // The booking page: a new purchase being entered, and the list filtered by a category.
    TBuchungsSeite &seite = form.seiten().kontoDaten();
    seite.tbNeuClick();
    TBuchungWerte einkauf;
    einkauf.Typ = TTypWahl::Ausgang;
    einkauf.Empfaenger = QStringLiteral("Edeka");
    einkauf.Kategorie = QStringLiteral("Lebensmittel");
    einkauf.KategorieObjekt = welt.Kategorien().Find(einkauf.Kategorie);
    einkauf.VZweck = QStringLiteral("Wocheneinkauf");
    einkauf.Datum = EncodeDate(2025, 1, 3);
    einkauf.Betrag = Currency::fromDouble(23.45);
    seite.editor().WerteAnzeigen(einkauf);
    QApplication::processEvents();
    speichere(form, QStringLiteral("buchung-neu"));
    seite.tbAbbrechenClick();
    QAction *filter = form.findChild<QAction *>(QStringLiteral("miFilter"));
    filter->setChecked(true);
    auto *kategorie = seite.findChild<QComboBox *>(QStringLiteral("cbxKategorie"));
    kategorie->setCurrentIndex(qMax(0, kategorie->findText(einkauf.Kategorie)));
    seite.SetFilterAktiv(true);
    QApplication::processEvents();
    speichere(form, QStringLiteral("buchungen-filter"));
    seite.SetFilterAktiv(false);
    filter->setChecked(false);

    // The chart page of the folder "Banken" and of the securities account.
    form.seiten().zeige(TKontoSeiten::Diagramm);
    if (QTreeWidgetItem *banken = knotenNamens(*baum.baum(), QStringLiteral("Banken")))
        baum.baum()->setCurrentItem(banken);
    QApplication::processEvents();
    speichere(form, QStringLiteral("diagramm-ordner"));
    baum.ZeigeKonto(kontoNamens(welt, QStringLiteral("ETF-Depot")));
    QApplication::processEvents();
    speichere(form, QStringLiteral("diagramm-depot"));

    // The evaluation of the whole book, in a wider window so that the months fit.
    form.resize(1280, 860);
    baum.baum()->setCurrentItem(baum.baum()->topLevelItem(0));
    form.seiten().zeige(TKontoSeiten::Auswertung);
    QTreeWidget *auswertung = form.seiten().auswertung().findChild<QTreeWidget *>(QStringLiteral("lvAuswertung"));
    for (int i = 0; i < auswertung->topLevelItemCount(); ++i) {
        if (auswertung->topLevelItem(i)->childCount() > 0) {
            auswertung->topLevelItem(i)->setExpanded(true);
            break;
        }
    }
    QApplication::processEvents();
    speichere(form, QStringLiteral("auswertung"));
    form.resize(917, 663);
    form.seiten().zeige(TKontoSeiten::Uebersicht);

    dialogBild(QStringLiteral("konto-eigenschaften"),
               [&] { TFormKontoEigenschaften(welt, &form).Execute(giro, true, nullptr); });
    dialogBild(QStringLiteral("konto-neu"),
               [&] { TFormKontoEigenschaften(welt, &form).Execute(nullptr, false, &welt.KontoBaum().Root()); });
    dialogBild(QStringLiteral("konto-auswaehlen"),
               [&] { TKontoAuswaehlenForm(welt, &form).Execute(&welt.KontoBaum().Root()); });
    dialogBild(QStringLiteral("waehrungen"), [&] { TFormEinstellungen(welt, &form).Execute(); });
    TWaehrung *zweite = welt.Waehrungen().Count() > 1 ? welt.Waehrungen().Items(1) : welt.Waehrungen().Items(0);
    dialogBild(QStringLiteral("waehrung"), [&] { TFormWaehrungAendern(welt, &form).Execute(zweite); });
    TKontoBaumList *ordner = giro->KontoBaumKonto() ? giro->KontoBaumKonto()->Parent() : &welt.KontoBaum().Root();
    dialogBild(QStringLiteral("ordner-eigenschaften"),
               [&] { TFormOrdnerEigenschaften(welt, &form).Execute(ordner, nullptr); });
    dialogBild(QStringLiteral("ordner-auswahl"),
               [&] { TFormOrdnerAuswahl(welt, &form).Execute(giro->KontoBaumKonto()); });
    for (const auto &[modus, name] :
         {std::pair{pmErstellen, "passwort-erstellen"}, std::pair{pmAbfragen, "passwort-eingeben"},
          std::pair{pmAendern, "passwort-aendern"}}) {
        dialogBild(QLatin1String(name), [&, modus = modus] {
            QString passwort;
            TFormPasswort(&form).Execute(modus, passwort);
        });
    }
    dialogBild(QStringLiteral("start"), [&] {
        TFormBeginQuendrix(&form).Execute(QStringLiteral("Es wurde noch keine Datei mit Daten geöffnet."));
    });
    dialogBild(QStringLiteral("info"),
               [&] { TFormInfo(welt, &form).Execute(QStringLiteral("Vusk V %1").arg(TWelt::VersionsName())); });
    dialogBild(QStringLiteral("konsistenzpruefung"), [&] { TFormPruefung(welt, &form).Execute(); });
    dialogBild(QStringLiteral("export"), [&] { TExportForm(welt, &form).Execute(giro); });
    dialogBild(QStringLiteral("drucken"), [&] { TPrintDialogForm(welt, &form).Execute(giro); });
    dialogBild(QStringLiteral("kategorien"), [&] { TKategorienForm(welt, &form).Execute(); });
    dialogBild(QStringLiteral("kategorie-neu"), [&] {
        TKategorienForm kategorien(welt, &form);
        kategorien.controller().New();
        // Closing the picture's window asks about the entry being made: "Nein" drops it.
        MessageBox::setNextAnswers({MessageBox::Nein});
        kategorien.Execute();
        MessageBox::setTestMode(false);
    });
    dialogBild(QStringLiteral("empfaenger"), [&] { TEmpfaengerForm(welt, &form).Execute(); });

    // The statement beside the example file, compared with the current account.
    TSwiftMT940ImportHandler &import = form.importHandler();
    import.SetKonto(giro);
    import.Import(QFileInfo(beispiel).dir().filePath(QStringLiteral("Kontoauszug.sta")));
    import.ShowData({});
    speichere(*import.Window(), QStringLiteral("mt940-import-gebucht"));
    import.Window()->findChild<QPushButton *>(QStringLiteral("btNaechsteNeue"))->click();
    import.ShowNextItem();
    speichere(*import.Window(), QStringLiteral("mt940-import"));

    // Two rules of the household, then the whole statement with their proposals, and the rules.
    TZuordnungsRegel strom;
    strom.Text = QStringLiteral("Stadtwerke");
    strom.Kategorie = QStringLiteral("Wohnen");
    strom.Unterkategorie = QStringLiteral("Strom");
    TZuordnungsRegel kindergeld;
    kindergeld.Feld = TRegelFeld::Verwendungszweck;
    kindergeld.Text = QStringLiteral("Kindergeld");
    kindergeld.Empfaenger = QStringLiteral("Familienkasse");
    kindergeld.Kategorie = QStringLiteral("Einkommen");
    kindergeld.Unterkategorie = QStringLiteral("Kindergeld");
    for (const TZuordnungsRegel &regel : {strom, kindergeld}) {
        if (const QString grund = welt.Zuordnungsregeln().Add(regel); !grund.isEmpty()) {
            std::fprintf(stderr, "Regel abgelehnt: %s\n", qPrintable(grund));
            ++g_fehler;
        }
    }
    dialogBild(QStringLiteral("auszug-uebernehmen"), [&] { import.AuszugUebernehmen(); });
    dialogBild(QStringLiteral("zuordnungsregeln"), [&] { TZuordnungsRegelnForm(welt, &form).Execute(); });

    // A bank's CSV file of a layout no preset knows.
    const QByteArray csv = "Umsatzliste Girokonto;;;;\r\n"
                           "Tag;Wert;Gegenseite;Text;Art\r\n"
                           "02.01.2025;-850,00;Hausverwaltung Schneider & Partner;Miete Januar 2025;Dauerauftrag\r\n"
                           "03.01.2025;-96,00;Stadtwerke Münster;Abschlag Strom 01/2025;Lastschrift\r\n"
                           "04.01.2025;-23,45;EDEKA Nowak;Kartenzahlung;Karte\r\n"
                           "07.01.2025;250,00;Familienkasse;Kindergeld 01/2025;Gutschrift\r\n";
    dialogBild(
        QStringLiteral("csv-zuordnung"), [&] { TCsvZuordnungDialog(csv, AnalysiereBankCsv(csv), &form).Execute(); },
        [](QWidget &dialog) {
            const char *felder[] = {"Buchungstag", "Betrag", "Empfänger/Auftraggeber", "Verwendungszweck",
                                    "Buchungstext"};
            for (int spalte = 1; spalte <= 5; ++spalte) {
                auto *feld = dialog.findChild<QComboBox *>(QStringLiteral("cbSpalte%1").arg(spalte));
                if (feld)
                    feld->setCurrentIndex(qMax(0, feld->findText(QString::fromUtf8(felder[spalte - 1]))));
            }
            if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("edName")))
                name->setText(QStringLiteral("Meine Bank Girokonto"));
        });
    welt.SetChanged(false);
    return g_fehler == 0 ? 0 : 1;
}
