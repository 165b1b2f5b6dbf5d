/*
 * Tests the chart page of the main form against a small world rebuilt for each test: a folder
 * holding two accounts, and a depot in the root. Most tests select a node in the account tree and
 * switch to the chart page. They then read the series points, axes and legend back from the chart,
 * or drive the page's checkboxes, combo box and date edits by object name and check the node's
 * stored settings. init builds the world before the form and shows the form. cleanup destroys the
 * form before tearing the fixture down. Further tests cover where a day lies in time under several
 * zones, thinning of long lines, and the page's chart cache.
 */
#include "support/UiFixture.h"
#include "ui/KontoSeiten.h"
#include "ui/VuskMainU.h"
#include "ui/diagramm/DiagrammChart.h"
#include "ui/diagramm/DiagrammSeite.h"
#include "ui/kontobaum/KontoBaumPanel.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QValueAxis>

namespace {

// 1 March 2024 and the days after it.
constexpr TDateTime Maerz1 = 45352;

QDate tag(TDateTime t)
{
    return QDateFromDateTime(t);
}

} // namespace

// The chart page: what it draws for a node, how its controls keep the node's settings, and
// that it draws from its cache until the data change.
class TestDiagrammSeite : public QObject
{
    Q_OBJECT

    UiFixture fixture;
    // Created in init and reset in cleanup before the fixture is torn down, so the form never
    // outlives the world it was built on.
    std::unique_ptr<TFormMain> form;
    // These five pointers are set by kleineWelt and point into the fixture's world; they are valid
    // only between init and cleanup.
    TWaehrung *euro = nullptr;
    TKontoBaumList *banken = nullptr;
    TKonto *giro = nullptr;
    TKonto *spar = nullptr;
    TKonto *depot = nullptr;

    TDiagrammSeite &seite() { return form->seiten().diagramm(); }
    TDiagrammChart &chart() { return seite().chart(); }
    // Dereferences the series pointer without a check, so every TReihe asked for must have a
    // series in the chart.
    QLineSeries &reihe(TReihe r) { return *chart().reihe(r); }

    template<class T>
    T *kind(const char *name)
    {
        // findChild searches all descendants of the page by object name; qFatal ends the whole run
        // instead of failing one test, so a renamed widget cannot pass unnoticed.
        T *w = seite().findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no %s", name);
        return w;
    }

    // The booking is created with new and handed to the account in the account's own currency; the
    // amount goes through Currency::fromDouble, so 100 becomes 100.00.
    void buche(TKonto *k, TDateTime datum, double betrag, TBuchTyp typ = btAusEingang)
    {
        auto *b = new TKontoBuchung;
        b->SetDatum(datum);
        b->SetBetrag(Currency::fromDouble(betrag));
        b->SetTyp(typ);
        k->Add(b, k->Waehrung(), true);
    }

    void kaufe(TDateTime datum, double anteile, double kurs)
    {
        auto *b = new TDepotBuchung;
        b->SetDatum(datum);
        // Zero shares make a price-change booking, any other count a purchase; the amount is
        // shares times price, e.g. 10 × 50 = 500, and 0 × 40 = 0 for a price change.
        b->SetTyp(anteile == 0 ? btKursaenderung : btKaufVerkauf);
        b->SetAnteile(Currency::fromDouble(anteile));
        b->SetKurs(Currency::fromDouble(kurs));
        b->SetBetrag(b->Anteile().mulRound(b->Kurs()));
        depot->Add(b, euro, true);
    }

