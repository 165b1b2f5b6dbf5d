#pragma once

#include "DruckSeite.h"

#include <QString>

#include <vector>

// The band of the page template a label stands in.
enum class TPrintBand { Kopf, Zeilen, Fuss };
enum class TPrintAlignment { Links, Rechts, Mitte };

// A text label of the page template; positions are template units relative to its band.
struct TPrintLabel
{
    QString Name;
    int Tag = 1; // 1: page head, printed on every page; 2: one column of a row
    TPrintBand Band = TPrintBand::Kopf;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 16;
    TPrintAlignment Alignment = TPrintAlignment::Links;
    bool Bold = false;
    bool Grau = false;
    int FontHeight = 13; // in template units, as designed on screen
    QString Caption;

    // A label of the head band (tag 1) or, with ATag 2, a column of the rows.
    static TPrintLabel Neu(const QString &AName, int ATag, int ALeft, int ATop, int AWidth,
                           TPrintAlignment AAlignment = TPrintAlignment::Links);
};

// The page template of every report: margins, a head band with title, subtitle and page number,
// the band of rows and a foot band, scaled to the page. A report adds its headings (tag 1) and row
// labels (tag 2), fills the row labels row by row and hands the finished pages to a TDruckZiel.
class TPrintForm
{
public:
    // AWidth: design width of the template; AKopfHoehe: height of the head band.
    explicit TPrintForm(int AWidth = 937, int AKopfHoehe = 77);
    virtual ~TPrintForm() = default;
    TPrintForm(const TPrintForm &) = delete;
    TPrintForm &operator=(const TPrintForm &) = delete;

    // Height of the template after PreparePage, and of its row band.
    int TemplateHeight() const { return FHeight; }
    int ClientHeight() const;

protected:
    virtual bool FillRow(int ARow);
    virtual TAusrichtung ChooseOrientation() const { return TAusrichtung::Hochformat; }
    // Gives the template the page's proportions: APage is the page in printer units.
    virtual void PreparePage(QSizeF APage);

    // Adds a label at the end of the template's order; the result is its handle.
    int AddLabel(TPrintLabel ALabel);
    TPrintLabel &Label(int AHandle) { return FLabels.at(size_t(AHandle)); }
    void SetText(int AHandle, const QString &AText) { Label(AHandle).Caption = AText; }

    // Starts the first page of the report on the target and prints its head.
    void BeginDoc(TDruckZiel &AZiel);
    // Hands the last page to the target.
    void EndDoc();
    void PrintLabel(const TPrintLabel &ALabel);
    void PrintPageHead(bool ANewPage);
    void PrintRow();
    // How many more rows of the row labels' height fit on the current page from row FLine on.
    int FreieZeilen() const;
    // Starts the next page with its head; the next row is its first.
    void NeueSeite();

    int lCaption;
    int lText;
    int lPage;
    int Label21;

    double FRatio = 1;
    int FLine = 0;

private:
    int bandTop(TPrintBand ABand) const;
    int printAreaRight() const;
    // Room of a left-aligned label up to the next non-empty label of its row.
    int raum(const TPrintLabel &ALabel) const;

    std::vector<TPrintLabel> FLabels;
    int FWidth;
    int FHeight;
    int FKopfHoehe;
    TDruckZiel *FZiel = nullptr;
    TDruckSeite FSeite;
};
