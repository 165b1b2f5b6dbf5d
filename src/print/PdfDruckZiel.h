#pragma once

#include "DruckMaler.h"

#include <QPageSize>
#include <QSaveFile>

#include <memory>

class QPdfWriter;

// Pages into a PDF file. The file appears only when the document was finished: until then it is
// written beside the target under another name, and a failed or cancelled print removes it.
class TPdfDruckZiel : public TMalZiel
{
public:
    explicit TPdfDruckZiel(const QString &ADatei, const QPageSize &AFormat = QPageSize(QPageSize::A4));
    ~TPdfDruckZiel() override;

    QSizeF SeitenGroesse(TAusrichtung AAusrichtung) const override;
    void Abschliessen() override;
    void Abbrechen() override;

protected:
    QPagedPaintDevice &Beginne(TAusrichtung AAusrichtung) override;
    QPagedPaintDevice &Geraet() override;

private:
    QPageLayout layout(TAusrichtung AAusrichtung) const;
    [[noreturn]] void nichtGeschrieben() const;

    QString FDatei;
    QPageSize FFormat;
    QSaveFile FAusgabe;
    std::unique_ptr<QPdfWriter> FWriter;
};
