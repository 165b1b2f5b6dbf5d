// Offscreen timings of the main window on big books: rebuilding the account tree with the
// overview, switching nodes, refreshing the overview, and the start of the program on a
// compressed book until its first frame; opening the category editor, from the count of the
// bookings to the first paint; the chart page of the root folder over all bookings: first show,
// repaint, resize and going back to it from another node; saving, changing and deleting a booking
// in the booking editor; the booking page of the biggest account: showing it, filtering it,
// entering a booking and importing statement items through the page.
#include "core/Collation.h"
#include "core/FormatSettings.h"
#include "datafile/WeltU.h"
#include "exchange/ImportSwiftMT940BookingU.h"
#include "model/EmpfaengerU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "model/VuskObjectsU.h"
#include "model/WaehrungenU.h"
#include "support/SyntheticWorld.h"
#include "ui/KontoSeiten.h"
#include "ui/VuskMainU.h"
#include "ui/auswertung/AuswertungSeite.h"
#include "ui/buchungen/BuchungsSeite.h"
#include "ui/buchungen/FilterFrameU.h"
#include "ui/buchungseditor/BuchungEditFrameU.h"
#include "ui/buchungseditor/GegenBuchungFormU.h"
#include "ui/diagramm/DiagrammSeite.h"
#include "ui/kategorien/KategorienFormU.h"
#include "ui/kontobaum/KontoBaumPanel.h"
#include "ui/kontobaum/UebersichtSeite.h"
#include "ui/mt940/SwiftMT940ImportHandlerU.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/widgets/BetragEdit.h"

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

constexpr int Buchungen = 1000000;
constexpr int Konten = 500;
constexpr int Ordner = 100;

QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// 1,000,000 bookings in the 30 accounts of the synthetic household, 470 further accounts with
// 20 bookings each, all 500 spread over 10 folders with 9 sub-folders each.
struct GrosseWelt
{
    TWelt welt;
    std::unique_ptr<TFormMain> form;
    TKontoBaumList *einOrdner = nullptr;
    TKonto *einKonto = nullptr;

    GrosseWelt()
    {
        SyntheticWorldOptions options;
        options.buchungen = Buchungen - (Konten - 30) * 20;
        const SyntheticWorld synth = FillSyntheticWorld(options);
        welt.BeginUpdate();
        std::vector<TKontoBaumItem *> blaetter;
        for (TKonto *k : synth.konten)
            blaetter.push_back(k->KontoBaumKonto());
        for (int i = 30; i < Konten; ++i) {
            auto *k = new TKonto(ktKonto);
            k->SetName(QStringLiteral("Konto %1").arg(i, 3, 10, QLatin1Char('0')));
            k->SetWaehrung(synth.euro);
            auto *blatt = new TKontoBaumKonto(k);
            welt.KontoBaum().Root().Add(blatt);
            welt.Kontos().Add(k);
            for (int b = 0; b < 20; ++b) {
                auto *buchung = new TKontoBuchung;
                buchung->SetDatum(44000 + b);
                buchung->SetBetrag(Currency::fromInt(10 + b));
                buchung->SetTyp(btAusEingang);
                k->Add(buchung, synth.euro, true);
            }
            blaetter.push_back(blatt);
        }
        std::vector<TKontoBaumList *> ordner;
        for (int i = 0; i < Ordner / 10; ++i) {
            auto *oben = new TKontoBaumList;
            oben->SetName(QStringLiteral("Bereich %1").arg(i));
            welt.KontoBaum().Root().Add(oben);
            ordner.push_back(oben);
            for (int j = 0; j < 9; ++j) {
                auto *unten = new TKontoBaumList;
                unten->SetName(QStringLiteral("Gruppe %1.%2").arg(i).arg(j));
                oben->Add(unten);
                ordner.push_back(unten);
            }
        }
        for (size_t i = 0; i < blaetter.size(); ++i)
            ordner[i % ordner.size()]->Add(blaetter[i]);
        welt.EndUpdate();
        welt.Refresh();
        welt.SetChanged(false);
        einOrdner = ordner[1];
        einKonto = synth.konten.front();
        form = std::make_unique<TFormMain>(welt);
        form->resize(917, 663);
        form->show();
        QApplication::processEvents();
    }