    // Folder "Banken" with "Girokonto" (+100, -30, unknown +50) and "Sparbuch" (+1000), and
    // "Depot" in the root: 10 shares at 50, a price of 40, 5 shares at 60.
    void kleineWelt()
    {
        TWelt &w = *fixture.welt;
        euro = fixture.waehrung(QStringLiteral("Euro"), QStringLiteral("EUR"), 1);
        banken = fixture.ordner(QStringLiteral("Banken"));
        banken->Einstellungen().SetAlleBuchungen(true);
        giro = fixture.konto(QStringLiteral("Girokonto"), euro, banken);
        spar = fixture.konto(QStringLiteral("Sparbuch"), euro, banken);
        buche(giro, Maerz1, 100);
        buche(giro, Maerz1 + 1, -30);
        buche(giro, Maerz1 + 2, 50, btUnbekannt);
        buche(spar, Maerz1 + 1, 1000);
        // The depot is added both to the tree's root and to the world's account list.
        depot = new TKonto(ktDepot);
        depot->SetName(QStringLiteral("Depot"));
        depot->SetWaehrung(euro);
        w.KontoBaum().Root().Add(new TKontoBaumKonto(depot));
        w.Kontos().Add(depot);
        kaufe(Maerz1, 10, 50);
        kaufe(Maerz1 + 5, 0, 40);
        kaufe(Maerz1 + 10, 5, 60);
        // The balances are recomputed once all bookings are in; clearing the changed flag
        // afterwards lets settingsAreKeptPerNode see only changes made by the page.
        w.Refresh();
        w.SetChanged(false);
    }

    // Forwards an account to its node in the account tree.
    void waehle(const TKonto *konto) { waehle(konto->KontoBaumKonto()); }
    void waehle(const TKontoBaumItem *item)
    {
        // QVERIFY2 returns only from this helper, so a failed selection is recorded but the
        // calling test goes on.
        QVERIFY2(UiFixture::waehleKnoten(form->kontoBaum().baum(), item), "node not in the tree");
    }

    template<class T>
    void zeigeDiagramm(const T *item)
    {
        // The node is selected before the page is shown; switchingToThePageDrawsTheChart shows
        // that a selection alone leaves the chart empty.
        waehle(item);
        form->seiten().zeige(TKontoSeiten::Diagramm);
    }

    static QList<double> werte(const QLineSeries &r)
    {
        QList<double> result;
        for (const QPointF &p : r.points())
            result << p.y();
        return result;
    }

    static QList<QDate> tage(const QLineSeries &r)
    {
        QList<QDate> result;
        // The x values are milliseconds since the epoch; they are read back as local dates.
        for (const QPointF &p : r.points())
            result << QDateTime::fromMSecsSinceEpoch(qint64(p.x())).date();
        return result;
    }

    bool legendeZeigt(TReihe r)
    {
        const QList<QLegendMarker *> marken = chart().legend()->markers(chart().reihe(r));
        // A series without a legend marker counts as not shown, the same as one whose marker is
        // hidden.
        return !marken.isEmpty() && marken.first()->isVisible();
    }

    void klicke(const char *box) { kind<QCheckBox>(box)->click(); }

private Q_SLOTS:
    void initTestCase() { UiFixture::initOnce(); }
    void init()
    {
        fixture.setUp();
        kleineWelt();
        form = std::make_unique<TFormMain>(*fixture.welt);
        // A fixed size keeps the plot area, and so the thinning in
        // longLinesAreThinnedToThePlotsPixels, the same on every run.
        form->resize(917, 663);
        // Shown, so that the legend has the room to show its entries.
        form->show();
    }
    void cleanup()
    {
        form.reset();
        fixture.tearDown();
    }

