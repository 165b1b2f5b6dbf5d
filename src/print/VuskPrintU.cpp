/*
 * Runs the page template for all reports. Labels lie in three bands, head, rows and foot, measured
 * in template units. TPrintForm turns them page by page into TDruckSeite objects and hands those
 * to a TDruckZiel. PreparePage fixes the height and scale from the target's page size. BeginDoc
 * starts page 1, PrintRow places the row labels at line FLine and starts a new page when they no
 * longer fit, and EndDoc hands over the last page. Head labels (Tag 1) repeat on every page, while
 * row labels (Tag 2) are printed once per row.
 */
#include "VuskPrintU.h"

#include <QtGlobal>

namespace {

constexpr int MarginTop = 40;
constexpr int MarginLeft = 40;
constexpr int MarginRight = 41;
constexpr int MarginBottom = 10;
constexpr int FussHoehe = 26;
constexpr int LinienHoehe = 2;
constexpr int RowGap = 2;
constexpr int RowTop = 4;
constexpr int PageWidth = 100;
constexpr int PageRightGap = 10;
constexpr int TextAbstand = 4;

// Fonts are designed in screen pixels at 96 dpi and printed two points smaller.
int gedrucktePunkte(int AFontHeight)
{
    // A FontHeight of 19 gives 19 × 72 / 96 = 14.25, rounded to 14, minus 2 = 12 points.
    return qRound(AFontHeight * 72.0 / 96.0) - 2;
}

} // namespace

TPrintLabel TPrintLabel::Neu(const QString &AName, int ATag, int ALeft, int ATop, int AWidth,
                             TPrintAlignment AAlignment)
{
    TPrintLabel label;
    label.Name = AName;
    label.Tag = ATag;
    // Tag 2 means the row band and any other tag the head band; a foot label must be set by hand.
    label.Band = ATag == 2 ? TPrintBand::Zeilen : TPrintBand::Kopf;
    label.Left = ALeft;
    label.Top = ATop;
    label.Width = AWidth;
    label.Alignment = AAlignment;
    return label;
}

// FHeight starts equal to the width, and PreparePage replaces it from the page's proportions.
TPrintForm::TPrintForm(int AWidth, int AKopfHoehe) : FWidth(AWidth), FHeight(AWidth), FKopfHoehe(AKopfHoehe)
{
    TPrintLabel caption = TPrintLabel::Neu(QStringLiteral("lCaption"), 1, 4, 4, 600);
    caption.Height = 23;
    caption.Bold = true;
    caption.FontHeight = 19;
    lCaption = AddLabel(caption);
    lText = AddLabel(TPrintLabel::Neu(QStringLiteral("lText"), 1, 4, 28, 600));
    // On a 937 template the head is 937 - 40 - 41 = 856 wide, so the page number spans 746 to 846.
    const int kopfBreite = AWidth - MarginLeft - MarginRight;
    lPage = AddLabel(TPrintLabel::Neu(QStringLiteral("lPage"), 1, kopfBreite - PageRightGap - PageWidth, 4, PageWidth,
                                      TPrintAlignment::Rechts));
    TPrintLabel fuss = TPrintLabel::Neu(QStringLiteral("Label21"), 1, 4, 6, 600);
    fuss.Band = TPrintBand::Fuss;
    fuss.Grau = true;
    fuss.Caption = QStringLiteral("gedruckt mit Vusk \u00b7 Quendrix");
    Label21 = AddLabel(fuss);
}

bool TPrintForm::FillRow(int)
{
    return false;
}

void TPrintForm::PreparePage(QSizeF APage)
{
    // A page of 9921 × 14031 with width 937 gives height round(1325.17) = 1325 and ratio 14031 /
    // 1325 ≈ 10.59, which is close to the horizontal 9921 / 937.
    FHeight = qRound(APage.height() / APage.width() * FWidth);
    FRatio = APage.height() / FHeight;
}

int TPrintForm::AddLabel(TPrintLabel ALabel)
{
    FLabels.push_back(std::move(ALabel));
    return int(FLabels.size()) - 1;
}

int TPrintForm::ClientHeight() const
{
    // For a 1325 high template with a 93 head band, the rows get 1325 - 40 - 93 - 26 - 10 = 1156
    // units.
    return FHeight - MarginTop - FKopfHoehe - FussHoehe - MarginBottom;
}

int TPrintForm::bandTop(TPrintBand ABand) const
{
    switch (ABand) {
    case TPrintBand::Kopf: return MarginTop;
    case TPrintBand::Zeilen: return MarginTop + FKopfHoehe;
    case TPrintBand::Fuss: return FHeight - MarginBottom - FussHoehe;
    }
    return 0;
}