    TKontoBaumPanel &panel() { return form->kontoBaum(); }
    TBuchungsSeite &seite() { return form->seiten().kontoDaten(); }

    QTreeWidgetItem *knoten(const void *item)
    {
        for (QTreeWidgetItemIterator it(panel().baum()); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).value<void *>() == item)
                return *it;
        }
        return nullptr;
    }
};

GrosseWelt &grosseWelt()
{
    // Never destroyed: its windows must not outlive the application object.
    static GrosseWelt *welt = new GrosseWelt;
    return *welt;
}

// The booking editor on a book of 1,000,000 bookings and 100,000 payees, working in an
// account of 200,000 bookings: each step is the save (validation, model, recompute of the
// accounts it touched), the account list's handlers and the shown account's refresh, as the
// booking page runs them.
struct EditorWelt
{
    TWelt welt;
    TKonto *konto = nullptr;
    TKonto *ziel = nullptr;
    std::unique_ptr<TBuchungEditFrame> frame;
    int nummer = 0;

    EditorWelt()
    {
        SyntheticWorldOptions options;
        options.buchungen = Buchungen;
        options.kleineKonten = 1;
        options.kleinKontoBuchungen = 200000;
        options.empfaenger = 100000;
        const SyntheticWorld synth = FillSyntheticWorld(options);
        // Generated names repeat; fill up to the hundred thousand payees the editor is built for.
        for (int i = welt.Empfaengers().Count(); i < 100000; ++i)
            welt.Empfaengers().Add(QStringLiteral("Zusätzlicher Empfänger %1").arg(i));
        konto = synth.kleineKonten.front();
        ziel = synth.konten.front() == konto ? synth.konten.back() : synth.konten.front();
        welt.SetChanged(false);
        frame = std::make_unique<TBuchungEditFrame>(welt);
        frame->resize(641, 121);
        frame->show();
        frame->setKonto(konto);
        QApplication::processEvents();
    }

    // What the page does after a save or delete.
    void seiteAktualisieren(bool alleKonten)
    {
        if (alleKonten)
            welt.Kontos().Refresh();
        else
            welt.Kontos().CallHandler();
        konto->RefreshBuchungsSalden();
        frame->setState(bsAnsehen);
        QApplication::processEvents();
    }

    TBuchung *mitte() const { return konto->Items(konto->Count() / 2); }
};

EditorWelt &editorWelt()
{
    // Never destroyed: its widgets must not outlive the application object.
    static EditorWelt *welt = new EditorWelt;
    return *welt;
}

void fuellen(TBuchungEditFrame &frame, const QString &empfaenger, const QString &betrag)
{
    frame.findChild<QComboBox *>(QStringLiteral("cbVon"))->setEditText(empfaenger);
    frame.findChild<QComboBox *>(QStringLiteral("cbKategorie"))->setEditText(QStringLiteral("Lebensmittel"));
    frame.findChild<TBetragEdit *>(QStringLiteral("ceBetrag"))->setText(betrag);
}

// range(0): 0 payment, 1 transfer to another account; range(1): 1 recomputes every account
// afterwards, as the page did before.
void BM_EditorNeueBuchung(benchmark::State &state)
{
    EditorWelt &e = editorWelt();
    for (auto _ : state) {
        e.frame->setState(bsNeu);
        fuellen(*e.frame, QStringLiteral("Empfänger 17"), QStringLiteral("12,50"));
        if (state.range(0) == 1) {
            e.frame->findChild<QRadioButton *>(QStringLiteral("rbAusbuchung"))->click();
            e.frame->findChild<QComboBox *>(QStringLiteral("cbZielkonto"))->setEditText(e.ziel->Name());
        }
        if (!e.frame->BuchungSpeichern()) {
            state.SkipWithError("nicht gespeichert");
            return;
        }
        e.seiteAktualisieren(state.range(1) == 1);
    }
    state.SetLabel(std::string(state.range(0) ? "Umbuchung" : "Ausgang")
                   + (state.range(1) ? ", alle Konten neu" : ", nur berührte Konten"));
}

