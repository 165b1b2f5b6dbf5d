/*
 * Writes pages into a PDF through a QSaveFile. The file is opened and the QPdfWriter is created
 * only when the first page arrives, in Beginne. Abschliessen ends the painting and commits the
 * file. Abbrechen, which the destructor also calls, discards whatever was written.
 */
#include "PdfDruckZiel.h"

#include "core/VuskError.h"

#include <QPdfWriter>

namespace {

// Fine enough for the smallest print, coarse enough for compact page streams.
constexpr int Aufloesung = 1200;

} // namespace

TPdfDruckZiel::TPdfDruckZiel(const QString &ADatei, const QPageSize &AFormat)
    : FDatei(ADatei), FFormat(AFormat), FAusgabe(ADatei)
{
}

TPdfDruckZiel::~TPdfDruckZiel()
{
    // After a successful Abschliessen the committed file is closed, so this drops only an
    // unfinished document.
    Abbrechen();
}

QPageLayout TPdfDruckZiel::layout(TAusrichtung AAusrichtung) const
{
    // The page template brings its own margins.
    return QPageLayout(FFormat, QtAusrichtung(AAusrichtung), QMarginsF());
}

QSizeF TPdfDruckZiel::SeitenGroesse(TAusrichtung AAusrichtung) const
{
    // The page size is the full page at 1200 dots per inch, with no margins.
    return layout(AAusrichtung).paintRectPixels(Aufloesung).size();
}

void TPdfDruckZiel::nichtGeschrieben() const
{
    throw EVuskError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(FDatei));
}

QPagedPaintDevice &TPdfDruckZiel::Beginne(TAusrichtung AAusrichtung)
{
    if (!FAusgabe.open(QIODevice::WriteOnly))
        nichtGeschrieben();
    FWriter = std::make_unique<QPdfWriter>(&FAusgabe);
    FWriter->setResolution(Aufloesung);
    FWriter->setCreator(QStringLiteral("Vusk"));
    FWriter->setPageLayout(layout(AAusrichtung));
    return *FWriter;
}

QPagedPaintDevice &TPdfDruckZiel::Geraet()
{
    return *FWriter;
}

void TPdfDruckZiel::Abschliessen()
{
    // A closed file means no page was ever begun, so there is nothing to finish or write.
    if (!FAusgabe.isOpen())
        return;
    const bool gemalt = BeendeMalen();
    FWriter.reset();
    // A painter failure or a failed commit both end in the same error that names the file.
    if (!gemalt || !FAusgabe.commit())
        nichtGeschrieben();
}

void TPdfDruckZiel::Abbrechen()
{
    // The painting result is ignored here because the document is dropped anyway.
    BeendeMalen();
    FWriter.reset();
    if (FAusgabe.isOpen()) {
        // Committing a cancelled file removes what was written.
        FAusgabe.cancelWriting();
        FAusgabe.commit();
    }
}
