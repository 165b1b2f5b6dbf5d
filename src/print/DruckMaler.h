#pragma once

#include "DruckSeite.h"

#include <QPageLayout>
#include <QPainter>

class QPagedPaintDevice;

QPageLayout::Orientation QtAusrichtung(TAusrichtung AAusrichtung);

// Draws one laid-out page with the painter: "Arial" asked for with a sans-serif hint, so that a
// metric twin stands in where Arial is missing.
void MaleSeite(QPainter &APainter, const TDruckSeite &ASeite);

// A target that paints the pages on a paged device, one after the other into one document.
class TMalZiel : public TDruckZiel
{
public:
    void Seite(const TDruckSeite &ASeite) override;
    // Pages put on paper so far.
    int Seiten() const { return FSeiten; }

protected:
    // The device, set up for a document that starts in this orientation.
    virtual QPagedPaintDevice &Beginne(TAusrichtung AAusrichtung) = 0;
    virtual QPagedPaintDevice &Geraet() = 0;
    // Ends the painting; false when the device reported a failure.
    bool BeendeMalen();

    QPainter FPainter;

private:
    TAusrichtung FAusrichtung = TAusrichtung::Hochformat;
    int FSeiten = 0;
};