    // Day one has giro's 100; day two adds giro's -30 and Sparbuch's 1000, giving 1070.
    void folderChartHasItsSeriesAxesAndTitle()
    {
        zeigeDiagramm(banken);
        QCOMPARE(kind<QLabel>("lbKontoname2")->text(), QStringLiteral("Übersicht - Banken"));
        // A folder has no depot values and no own-bookings box.
        QVERIFY(!kind<QGroupBox>("gbDepotWerte")->isVisibleTo(&seite()));
        QVERIFY(!kind<QCheckBox>("cbNurKonto")->isVisibleTo(&seite()));
        // The unknown booking of the third day counts 0, as in the balance.
        QCOMPARE(werte(reihe(TReihe::Saldo)), (QList<double>{100, 1070, 1070}));
        QCOMPARE(tage(reihe(TReihe::Saldo)), (QList<QDate>{tag(Maerz1), tag(Maerz1 + 1), tag(Maerz1 + 2)}));
        QVERIFY(reihe(TReihe::Saldo).isVisible());
        QVERIFY(legendeZeigt(TReihe::Saldo));
        QVERIFY(!reihe(TReihe::Durchschnitt30).isVisible() && !legendeZeigt(TReihe::Durchschnitt30));
        QVERIFY(!reihe(TReihe::Kurs).isVisible() && !legendeZeigt(TReihe::Kurs));

        QDateTimeAxis *datum = chart().datumsAchse();
        QCOMPARE(datum->titleText(), QStringLiteral("Datum"));
        QCOMPARE(datum->format(), QStringLiteral("dd.MM.yyyy"));
        QCOMPARE(datum->min().date(), tag(Maerz1));
        QCOMPARE(datum->max().date(), tag(Maerz1 + 2));
        QCOMPARE(chart().wertAchse()->titleText(), QStringLiteral("Wert"));
        QCOMPARE(chart().wertAchse()->min(), 0.0);
        // The value axis starts at 0 and ends at the highest balance, 1070.
        QCOMPARE(chart().wertAchse()->max(), 1070.0);
        // The balance series is attached to the value axis and not to the price axis.
        QCOMPARE(chart().axes(Qt::Vertical, &reihe(TReihe::Saldo)).value(0), chart().wertAchse());
        QVERIFY(!chart().kursAchse()->isVisible());

        // The click goes through to the folder's settings and draws the 30-day average at once.
        klicke("cb30TageDurchschnitt");
        QVERIFY(banken->Einstellungen().DreissigTageDurchschnitt());
        // The average of the daily balances so far: 100, then (100 + 1070) / 2 = 585, then (100 +
        // 1070 + 1070) / 3.
        QCOMPARE(werte(reihe(TReihe::Durchschnitt30)), (QList<double>{100, 585, 746.6667}));
        QVERIFY(legendeZeigt(TReihe::Durchschnitt30));
    }

    // clang-format off
    void daysLieAtLocalNoon_data()
    {
        QTest::addColumn<QByteArray>("zone");
        // Zones on both sides of the date line and one with European summer time.
        QTest::newRow("Berlin") << QByteArray("Europe/Berlin");
        QTest::newRow("Auckland") << QByteArray("Pacific/Auckland");
        QTest::newRow("Honolulu") << QByteArray("Pacific/Honolulu");
    }
    // clang-format on

    void daysLieAtLocalNoon()
    {
        // TZ is set and tzset called so that the C library takes the zone up for
        // DiagrammZeitpunkt's local-time conversion.
        QFETCH(QByteArray, zone);
        const QByteArray vorher = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
        // 31 March 2024 is the day summer time begins in Europe.
        const TDateTime umstellung = EncodeDate(2024, 3, 31);
        // DiagrammZeitpunkt gives milliseconds since the epoch; a day must land at 12:00 local
        // time even on the day the clock changes.
        const QDateTime punkt = QDateTime::fromMSecsSinceEpoch(qint64(DiagrammZeitpunkt(umstellung)));
        // Half a day later still falls on the same date.
        const QDateTime halb = QDateTime::fromMSecsSinceEpoch(qint64(DiagrammZeitpunkt(umstellung + 0.5)));
        // The old zone is restored before the comparisons, because a failing QCOMPARE returns at
        // once and would leave the zone changed for the tests that follow.
        qputenv("TZ", vorher);
        tzset();
        QCOMPARE(punkt.date(), QDate(2024, 3, 31));
        QCOMPARE(punkt.time(), QTime(12, 0));
        QCOMPARE(halb.date(), QDate(2024, 3, 31));
    }

