#include "ui/diagramm/PixelAusduennung.h"

#include <QTest>

namespace {

// "x:y" pairs to points.
QList<QPointF> punkte(const QString &text)
{
    QList<QPointF> result;
    for (const QString &paar : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList xy = paar.split(u':');
        result << QPointF(xy.at(0).toDouble(), xy.at(1).toDouble());
    }
    return result;
}

QString text(const QList<QPointF> &punkte)
{
    QStringList paare;
    for (const QPointF &p : punkte)
        paare << QStringLiteral("%1:%2").arg(p.x()).arg(p.y());
    return paare.join(u' ');
}

} // namespace

// Lines thinned to the pixel columns of a plot before the chart lays them out.
class TestPixelAusduennung : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // clang-format off
    void ausduennen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<int>("pixel");
        QTest::addColumn<QString>("erwartet");
        // Plots from 0 to 10.
        QTest::newRow("few points stay as they are") << "0:1 5:3 10:2" << 2 << "0:1 5:3 10:2";
        QTest::newRow("per column its lowest and highest, in their order") << "0:5 1:9 2:1 3:4 6:7 7:2 8:8 9:3" << 2 << "1:9 2:1 7:2 8:8";
        QTest::newRow("a falling column keeps its order") << "0:9 1:5 2:1 3:0 4:0 6:0 7:0 8:0" << 2 << "0:9 3:0 6:0";
        QTest::newRow("the last point before and the first after the plot") << "-3:1 -2:4 -1:7 0:0 1:1 2:2 3:3 4:4 5:5 11:9 12:9" << 2 << "-1:7 0:0 4:4 5:5 11:9";
        QTest::newRow("a plot without width") << "0:1 1:2 2:3 3:4 4:5 5:6" << 0 << "0:1 1:2 2:3 3:4 4:5 5:6";
        QTest::newRow("the right edge belongs to the last column") << "0:1 1:1 2:1 3:1 4:1 10:5" << 2 << "0:1 10:5";
        QTest::newRow("equal values: one point per column") << "0:3 1:3 2:3 3:3 4:3 5:3 6:3 7:3" << 2 << "0:3 5:3";
    }
    // clang-format on

    void ausduennen()
    {
        QFETCH(QString, eingabe);
        QFETCH(int, pixel);
        QFETCH(QString, erwartet);
        QCOMPARE(text(AufPixelAusduennen(punkte(eingabe), 0, 10, pixel)), erwartet);
    }

    void aHundredThousandPointsBecomeAtMostTwoPerColumn()
    {
        QList<QPointF> linie;
        for (int i = 0; i < 100000; ++i)
            linie << QPointF(i, (i * 7919) % 1000);
        const QList<QPointF> duenn = AufPixelAusduennen(linie, 0, 99999, 800);
        QVERIFY(duenn.size() <= 1600);
        QCOMPARE(duenn.first(), linie.first());
        double tiefster = 1e9;
        double hoechster = -1e9;
        for (const QPointF &p : duenn) {
            tiefster = std::min(tiefster, p.y());
            hoechster = std::max(hoechster, p.y());
        }
        QCOMPARE(tiefster, 0.0);
        QCOMPARE(hoechster, 999.0);
    }
};

QTEST_APPLESS_MAIN(TestPixelAusduennung)
#include "tst_pixelausduennung.moc"