void BM_EditorBuchungAendern(benchmark::State &state)
{
    EditorWelt &e = editorWelt();
    for (auto _ : state) {
        e.frame->setBuchung(e.mitte());
        e.frame->setState(bsAendern);
        e.frame->findChild<TBetragEdit *>(QStringLiteral("ceBetrag"))
            ->setText(QStringLiteral("%1,25").arg(++e.nummer % 1000 + 1));
        if (!e.frame->BuchungSpeichern()) {
            state.SkipWithError("nicht gespeichert");
            return;
        }
        e.seiteAktualisieren(state.range(0) == 1);
    }
    state.SetLabel(state.range(0) ? "alle Konten neu" : "nur berührte Konten");
}

void BM_EditorBuchungLoeschen(benchmark::State &state)
{
    EditorWelt &e = editorWelt();
    for (auto _ : state) {
        TBuchungEingabe::Loeschen(e.mitte());
        e.seiteAktualisieren(false);
    }
}

// A new payee typed into a booking: the shared payee list of both editors gets one row.
void BM_EditorNeuerEmpfaenger(benchmark::State &state)
{
    EditorWelt &e = editorWelt();
    TGegenBuchungForm zweiter(e.welt);
    QApplication::processEvents();
    for (auto _ : state) {
        e.frame->setState(bsNeu);
        fuellen(*e.frame, QStringLiteral("Neuer Empfänger %1").arg(++e.nummer), QStringLiteral("3"));
        if (!e.frame->BuchungSpeichern()) {
            state.SkipWithError("nicht gespeichert");
            return;
        }
        e.seiteAktualisieren(false);
    }
    state.counters["Empfaenger"] = e.welt.Empfaengers().Count();
}

BENCHMARK(BM_EditorNeueBuchung)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorBuchungAendern)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorBuchungLoeschen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorNeuerEmpfaenger)->Unit(benchmark::kMillisecond);

void BM_BaumNeuAufbauenMitUebersicht(benchmark::State &state)
{
    GrosseWelt &g = grosseWelt();
    if (state.range(0) == 0)
        g.panel().baum()->setCurrentItem(g.panel().baum()->topLevelItem(0));
    else
        g.panel().ZeigeKonto(g.einKonto);
    for (auto _ : state) {
        g.welt.KontoBaum().Refresh();
        benchmark::DoNotOptimize(g.panel().baum()->currentItem());
    }
    state.SetLabel(state.range(0) == 0 ? "Wurzel gewählt" : "Konto gewählt");
}

void BM_KnotenWechseln(benchmark::State &state)
{
    GrosseWelt &g = grosseWelt();
    QTreeWidgetItem *ordner = g.knoten(g.einOrdner);
    QTreeWidgetItem *konto = g.knoten(g.einKonto->KontoBaumKonto());
    for (auto _ : state) {
        g.panel().baum()->setCurrentItem(ordner);
        g.panel().baum()->setCurrentItem(konto);
    }
    state.SetLabel("Ordner und Konto");
}

void BM_UebersichtAktualisieren(benchmark::State &state)
{
    GrosseWelt &g = grosseWelt();
    g.panel().baum()->setCurrentItem(g.panel().baum()->topLevelItem(0));
    for (auto _ : state)
        g.form->seiten().uebersicht().UebersichtAktualisieren(g.welt.KontoBaum().Root());
}

// The chart page with the root folder selected, every series shown over all bookings.
struct DiagrammBank
{
    GrosseWelt &g = grosseWelt();
    TDiagrammSeite &seite = g.form->seiten().diagramm();
    QChartView *view = seite.findChild<QChartView *>(QStringLiteral("pbGraph"));

    DiagrammBank()
    {
        TGraphEinstellungen &e = g.welt.KontoBaum().Root().Einstellungen();
        e.SetAngezeigterZeitraum(0);
        e.SetAlleBuchungen(true);
        e.SetDreissigTageDurchschnitt(true);
        e.SetDreiMonateDurchschnitt(true);
        e.SetJahresDurchschnitt(true);
        g.panel().baum()->setCurrentItem(g.panel().baum()->topLevelItem(0));
        g.form->seiten().zeige(TKontoSeiten::Diagramm);
        zeichne();
    }