    // Balance: 10 shares × 50 = 500, then 10 × 40 = 400 after the price change, then 15 × 60 = 900
    // after buying 5 more.
    void depotChartDrawsPaidInAndPriceFromTheFirstPoint()
    {
        zeigeDiagramm(depot);
        QCOMPARE(kind<QLabel>("lbKontoname2")->text(), QStringLiteral("Depot - Euro"));
        QVERIFY(kind<QGroupBox>("gbDepotWerte")->isVisibleTo(&seite()));
        QVERIFY(kind<QCheckBox>("cbNurKonto")->isVisibleTo(&seite()));
        // Both boxes are off by default; the clicks store the choice in the depot's settings.
        klicke("cbKurs");
        klicke("cbEingezahlt");
        QVERIFY(depot->Einstellungen().Kurs() && depot->Einstellungen().Eingezahlt());
        QCOMPARE(werte(reihe(TReihe::Saldo)), (QList<double>{500, 400, 900}));
        // No line from the day 0 of 1899.
        QCOMPARE(werte(reihe(TReihe::Eingezahlt)), (QList<double>{500, 500, 800}));
        QCOMPARE(tage(reihe(TReihe::Eingezahlt)).first(), tag(Maerz1));
        // The price series shows the price of each booking: 50, 40, 60.
        QCOMPARE(werte(reihe(TReihe::Kurs)), (QList<double>{50, 40, 60}));
        QCOMPARE(chart().axes(Qt::Vertical, &reihe(TReihe::Kurs)).value(0), chart().kursAchse());
        QVERIFY(chart().kursAchse()->isVisible());
        QCOMPARE(chart().kursAchse()->titleText(), QStringLiteral("Kurs"));
        QCOMPARE(chart().kursAchse()->min(), 0.0);
        // The price axis runs from 0 to the highest price, 60.
        QCOMPARE(chart().kursAchse()->max(), 60.0);
        // Price on the right and value on the left, so the two scales do not overlap.
        QCOMPARE(chart().kursAchse()->alignment(), Qt::AlignRight);
        QCOMPARE(chart().wertAchse()->alignment(), Qt::AlignLeft);
    }

    // clang-format off
    void seriesHaveTheirColoursAndWidths_data()
    {
        // Each row is a series kind with the pen colour, pen width and legend name it must have.
        QTest::addColumn<int>("art");
        QTest::addColumn<QColor>("farbe");
        QTest::addColumn<int>("breite");
        QTest::addColumn<QString>("name");
        QTest::newRow("balance") << int(TReihe::Saldo) << QColor(255, 0, 0) << 2 << "Alle Buchungen";
        QTest::newRow("30 days") << int(TReihe::Durchschnitt30) << QColor(0, 128, 0) << 1 << "30 Tage Durchschnitt";
        QTest::newRow("90 days") << int(TReihe::Durchschnitt90) << QColor(0, 0, 255) << 1 << "3 Monate Durchschnitt";
        QTest::newRow("year") << int(TReihe::Durchschnitt365) << QColor(166, 128, 0) << 1 << "Jahresdurchschnitt";
        QTest::newRow("paid in") << int(TReihe::Eingezahlt) << QColor(0, 0, 128) << 1 << "Eingezahlt";
        QTest::newRow("price") << int(TReihe::Kurs) << QColor(255, 0, 255) << 1 << "Kurs";
    }
    // clang-format on

    void seriesHaveTheirColoursAndWidths()
    {
        QFETCH(int, art);
        QFETCH(QColor, farbe);
        QFETCH(int, breite);
        QFETCH(QString, name);
        // The series are checked without selecting a node, so these properties are set when the
        // chart is built, not when it draws.
        const QLineSeries &r = reihe(TReihe(art));
        QCOMPARE(r.pen().color(), farbe);
        QCOMPARE(r.pen().width(), breite);
        QCOMPARE(r.name(), name);
    }

    // clang-format off
    void paidInStaysInsideTheValueAxis_data()
    {
        // Index 0 of the period box is all bookings and index 9 a free period; von and bis are day
        // offsets from Maerz1, used only by the free period.
        QTest::addColumn<int>("zeitraum");
        QTest::addColumn<int>("von");
        QTest::addColumn<int>("bis");
        QTest::newRow("all bookings") << 0 << 0 << 0;
        QTest::newRow("free, after the first purchase") << 9 << 4 << 8;
        QTest::newRow("free, a single day") << 9 << 10 << 10;
        QTest::newRow("free, before any booking") << 9 << -20 << -10;
    }
    // clang-format on

