/*
 * Draws laid-out pages with a QPainter onto a paged device, one page after another.
 * TMalZiel::Seite begins the painter on the device the subclass supplies for the first page. For
 * each later page it switches the orientation when that changes and starts a new page. MaleSeite
 * then scales the page's rules and texts from template units to printer units by the page's Ratio.
 * BeendeMalen ends the painter once the subclass finishes the document.
 */
#include "DruckMaler.h"

#include "core/VuskError.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>

namespace {

QFont druckSchrift(int APunkte, bool AFett)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(APunkte);
    font.setBold(AFett);
    return font;
}

} // namespace

QPageLayout::Orientation QtAusrichtung(TAusrichtung AAusrichtung)
{
    return AAusrichtung == TAusrichtung::Querformat ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void MaleSeite(QPainter &APainter, const TDruckSeite &ASeite)
{
    // Every template coordinate is multiplied by r; with Ratio 10.5, a rule at x 40 lands at
    // printer x 420.
    const double r = ASeite.Ratio;
    // A rule is kept at least one device unit high, so a thin rule cannot round away to nothing.
    for (const TDruckLinie &linie : ASeite.Linien)
        APainter.fillRect(QRect(qRound(linie.X * r), qRound(linie.Y * r), qRound(linie.Breite * r),
                                qMax(1, qRound(linie.Hoehe * r))),
                          Qt::black);
    // The font and pen last set are remembered, so they change only when a text differs from the
    // one before.
    int punkte = -1;
    bool fett = false;
    bool grau = false;
    APainter.setPen(Qt::black);
    for (const TDruckText &t : ASeite.Texte) {
        if (t.Text.isEmpty())
            continue;
        if (t.Punkte != punkte || t.Fett != fett) {
            punkte = t.Punkte;
            fett = t.Fett;
            APainter.setFont(druckSchrift(punkte, fett));
        }
        if (t.Grau != grau) {
            grau = t.Grau;
            APainter.setPen(grau ? QColor(Qt::lightGray) : QColor(Qt::black));
        }
        const QFontMetricsF fm = APainter.fontMetrics();
        QString text = t.Text;
        double breite = fm.horizontalAdvance(text);
        // Only left-aligned texts with room are shortened, with an ellipsis, to fit before the
        // next text of their row; right-aligned texts are always drawn whole.
        if (!t.Rechts && t.Breite > 0 && breite > t.Breite * r) {
            text = fm.elidedText(text, Qt::ElideRight, t.Breite * r);
            breite = fm.horizontalAdvance(text);
        }
        // A right-aligned text's X is its right edge, so its measured width is subtracted.
        const double x = t.Rechts ? t.X * r - breite : t.X * r;
        // Y is the top of the text, but drawText expects the baseline, so the font's ascent is
        // added.
        APainter.drawText(QPointF(qRound(x), qRound(t.Y * r) + fm.ascent()), text);
    }
}

void TMalZiel::Seite(const TDruckSeite &ASeite)
{
    // An inactive painter means this is the first page, and the device is created only now, in
    // that page's orientation.
    if (!FPainter.isActive()) {
        QPagedPaintDevice &geraet = Beginne(ASeite.Ausrichtung);
        if (!FPainter.begin(&geraet))
            throw EVuskError(QStringLiteral("Der Druck konnte nicht begonnen werden."));
        FAusrichtung = ASeite.Ausrichtung;
    } else {
        if (ASeite.Ausrichtung != FAusrichtung) {
            Geraet().setPageOrientation(QtAusrichtung(ASeite.Ausrichtung));
            FAusrichtung = ASeite.Ausrichtung;
        }
        if (!Geraet().newPage())
            throw EVuskError(QStringLiteral("Es konnte keine neue Seite begonnen werden."));
    }
    MaleSeite(FPainter, ASeite);
    ++FSeiten;
}

bool TMalZiel::BeendeMalen()
{
    // If no page was ever painted, there is nothing to end, and that counts as success.
    return !FPainter.isActive() || FPainter.end();
}