    // What the window does before the next frame is seen.
    void zeichne()
    {
        QApplication::processEvents();
        view->viewport()->repaint();
    }
};

// range(0) 0: computed and drawn after a change of the data; 1: repainted; 2: resized.
void BM_DiagrammOrdner(benchmark::State &state)
{
    DiagrammBank b;
    int breite = 0;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: b.seite.DatenGeaendert(); break;
        case 2: b.g.form->resize(917 + (++breite % 2) * 40, 663); break;
        default: break;
        }
        b.zeichne();
    }
    state.counters["Punkte"] = double(b.seite.bild()->Diagramm.Tage.size());
    state.counters["Buchungen"] = double(b.g.welt.Buchungen().Count());
    const char *namen[] = {"erstes Zeigen", "neu malen", "Größe ändern"};
    state.SetLabel(namen[state.range(0)]);
}

// Back to the root folder after another node, with unchanged data: only the way back is timed.
void BM_DiagrammZurueck(benchmark::State &state)
{
    DiagrammBank b;
    QTreeWidgetItem *wurzel = b.g.panel().baum()->topLevelItem(0);
    QTreeWidgetItem *anderer = b.g.knoten(state.range(0) == 0 ? static_cast<const void *>(b.g.einOrdner)
                                                              : b.g.einKonto->KontoBaumKonto());
    double rechenzeit = 0;
    for (auto _ : state) {
        b.g.panel().baum()->setCurrentItem(anderer);
        b.zeichne();
        QElapsedTimer uhr;
        uhr.start();
        const std::clock_t anfang = std::clock();
        b.g.panel().baum()->setCurrentItem(wurzel);
        b.zeichne();
        rechenzeit += double(std::clock() - anfang) / CLOCKS_PER_SEC;
        state.SetIterationTime(double(uhr.nsecsElapsed()) / 1e9);
    }
    // The processor's share of the way back, apart from waiting for a busy machine.
    state.counters["CPU_ms"] = benchmark::Counter(rechenzeit * 1000, benchmark::Counter::kAvgIterations);
    state.SetLabel(state.range(0) == 0 ? "von einem Ordner" : "von einem Konto");
}

// The page "Auswertung" of the root folder: computed for the newest year after a change of the
// data (0), or shown again after another folder with unchanged data (1, only the way back timed).
void BM_Auswertung(benchmark::State &state)
{
    GrosseWelt &g = grosseWelt();
    TAuswertungSeite &seite = g.form->seiten().auswertung();
    QTreeWidgetItem *wurzel = g.panel().baum()->topLevelItem(0);
    QTreeWidgetItem *anderer = g.knoten(g.einOrdner);
    g.panel().baum()->setCurrentItem(wurzel);
    g.form->seiten().zeige(TKontoSeiten::Auswertung);
    const auto zeichne = [&] {
        QApplication::processEvents();
        seite.repaint();
    };
    zeichne();
    for (auto _ : state) {
        if (state.range(0) == 0) {
            seite.DatenGeaendert();
            zeichne();
            continue;
        }
        state.PauseTiming();
        g.panel().baum()->setCurrentItem(anderer);
        zeichne();
        state.ResumeTiming();
        g.panel().baum()->setCurrentItem(wurzel);
        zeichne();
    }
    state.counters["Buchungen"] = double(g.welt.Buchungen().Count());
    state.SetLabel(state.range(0) == 0 ? "erstes Zeigen" : "zurück zu einem gezeigten Ordner");
}