int TPrintForm::printAreaRight() const
{
    return FWidth - MarginRight;
}

int TPrintForm::raum(const TPrintLabel &ALabel) const
{
    // The room ends at the print area's right edge, or earlier at the next label of the same band
    // and row that has a caption and is not centred.
    int ende = printAreaRight() - MarginLeft;
    for (const TPrintLabel &l : FLabels) {
        // Row labels share their row whatever tops they still carry from the row before.
        const bool zeile = l.Tag == ALabel.Tag && (l.Tag == 2 || l.Top == ALabel.Top);
        if (zeile && l.Band == ALabel.Band && l.Left > ALabel.Left && !l.Caption.isEmpty()
            && l.Alignment != TPrintAlignment::Mitte)
            ende = qMin(ende, l.Left);
    }
    // With an empty "Ausgang" at 536, the purpose text at 308 reaches the "Eingang" at 640 and
    // gets 640 - 308 - 4 = 328 units.
    return ende - ALabel.Left - TextAbstand;
}

void TPrintForm::BeginDoc(TDruckZiel &AZiel)
{
    FZiel = &AZiel;
    FSeite = TDruckSeite();
    // Number 0 lets PrintPageHead count the first page as 1.
    FSeite.Nummer = 0;
    PrintPageHead(false);
}

void TPrintForm::EndDoc()
{
    // Without a BeginDoc there is no page to hand over.
    if (FZiel)
        FZiel->Seite(FSeite);
    FZiel = nullptr;
}

void TPrintForm::PrintLabel(const TPrintLabel &ALabel)
{
    // Centred labels are never printed.
    if (ALabel.Alignment == TPrintAlignment::Mitte)
        return;
    TDruckText text;
    const bool rechts = ALabel.Alignment == TPrintAlignment::Rechts;
    // A right-aligned text is anchored at its right edge, Left plus Width.
    text.X = MarginLeft + ALabel.Left + (rechts ? ALabel.Width : 0);
    text.Y = bandTop(ALabel.Band) + ALabel.Top;
    text.Breite = rechts ? 0 : raum(ALabel);
    text.Rechts = rechts;
    text.Fett = ALabel.Bold;
    text.Grau = ALabel.Grau;
    text.Punkte = gedrucktePunkte(ALabel.FontHeight);
    text.Text = ALabel.Caption;
    FSeite.Texte.push_back(std::move(text));
}

void TPrintForm::PrintPageHead(bool ANewPage)
{
    // The finished page is handed over before the next one is built.
    if (ANewPage)
        FZiel->Seite(FSeite);
    const int nummer = FSeite.Nummer + 1;
    FSeite = TDruckSeite();
    FSeite.Ausrichtung = ChooseOrientation();
    FSeite.VorlageBreite = FWidth;
    FSeite.VorlageHoehe = FHeight;
    FSeite.Ratio = FRatio;
    FSeite.Nummer = nummer;
    // A rule 2 units high lies directly above the row band, across the print area.
    FSeite.Linien.push_back(
        {MarginLeft, bandTop(TPrintBand::Zeilen) - LinienHoehe, printAreaRight() - MarginLeft, LinienHoehe});
    // The page number is set before the head labels are printed, so it shows on this page.
    SetText(lPage, QStringLiteral("Seite %1").arg(nummer));
    for (const TPrintLabel &l : FLabels) {
        if (l.Tag == 1)
            PrintLabel(l);
    }
}

void TPrintForm::PrintRow()
{
    for (TPrintLabel &l : FLabels) {
        if (l.Tag != 2)
            continue;
        const int top = (l.Height + RowGap) * FLine + RowTop;
        // A row that would cross the bottom of the row band starts a new page and is placed at the
        // top of it.
        if (ClientHeight() < top + l.Height) {
            FLine = 0;
            l.Top = RowTop;
            PrintPageHead(true);
        } else {
            l.Top = top;
        }
        PrintLabel(l);
    }
}

int TPrintForm::FreieZeilen() const
{
    for (const TPrintLabel &l : FLabels) {
        if (l.Tag == 2)
            return (ClientHeight() - RowTop - l.Height) / (l.Height + RowGap) + 1 - FLine;
    }
    return 0;
}

void TPrintForm::NeueSeite()
{
    // The current page goes to the target even when FLine is only partly used, and the next page
    // starts with row 0.
    FLine = 0;
    PrintPageHead(true);
}
