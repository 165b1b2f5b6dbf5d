#include "exchange/VuskExportU.h"
#include "support/DocumentHelpers.h"
#include "support/ModelFixture.h"

#include <QTemporaryDir>
#include <QTest>

class TestCsv : public QObject
{
    Q_OBJECT
    ModelFixture f;
    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase()
    {
        ModelFixture::pinGermanLocale();
        QVERIFY(dir.isValid());
    }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void moneyAccount()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        TKonto *spar = f.konto(QStringLiteral("Spar"));
        TKontoBuchung *miete = f.buche(giro, f.datum(2024, 3, 31), "-12.5", btAusEingang, QStringLiteral("Müller"));
        miete->SetVZweck(QStringLiteral("Miete; März"));
        f.umbuchung(giro, spar, f.datum(2024, 4, 1), "-100");
        TKontoBuchung *ohne = f.buche(giro, f.datum(2024, 4, 2), "3", btAusEingang);
        ohne->SetZielKonto(spar);
        f.welt->Kontos().Refresh();

        QList<std::pair<int, int>> progress;
        const QString file = dir.filePath(QStringLiteral("giro.csv"));
        WriteToCSV(*giro, file, 0, 0, 0, [&](int pos, int max) { progress.append({pos, max}); });
        QCOMPARE(fileBytes(file),
                 QByteArray(
                     "Datum;Empf\xe4nger/Sender;Verwendungszweck;Kategorie;Unterkategorie;Zielkonto;Betrag;Bestand\r\n"
                     "31.03.2024;M\xfcller;Miete  M\xe4rz;;;;-12,50;-12,50\r\n"
                     "01.04.2024;;;;;Spar;-100,00;-112,50\r\n"
                     "02.04.2024;;;;;;3,00;-109,50\r\n"));
        QCOMPARE(progress, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    }

    void dateRangeIncludesBothDays()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        f.buche(giro, f.datum(2024, 2, 29), "1");
        f.buche(giro, f.datum(2024, 3, 1) + 0.3, "2");
        f.buche(giro, f.datum(2024, 3, 31) + 0.9, "3");
        f.buche(giro, f.datum(2024, 4, 1), "4");
        f.welt->Kontos().Refresh();
        const QList<QByteArray> lines = CsvText(*giro, 1, f.datum(2024, 3, 1), f.datum(2024, 3, 31)).split('\n');
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[1].startsWith("01.03.2024;"));
        QVERIFY(lines[2].startsWith("31.03.2024;"));
        // The header stands also when no booking lies in the range.
        QCOMPARE(CsvText(*giro, 1, f.datum(2030, 1, 1), f.datum(2030, 1, 2)).count('\n'), 1);
    }

    void securitiesAccount()
    {
        TKonto *depot = f.konto(QStringLiteral("Depot"), ktDepot);
        TDepotBuchung *kauf = f.bucheDepot(depot, f.datum(2024, 1, 2), "1.2345", "100");
        kauf->SetVZweck(QStringLiteral("Kauf;ETF"));
        f.welt->Kontos().Refresh();
        QCOMPARE(CsvText(*depot, 0, 0, 0), QByteArray("Datum;Verwendungszweck;Anteile;Betrag;Kurs;Bestand\r\n"
                                                      "02.01.2024;Kauf;ETF;1,23;123,45;100,00;123,45\r\n"));
    }

    void filterLimitsTheRows()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        f.buche(giro, f.datum(2024, 1, 1), "1", btAusEingang, QStringLiteral("A"));
        f.buche(giro, f.datum(2024, 1, 2), "2", btAusEingang, QStringLiteral("B"));
        TFilterOptions o;
        o.EmpfSender = QStringLiteral("B");
        giro->SetFilterOptions(o);
        giro->SetFilterActive(true);
        giro->RefreshBuchungsSalden();
        QCOMPARE(CsvText(*giro, 0, 0, 0).count('\n'), 2);
    }

    void accountWithoutBookingsWritesNoFile()
    {
        const QString file = dir.filePath(QStringLiteral("leer.csv"));
        WriteToCSV(*f.konto(QStringLiteral("Leer")), file, 0, 0, 0);
        QVERIFY(!QFile::exists(file));
    }

    void writeErrorsReachTheCaller()
    {
        TKonto *giro = f.konto(QStringLiteral("Giro"));
        f.buche(giro, f.datum(2024, 1, 1), "1");
        QVERIFY_THROWS_EXCEPTION(EVuskError, WriteToCSV(*giro, dir.filePath(QStringLiteral("fehlt/x.csv")), 0, 0, 0));
    }
};

QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