// Folder, then the biggest account (about 200,000 bookings): the list is reset, scrolled to its
// end, the last row selected and the page painted.
void BM_BuchungsKontoZeigen(benchmark::State &state)
{
    GrosseWelt &g = grosseWelt();
    QTreeWidgetItem *ordner = g.knoten(g.einOrdner);
    QTreeWidgetItem *konto = g.knoten(g.einKonto->KontoBaumKonto());
    for (auto _ : state) {
        state.PauseTiming();
        g.panel().baum()->setCurrentItem(ordner);
        QApplication::processEvents();
        state.ResumeTiming();
        g.panel().baum()->setCurrentItem(konto);
        g.seite().repaint();
    }
    state.counters["Buchungen"] = g.einKonto->Count();
}

// The filter of the biggest account switched on with a category, then changed to another one,
// each time with the list refreshed and painted.
void BM_FilterAnwenden(benchmark::State &state)
{
    GrosseWelt &g = grosseWelt();
    // The filter is set on the booking page, so that page is the one shown, whatever page the
    // benchmark before left open.
    g.form->seiten().zeige(TKontoSeiten::KontoDaten);
    g.panel().ZeigeKonto(g.einKonto);
    QComboBox *kategorie = g.seite().findChild<QComboBox *>(QStringLiteral("cbxKategorie"));
    kategorie->setCurrentIndex(1);
    g.seite().SetFilterAktiv(true);
    int i = 0;
    for (auto _ : state) {
        kategorie->setCurrentIndex(1 + (++i % 2));
        g.seite().repaint();
    }
    state.counters["Treffer"] = g.einKonto->Count();
    g.seite().SetFilterAktiv(false);
    state.counters["Buchungen"] = g.einKonto->Count();
}

// A booking entered in the biggest account through the page (New, values, Save: validation,
// model, recompute, list refresh, reselect, paint), then deleted through the page.
void BM_BuchungNeuUndLoeschen(benchmark::State &state)
{
    GrosseWelt &g = grosseWelt();
    g.panel().ZeigeKonto(g.einKonto);
    TBuchungsSeite &seite = g.seite();
    TBuchungWerte werte;
    werte.Typ = TTypWahl::Ausgang;
    werte.Empfaenger = QStringLiteral("Bäckerei Schmitz");
    werte.Betrag = Currency::fromInt(7);
    werte.Datum = g.einKonto->Items(g.einKonto->Count() / 2)->Datum();
    QElapsedTimer uhr;
    double speichern = 0;
    double loeschen = 0;
    for (auto _ : state) {
        uhr.start();
        seite.tbNeuClick();
        seite.editor().WerteAnzeigen(werte);
        seite.tbSpeichernClick();
        seite.repaint();
        speichern += double(uhr.nsecsElapsed()) / 1e6;
        uhr.start();
        seite.tbLoeschenClick();
        seite.repaint();
        loeschen += double(uhr.nsecsElapsed()) / 1e6;
    }
    state.counters["Speichern_ms"] = speichern / double(state.iterations());
    state.counters["Loeschen_ms"] = loeschen / double(state.iterations());
}