    void paidInStaysInsideTheValueAxis()
    {
        QFETCH(int, zeitraum);
        QFETCH(int, von);
        QFETCH(int, bis);
        depot->Einstellungen().SetEingezahlt(true);
        zeigeDiagramm(depot);
        kind<QDateEdit>("deVon")->setDate(tag(Maerz1 + von));
        kind<QDateEdit>("deBis")->setDate(tag(Maerz1 + bis));
        kind<QComboBox>("cbxZeitraum")->setCurrentIndex(zeitraum);
        QDateTimeAxis *datum = chart().datumsAchse();
        QValueAxis *wert = chart().wertAchse();
        // Both axes must keep a non-empty range, even for a single day or a range with no
        // bookings.
        QVERIFY(datum->min() < datum->max());
        QVERIFY(wert->min() < wert->max());
        int aufAchse = 0;
        for (const QPointF &p : reihe(TReihe::Eingezahlt).points()) {
            const QDateTime t = QDateTime::fromMSecsSinceEpoch(qint64(p.x()));
            // Points outside the date axis are not drawn, so only points inside it must fit the
            // value axis.
            if (t < datum->min() || t > datum->max())
                continue;
            ++aufAchse;
            QVERIFY2(wert->min() <= p.y() && p.y() <= wert->max(), qPrintable(t.toString()));
        }
        // Depot bookings lie on days 0 to 10, so points are expected on the axis exactly when the
        // range overlaps them: 4 to 8 holds the price change of day 5, while -20 to -10 holds
        // nothing.
        QCOMPARE(aufAchse > 0, von <= 10 && bis >= 0);
    }

    void ticksStayFewWhileTheRangeChanges()
    {
        // A plotter drawing a small range and then a large one.
        TDiagrammEingaben e;
        e.AlleBuchungen = true;
        e.Zeitraum = 9;
        e.DatumVon = Maerz1 - 20;
        e.DatumBis = Maerz1 - 10;
        // A free period before any booking; its value axis ends at 1.
        const auto klein = ErzeugeDiagrammBild(BerechneKontoDiagramm(*depot, e));
        e.Zeitraum = 0;
        // The same depot over all bookings; its value axis ends at 900.
        const auto gross = ErzeugeDiagrammBild(BerechneKontoDiagramm(*depot, e));
        TDiagrammChart plotter;
        plotter.Zeige(klein);
        QValueAxis *wert = plotter.wertAchse();
        QCOMPARE(wert->max(), 1.0);
        // The axis lays out its ticks at every change: the ticks of a small range over a large
        // one would be thousands of labels.
        double meiste = 0;
        // Counts the ticks as range divided by tick interval at every signal and keeps the
        // largest, so a passing state in the middle of a change is caught too.
        const auto zaehle = [&] { meiste = std::max(meiste, (wert->max() - wert->min()) / wert->tickInterval()); };
        connect(wert, &QValueAxis::rangeChanged, this, zaehle);
        connect(wert, &QValueAxis::tickIntervalChanged, this, zaehle);
        plotter.Zeige(gross);
        QCOMPARE(wert->max(), 900.0);
        plotter.Zeige(klein);
        QCOMPARE(wert->max(), 1.0);
        // No state between the three charts may lay out more than 10 ticks.
        QVERIFY2(meiste <= 10, qPrintable(QString::number(meiste)));
    }

