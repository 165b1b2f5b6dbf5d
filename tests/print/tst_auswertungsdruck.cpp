#include "analysis/AuswertungU.h"
#include "core/Collation.h"
#include "datafile/WeltU.h"
#include "model/VuskObjectsU.h"
#include "model/WaehrungenU.h"
#include "print/DruckAuftrag.h"
#include "print/VuskPrintAuswertungU.h"
#include "support/DruckText.h"

#include <QTest>

#include <memory>

namespace {

const QSizeF A4(595.28, 841.89);

// The text of each page.
QStringList seitenTexte(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("(^|\n)Seite \\d+, ")), Qt::SkipEmptyParts);
}

} // namespace

// The printed yearly table of the household in tests/data/auswertung.
class TestAuswertungsDruck : public QObject
{
    Q_OBJECT
    std::unique_ptr<TWelt> welt;
    TDateTime jetzt = EncodeDate(2025, 1, 6) + EncodeTime(8, 30, 0, 0);

    TDruckWahl wahl(int jahr)
    {
        TDruckWahl w;
        w.Was = TDruckWahl::Auswertung;
        w.Jahr = jahr;
        w.Jetzt = jetzt;
        return w;
    }

private Q_SLOTS:
    void initTestCase() { SetProgramLocale(QLocale(QLocale::German, QLocale::Germany)); }

    void init()
    {
        welt = std::make_unique<TWelt>();
        QVERIFY(welt->Load(QStringLiteral(VUSK_TEST_DATA "/auswertung/welt.xml")));
    }

    void cleanup() { welt.reset(); }

    void wurzelordnerImQuerformat()
    {
        TTextZiel ziel(A4);
        QCOMPARE(Drucke(*welt, wahl(2024), ziel), 1);
        QVERIFY(ziel.abgeschlossen);
        QVERIFY(gleichGolden(ziel.text, QStringLiteral("auswertung")));
    }

    void kontoUndOrdnerAusDerWahl_data()
    {
        QTest::addColumn<QString>("konto");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("umbuchung");
        QTest::newRow("account") << "Kasse"
                                 << ""
                                 << "Auswertung 2024: Kasse"
                                 << "Giro";
        QTest::newRow("folder") << ""
                                << "Haushalt"
                                << "Auswertung 2024: Kontos/Haushalt"
                                << "Sparen";
    }

    void kontoUndOrdnerAusDerWahl()
    {
        QFETCH(QString, konto);
        QFETCH(QString, ordner);
        QFETCH(QString, titel);
        QFETCH(QString, umbuchung);
        TDruckWahl w = wahl(2024);
        w.Konto = konto.isEmpty() ? nullptr : welt->Kontos().Find(konto, false);
        w.Ordner = ordner.isEmpty() ? nullptr : welt->KontoBaum().Root().GetListByName(ordner);
        TTextZiel ziel(A4);
        QCOMPARE(Drucke(*welt, w, ziel), 1);
        QVERIFY(ziel.text.contains(u'"' + titel + u'"'));
        QVERIFY(ziel.text.contains(u'"' + umbuchung + u'"'));
    }

    // A block that does not fit on the rest of the page starts the next one, with the head again;
    // one longer than a page runs on over the break.
    void blockBeginntAufNeuerSeite_data()
    {
        QTest::addColumn<double>("hoehe"); // of the page in landscape, in printer units
        QTest::addColumn<QStringList>("ersteZeilen");
        // The landscape template is 1284 wide and as high as the page; the row band holds 12, 8 or 6
        // rows. Income takes 4 rows, expenses 8, transfers 3, each block after a blank row.
        QTest::newRow("expenses move, the balance follows on a page of its own")
            << 380.0 << QStringList{"Einnahmen", "Ausgaben", "Saldo"};
        QTest::newRow("one page per block") << 300.0 << QStringList{"Einnahmen", "Ausgaben", "Umbuchungen"};
        QTest::newRow("a block longer than a page breaks")
            << 270.0 << QStringList{"Einnahmen", "Ausgaben", "(ohne Kategorie)", "Saldo"};
    }

    void blockBeginntAufNeuerSeite()
    {
        QFETCH(double, hoehe);
        QFETCH(QStringList, ersteZeilen);
        TTextZiel ziel(QSizeF(hoehe, 1284));
        Drucke(*welt, wahl(2024), ziel);
        QCOMPARE(ziel.seiten, ersteZeilen.size());
        const QStringList seiten = seitenTexte(ziel.text);
        QCOMPARE(seiten.size(), ersteZeilen.size());
        for (qsizetype i = 0; i < seiten.size(); ++i) {
            // The first row of the page stands in the line after the last heading.
            const QStringList linien = seiten[i].split(u'\n');
            const qsizetype kopf = linien.indexOf(QRegularExpression(QStringLiteral(".*\"Ø Monat\"$")));
            QVERIFY(kopf > 0 && kopf + 1 < linien.size());
            const QString erste = linien[kopf + 1];
            QCOMPARE(erste.mid(erste.indexOf(u'"') + 1).chopped(1), ersteZeilen[i]);
            QVERIFY(seiten[i].contains(QStringLiteral("\"Seite %1\"").arg(i + 1)));
        }
        QVERIFY(seiten.last().contains(QStringLiteral("\"Saldo\"")));
    }

    void jahrOhneBuchungenDrucktNichts()
    {
        TTextZiel ziel(A4);
        QCOMPARE(Drucke(*welt, wahl(2022), ziel), 0);
        QVERIFY(!ziel.abgeschlossen);
        QCOMPARE(NichtsGedrucktText(wahl(2022)),
                 QStringLiteral("Kontos hat im Jahr 2022 keine Buchungen für die Auswertung.\rEs wurde nichts "
                                "gedruckt."));
    }

    // The window keeps computed tables; it prints one without summing again.
    void tabelleDirektGedruckt()
    {
        const TAuswertungsTabelle t =
            TAuswertung(OrdnerKnoten(welt->KontoBaum().Root(), welt->Waehrungen().Standard())).Tabelle(2024);
        TTextZiel ziel(A4);
        TPrintAuswertungForm report;
        QVERIFY(report.Print(t, ziel, jetzt));
        TTextZiel ueberWahl(A4);
        Drucke(*welt, wahl(2024), ueberWahl);
        QCOMPARE(ziel.text, ueberWahl.text);
    }
};

QTEST_GUILESS_MAIN(TestAuswertungsDruck)
#include "tst_auswertungsdruck.moc"