// A statement of 1,000 items for the biggest account, starting at its balance, each item
// booked through the page: Import, then Speichern (the window moves on after each save).
void BM_MT940PostenImportieren(benchmark::State &state)
{
    GrosseWelt &g = grosseWelt();
    g.panel().ZeigeKonto(g.einKonto);
    TBuchungsSeite &seite = g.seite();
    const int posten = int(state.range(0));
    const QString datei = tempDir().filePath(QStringLiteral("auszug.sta"));
    QElapsedTimer uhr;
    double gesamt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Statements count in cents: the account is brought to whole cents first.
        const Currency rest = Currency::fromRaw(g.einKonto->Bestand().raw() % 100);
        if (rest.raw() != 0) {
            auto *ausgleich = new TKontoBuchung;
            ausgleich->SetDatum(EncodeDate(2024, 12, 31));
            ausgleich->SetBetrag(-rest);
            g.einKonto->Add(ausgleich, g.einKonto->Waehrung(), true);
            seite.BuchungenAktualisieren();
        }
        const Currency bestand = g.einKonto->Bestand();
        QByteArray text = ":20:BENCH\r\n:25:37050198/1234567\r\n:60F:";
        text += (bestand.raw() < 0 ? "D" : "C") + QByteArray("250101EUR") + bestand.abs().toFixed(2, u',').toLatin1()
                + "\r\n";
        for (int i = 0; i < posten; ++i) {
            const QDate tag = QDate(2025, 1, 1).addDays(i / 10);
            text += ":61:" + tag.toString(QStringLiteral("yyMMddMMdd")).toLatin1() + (i % 3 ? "DR" : "CR")
                    + QByteArray::number(10 + i % 90) + ",50NTRFNONREF\r\n:86:166?00GUTSCHRIFT?32Firma "
                    + QByteArray::number(i % 50) + "\r\n";
        }
        text += "-\r\n";
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
            state.SkipWithError("Auszug nicht geschrieben");
            return;
        }
        f.close();
        g.form->importHandler().Import(datei);
        g.form->importHandler().ShowData([&seite](bool sichtbar) { seite.SetImportSichtbar(sichtbar); });
        state.ResumeTiming();
        uhr.start();
        for (int i = 0; i < posten; ++i) {
            seite.tbImportClick();
            seite.tbSpeichernClick();
        }
        QApplication::processEvents();
        gesamt += double(uhr.nsecsElapsed()) / 1e6;
    }
    state.counters["ms_je_Posten"] = gesamt / double(state.iterations() * posten);
    state.counters["Buchungen"] = g.einKonto->Count();
    state.counters["Fragen"] = double(MessageBox::shown().size());
    if (!MessageBox::shown().isEmpty())
        state.SetLabel(MessageBox::shown().first().text.left(60).toStdString());
}

// The program itself, started on a compressed book of 100,000 bookings until its first frame
// shows tree and overview (as printed under VUSK_STARTZEIT).
void BM_StartBisErstesBild(benchmark::State &state)
{
    const QString datei = tempDir().filePath(QStringLiteral("start.vusk"));
    {
        TWelt welt;
        SyntheticWorldOptions options;
        options.buchungen = int(state.range(0));
        FillSyntheticWorld(options);
        welt.Save(datei, ffCompressed);
    }
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QStringLiteral("VUSK_STARTZEIT"), QStringLiteral("beenden"));
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), tempDir().path());
    const QRegularExpression zeit(QStringLiteral("Start bis zum ersten Bild: (\\d+) ms"));
    for (auto _ : state) {
        QProcess programm;
        programm.setProcessEnvironment(umgebung);
        programm.start(QStringLiteral(VUSK_PROGRAMM), {QStringLiteral("/DATEI"), datei});
        programm.waitForFinished(60000);
        const QRegularExpressionMatch treffer = zeit.match(QString::fromLocal8Bit(programm.readAllStandardError()));
        if (!treffer.hasMatch()) {
            state.SkipWithError("keine Startzeit");
            return;
        }
        state.SetIterationTime(treffer.captured(1).toDouble() / 1000.0);
    }
}

// range(0) bookings, and categories added until there are range(1).
void BM_KategorienFormOeffnen(benchmark::State &state)
{
    auto welt = std::make_unique<TWelt>();
    FillSyntheticWorld({.buchungen = int(state.range(0))});
    for (int i = welt->Kategorien().Count(); i < state.range(1); ++i)
        welt->Kategorien().Add(QStringLiteral("Kategorie %1").arg(i))->UnterKategorien().Add(QStringLiteral("Unter"));
    for (auto _ : state) {
        TKategorienForm form(*welt);
        form.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.isVisible());
    }
    state.counters["Kategorien"] = welt->Kategorien().Count();
    state.counters["Buchungen"] = welt->Buchungen().Count();
}

} // namespace

BENCHMARK(BM_BaumNeuAufbauenMitUebersicht)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KnotenWechseln)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UebersichtAktualisieren)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagrammOrdner)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagrammZurueck)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Auswertung)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuchungsKontoZeigen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterAnwenden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuchungNeuUndLoeschen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MT940PostenImportieren)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_KategorienFormOeffnen)->Args({1000000, 200})->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartBisErstesBild)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, tempDir().path());
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    SetProgramLocale(deutsch);
    SetFormatSettings(TFormatSettings::german());
    // A question would otherwise wait for a click.
    MessageBox::setTestMode(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