    void longLinesAreThinnedToThePlotsPixels()
    {
        // A balance that swings every day for about 14 years.
        for (int i = 0; i < 5000; ++i)
            buche(spar, Maerz1 + 2 + i, i % 2 ? -(i % 97) : (i % 89) + 1);
        fixture.welt->Refresh();
        zeigeDiagramm(spar);
        // Lets the layout settle so that the plot area has its real width.
        QApplication::processEvents();
        const qreal breite = chart().plotArea().width();
        QVERIFY(breite > 100);
        const QList<QPointF> &alle = seite().bild()->punkte(TReihe::Saldo);
        // Sparbuch's own booking plus the 5000 new ones: the full series is kept in the chart
        // picture, unthinned.
        QCOMPARE(alle.size(), 5001);
        const QList<double> gezeigt = werte(reihe(TReihe::Saldo));
        // At most two points, a low and a high, for each pixel column, plus the two ends.
        QVERIFY2(gezeigt.size() <= 2 * qCeil(breite) + 2, qPrintable(QString::number(gezeigt.size())));
        // The line still reaches every low and high.
        const auto [tief, hoch] = std::minmax_element(alle.begin(), alle.end(),
                                                      [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
        QCOMPARE(*std::min_element(gezeigt.begin(), gezeigt.end()), tief->y());
        QCOMPARE(*std::max_element(gezeigt.begin(), gezeigt.end()), hoch->y());
        // The last point is kept as it is, so the line ends at the current balance.
        QCOMPARE(reihe(TReihe::Saldo).points().constLast(), alle.constLast());

        // A wider plot gets more of the points.
        form->resize(1400, 663);
        QApplication::processEvents();
        QVERIFY(chart().plotArea().width() > breite);
        QVERIFY(werte(reihe(TReihe::Saldo)).size() > gezeigt.size());
    }

    // Sparbuch's only booking is on Maerz1 + 1; the date axis is widened by one day on each side,
    // to Maerz1 and Maerz1 + 2.
    void singleDayWidensTheDateAxis()
    {
        zeigeDiagramm(spar);
        QCOMPARE(chart().datumsAchse()->min().date(), tag(Maerz1));
        QCOMPARE(chart().datumsAchse()->max().date(), tag(Maerz1 + 2));
    }

    void accountWithoutBookingsShowsNoAxesAndNoSeries()
    {
        TKonto *leer = fixture.konto(QStringLiteral("Leer"), euro, banken);
        // The tree is refreshed so that the new account has a node to select.
        fixture.welt->KontoBaum().Refresh();
        zeigeDiagramm(leer);
        QVERIFY(!chart().datumsAchse()->isVisible());
        QVERIFY(!chart().wertAchse()->isVisible());
        QVERIFY(!chart().kursAchse()->isVisible());
        for (int i = 0; i < ReihenAnzahl; ++i)
            QVERIFY(!chart().reihe(TReihe(i))->isVisible());
        // The legend stays visible even with every series hidden.
        QVERIFY(chart().legend()->isVisible());
    }

    void settingsAreKeptPerNode()
    {
        zeigeDiagramm(giro);
        auto *zeitraum = kind<QComboBox>("cbxZeitraum");
        // The period index and the yearly average are stored in the giro account's settings, and
        // the world is marked as changed.
        zeitraum->setCurrentIndex(4);
        klicke("cbJahresdurchschnitt");
        QCOMPARE(giro->Einstellungen().AngezeigterZeitraum(), 4);
        QVERIFY(giro->Einstellungen().JahresDurchschnitt());
        QVERIFY(fixture.welt->Changed());

        // A free period picked in the calendars of the folder.
        waehle(banken);
        // The combo box is the same widget for every node; selecting another node loads that
        // node's settings into it.
        zeitraum->setCurrentIndex(9);
        QVERIFY(kind<QDateEdit>("deVon")->isVisibleTo(&seite()));
        // The clicked signal is emitted directly, standing in for a click on a calendar day; each
        // date goes to the folder's settings.
        kind<QDateEdit>("deVon")->calendarWidget()->clicked(tag(Maerz1 - 7));
        kind<QDateEdit>("deBis")->calendarWidget()->clicked(tag(Maerz1 + 7));
        QCOMPARE(banken->Einstellungen().AngezeigterZeitraum(), 9);
        QCOMPARE(banken->Einstellungen().DatumVon(), Maerz1 - 7);
        QCOMPARE(banken->Einstellungen().DatumBis(), Maerz1 + 7);

        // Another node with a free period of its own leaves the folder's alone.
        spar->Einstellungen().SetAngezeigterZeitraum(9);
        spar->Einstellungen().SetDatumVon(Maerz1 + 1);
        spar->Einstellungen().SetDatumBis(Maerz1 + 3);
        waehle(spar);
        QCOMPARE(kind<QDateEdit>("deVon")->date(), tag(Maerz1 + 1));
        QCOMPARE(chart().datumsAchse()->min().date(), tag(Maerz1 + 1));

        // Giro gets back its period 4 and yearly average; the date edits show only for a free
        // period, and the own-bookings box is hidden for this account.
        waehle(giro);
        QCOMPARE(zeitraum->currentIndex(), 4);
        QVERIFY(kind<QCheckBox>("cbJahresdurchschnitt")->isChecked());
        QVERIFY(!kind<QDateEdit>("deVon")->isVisibleTo(&seite()));
        QVERIFY(!kind<QCheckBox>("cbNurKonto")->isVisibleTo(&seite()));
        // The folder keeps its free period from Maerz1 - 7 to Maerz1 + 7 after Sparbuch's period
        // has been shown.
        waehle(banken);
        QCOMPARE(zeitraum->currentIndex(), 9);
        QVERIFY(!kind<QCheckBox>("cbJahresdurchschnitt")->isChecked());
        QCOMPARE(banken->Einstellungen().DatumVon(), Maerz1 - 7);
        QCOMPARE(chart().datumsAchse()->min().date(), tag(Maerz1 - 7));
        QCOMPARE(chart().datumsAchse()->max().date(), tag(Maerz1 + 7));
    }

    // Switching to a free period takes the first and last day of the current chart, Maerz1 and
    // Maerz1 + 2, and stores them in the account.
    void freePeriodStartsFromTheDaysOfTheChart()
    {
        zeigeDiagramm(giro);
        kind<QComboBox>("cbxZeitraum")->setCurrentIndex(9);
        QCOMPARE(kind<QDateEdit>("deVon")->date(), tag(Maerz1));
        QCOMPARE(kind<QDateEdit>("deBis")->date(), tag(Maerz1 + 2));
        QCOMPARE(giro->Einstellungen().DatumVon(), Maerz1);
        QCOMPARE(giro->Einstellungen().DatumBis(), Maerz1 + 2);
        QCOMPARE(chart().datumsAchse()->min().date(), tag(Maerz1));
    }

    void labelTogglesTheOwnBookingsBox()
    {
        zeigeDiagramm(giro);
        auto *box = kind<QCheckBox>("cbNurKonto");
        QVERIFY(!box->isChecked());
        // The label forwards a mouse click to the box, and the box writes the account's setting.
        QTest::mouseClick(kind<QLabel>("lNurKonto"), Qt::LeftButton);
        QVERIFY(box->isChecked());
        QVERIFY(giro->Einstellungen().NurEigeneBuchungen());
        QTest::mouseClick(kind<QLabel>("lNurKonto"), Qt::LeftButton);
        QVERIFY(!giro->Einstellungen().NurEigeneBuchungen());
    }

    void chartsComeFromTheCacheUntilTheDataChange()
    {
        zeigeDiagramm(banken);
        const TDiagrammBild *ordnerBild = seite().bild();
        QVERIFY(ordnerBild);
        waehle(giro);
        const TDiagrammBild *giroBild = seite().bild();
        // Each node has its own picture; going back to the folder gives the very same picture, not
        // a new one.
        QVERIFY(giroBild != ordnerBild);
        waehle(banken);
        QCOMPARE(seite().bild(), ordnerBild);
        // Painting, resizing and "Aktualisieren" draw what is there.
        form->resize(700, 500);
        QApplication::processEvents();
        kind<QPushButton>("btChartAnzeigen")->click();
        QCOMPARE(seite().bild(), ordnerBild);
        // Two pictures are kept, the folder's and the giro account's.
        QCOMPARE(seite().cache().anzahl(), size_t(2));

        // A booking added and the balances refreshed, as the booking editor does: the kept charts
        // are dropped and the shown one is drawn again at once.
        buche(giro, Maerz1 + 3, 5);
        // Refreshing the balances drops every kept picture and redraws the shown one, so one entry
        // remains; the new balance is 1070 + 5 = 1075.
        fixture.welt->Kontos().Refresh();
        QCOMPARE(seite().cache().anzahl(), size_t(1));
        QVERIFY(seite().bild() != ordnerBild);
        QCOMPARE(werte(reihe(TReihe::Saldo)).last(), 1075.0);
    }

    void switchingToThePageDrawsTheChart()
    {
        waehle(giro);
        // While the page is hidden, selecting a node leaves an empty picture.
        QCOMPARE(seite().bild()->Diagramm.Leer, true);
        form->seiten().zeige(TKontoSeiten::Diagramm);
        // Giro alone: 100, then 100 - 30 = 70, and the unknown booking of day three adds nothing.
        QCOMPARE(werte(reihe(TReihe::Saldo)), (QList<double>{100, 70, 70}));
        waehle(spar);
        // With the page shown, a new selection is drawn at once: Sparbuch's single booking of
        // 1000.
        QCOMPARE(werte(reihe(TReihe::Saldo)), (QList<double>{1000}));
    }
};

QTEST_MAIN(TestDiagrammSeite)
#include "tst_diagrammseite.moc"
