/*
 * Lays out the yearly category table on a landscape template 1284 units wide. The columns are
 * category, an indented subcategory, twelve months, the year's sum and the monthly mean. Print
 * sets the caption and subtitle, then prints the income, expense and transfer blocks through
 * druckeBlock. Each block is a bold title row, its rows and a bold sum row. After one blank line
 * the balance row follows. FLine counts rows on the current page and decides both blank lines and
 * block breaks.
 */
#include "VuskPrintAuswertungU.h"

#include "DruckFormat.h"
#include "analysis/AuswertungU.h"
#include "core/FormatSettings.h"

namespace {

constexpr int Breite = 1284;
constexpr int KopfUeberschrift = 56;
constexpr int MonatLinks = 188;
constexpr int MonatBreite = 68;
// 188 + 12 × 68 = 1004, so the sum spans 1004 to 1104 and the mean 1104 to 1199.
constexpr int SummeLinks = MonatLinks + 12 * MonatBreite;
constexpr int SummeBreite = 100;
constexpr int MittelLinks = SummeLinks + SummeBreite;
constexpr int MittelBreite = 95;
constexpr int Einzug = 16;

} // namespace

TPrintAuswertungForm::TPrintAuswertungForm() : TPrintForm(Breite)
{
    const auto spalte = [&](const QString &name, int left, int width, TPrintAlignment ausrichtung,
                            const QString &ueberschrift) {
        // Only columns with a heading get a head label; the subcategory column has none and sits
        // under "Kategorie".
        if (!ueberschrift.isEmpty())
            AddLabel(
                Ueberschrift(QStringLiteral("lHead") + name, left, KopfUeberschrift, width, ausrichtung, ueberschrift));
        return AddLabel(TPrintLabel::Neu(QStringLiteral("l") + name, 2, left, 0, width, ausrichtung));
    };
    // The category runs from 4 to 184 and the subcategory from 20 to 184, so both end 4 units
    // before the first month at 188.
    lKategorie = spalte(QStringLiteral("Kategorie"), 4, MonatLinks - 8, TPrintAlignment::Links,
                        QStringLiteral("Kategorie"));
    lUnterkategorie = spalte(QStringLiteral("Unterkategorie"), 4 + Einzug, MonatLinks - 8 - Einzug,
                             TPrintAlignment::Links, QString());
    for (int i = 0; i < 12; ++i)
        lMonate[size_t(i)] = spalte(QStringLiteral("Monat%1").arg(i + 1), MonatLinks + i * MonatBreite, MonatBreite,
                                    TPrintAlignment::Rechts, MonatsKurzname(i + 1));
    lSumme = spalte(QStringLiteral("Summe"), SummeLinks, SummeBreite, TPrintAlignment::Rechts, QStringLiteral("Summe"));
    lMittel = spalte(QStringLiteral("Mittel"), MittelLinks, MittelBreite, TPrintAlignment::Rechts,
                     QStringLiteral("Ø Monat"));
}

void TPrintAuswertungForm::druckeZeile(const QString &AKategorie, const QString &AUnterkategorie,
                                       const TAuswertungsZeile *AWerte, bool AFett)
{
    SetText(lKategorie, AKategorie);
    SetText(lUnterkategorie, AUnterkategorie);
    for (size_t i = 0; i < lMonate.size(); ++i) {
        // A zero month, or a row without values such as a block title, leaves the month cell
        // empty, but sum and mean are printed whenever values exist.
        const bool leer = !AWerte || AWerte->Monate[i] == Currency();
        SetText(lMonate[i], leer ? QString() : BetragText(AWerte->Monate[i]));
    }
    SetText(lSumme, AWerte ? BetragText(AWerte->Summe) : QString());
    SetText(lMittel, AWerte ? BetragText(AWerte->Mittel) : QString());
    // Labels keep their weight from row to row, so every row label gets this row's weight anew.
    for (int l : lMonate)
        Label(l).Bold = AFett;
    for (int l : {lKategorie, lUnterkategorie, lSumme, lMittel})
        Label(l).Bold = AFett;
    // PrintRow may start a new page first when the row no longer fits, which resets FLine.
    PrintRow();
    ++FLine;
}

void TPrintAuswertungForm::druckeBlock(const QString &ATitel, const std::vector<TAuswertungsZeile> &AZeilen,
                                       const TAuswertungsZeile &ASumme)
{
    // An empty block prints nothing at all, not even its title or sum.
    if (AZeilen.empty())
        return;
    // A blank row before every block but the first of a page.
    if (FLine > 0)
        ++FLine;
    // Title, rows and sum.
    if (FLine > 0 && int(AZeilen.size()) + 2 > FreieZeilen())
        NeueSeite();
    // A block of 5 rows needs 7 free rows; with fewer left it moves to a new page, unless it
    // already starts a page, where a longer block breaks row by row.
    druckeZeile(ATitel, QString(), nullptr, true);
    for (const TAuswertungsZeile &z : AZeilen) {
        // Subcategory rows go into the indented column, all others into the category column.
        if (z.Schluessel.Art == TZeilenArt::Unterkategorie)
            druckeZeile(QString(), z.Unterkategorie, &z, false);
        else
            druckeZeile(z.Kategorie, QString(), &z, false);
    }
    druckeZeile(ASumme.Kategorie, QString(), &ASumme, true);
}

bool TPrintAuswertungForm::Print(const TAuswertungsTabelle &ATabelle, TDruckZiel &AZiel, TDateTime AJetzt)
{
    // An empty table begins nothing, so no page reaches the target.
    if (ATabelle.Leer())
        return false;
    PreparePage(AZiel.SeitenGroesse(ChooseOrientation()));
    SetText(lCaption, QStringLiteral("Auswertung %1: %2").arg(ATabelle.Jahr).arg(ATabelle.Knoten));
    SetText(lText, QStringLiteral("Einnahmen und Ausgaben nach Kategorien - Währung: %1 - Ausdruck vom %2")
                       .arg(ATabelle.Waehrung, FormatDateTime(u"dd.mm.yyyy hh:nn", AJetzt, FormatSettings())));
    BeginDoc(AZiel);
    FLine = 0;
    druckeBlock(QStringLiteral("Einnahmen"), ATabelle.Einnahmen, ATabelle.SummeEinnahmen);
    druckeBlock(QStringLiteral("Ausgaben"), ATabelle.Ausgaben, ATabelle.SummeAusgaben);
    druckeBlock(QStringLiteral("Umbuchungen"), ATabelle.Umbuchungen, ATabelle.SummeUmbuchungen);
    // One blank row separates the balance from the last block.
    ++FLine;
    druckeZeile(ATabelle.Saldo.Kategorie, QString(), &ATabelle.Saldo, true);
    EndDoc();
    return true;
}
