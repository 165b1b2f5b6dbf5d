#include "print/DruckAuftrag.h"
#include "print/PdfDruckZiel.h"
#include "support/DocumentHelpers.h"
#include "support/ModelFixture.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Reports painted into PDF files.
class TestPdfDruckZiel : public QObject
{
    Q_OBJECT

    ModelFixture f;
    QTemporaryDir dir;

    TDruckWahl kontoMit(int anzahl)
    {
        TKonto *k = f.konto(QStringLiteral("Giro"));
        for (int i = 0; i < anzahl; ++i)
            f.buche(k, f.datum(2024, 1, 1) + i, "-12.5", btAusEingang, QStringLiteral("Bäckerei %1").arg(i + 1));
        k->RefreshBuchungsSalden();
        TDruckWahl wahl;
        wahl.Was = TDruckWahl::EinKonto;
        wahl.Konto = k;
        return wahl;
    }

    QStringList dateien() const { return QDir(dir.path()).entryList(QDir::Files); }

private Q_SLOTS:
    void initTestCase()
    {
        ModelFixture::pinGermanLocale();
        QVERIFY(dir.isValid());
    }
    void init() { f.setUp(); }
    void cleanup()
    {
        f.tearDown();
        for (const QString &name : dateien())
            QFile::remove(dir.filePath(name));
    }

    void seitenUndTextImPdf()
    {
        const QString pdf = dir.filePath(QStringLiteral("giro.pdf"));
        TPdfDruckZiel ziel(pdf);
        // 65 rows per page: 130 bookings and the closing row make three pages.
        QCOMPARE(Drucke(*f.welt, kontoMit(130), ziel), 3);
        QCOMPARE(ziel.Seiten(), 3);
        QVERIFY(fileBytes(pdf).startsWith("%PDF-"));
        QCOMPARE(dateien(), QStringList{QStringLiteral("giro.pdf")});
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is missing");
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(text.count(u'\f'), 3);
        for (const char *t : {"Konto: Giro", "Seite 3", "Bäckerei 130", "-1.625,00", "gedruckt mit Vusk"})
            QVERIFY2(text.contains(QString::fromUtf8(t)), t);
    }

    void abbruchLaesstDieAlteDateiUndKeinenRest()
    {
        const QString pdf = dir.filePath(QStringLiteral("alt.pdf"));
        writeFile(pdf, "alt");
        {
            TPdfDruckZiel ziel(pdf);
            QVERIFY_THROWS_EXCEPTION(EDruckAbgebrochen, Drucke(*f.welt, kontoMit(600), ziel, [](int pos, int) {
                                         if (pos > 300)
                                             throw EDruckAbgebrochen();
                                     }));
            QVERIFY(ziel.Seiten() > 0);
        }
        QCOMPARE(fileBytes(pdf), QByteArray("alt"));
        QCOMPARE(dateien(), QStringList{QStringLiteral("alt.pdf")});
    }

    void ohneSeiteEntstehtKeineDatei()
    {
        const QString pdf = dir.filePath(QStringLiteral("leer.pdf"));
        TPdfDruckZiel ziel(pdf);
        QCOMPARE(Drucke(*f.welt, kontoMit(0), ziel), 0);
        QVERIFY(dateien().isEmpty());
    }
};

QTEST_MAIN(TestPdfDruckZiel)
#include "tst_pdfdruckziel.moc"
