#include "AuswertungsListe.h"

#include "core/FormatSettings.h"

#include <QFontMetrics>
#include <QHeaderView>

namespace {

constexpr int ZeilenRolle = Qt::UserRole;

QString betrag(Currency wert)
{
    return FormatCurr(QString::fromLatin1(BetragMuster), wert, FormatSettings());
}

} // namespace

TAuswertungsListe::TAuswertungsListe(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("lvAuswertung"));
    setAccessibleName(QStringLiteral("Auswertung"));
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(false);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
}

void TAuswertungsListe::zeige(const TAuswertungsTabelle &ATabelle)
{
    FJahr = ATabelle.Jahr;
    FMitVorjahr = ATabelle.MitVorjahr;
    FZeilen.clear();
    clear();

    QStringList spalten{QStringLiteral("Kategorie")};
    for (int monat = 1; monat <= 12; ++monat)
        spalten << MonatsKurzname(monat);
    spalten << QStringLiteral("Summe") << QStringLiteral("Ø Monat");
    if (FMitVorjahr)
        spalten << QStringLiteral("Vorjahr") << QStringLiteral("Differenz");
    setColumnCount(int(spalten.size()));
    setHeaderLabels(spalten);
    for (int i = 1; i < columnCount(); ++i)
        headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);

    block(QStringLiteral("Einnahmen"), ATabelle.Einnahmen, ATabelle.SummeEinnahmen);
    block(QStringLiteral("Ausgaben"), ATabelle.Ausgaben, ATabelle.SummeAusgaben);
    if (!ATabelle.Umbuchungen.empty())
        block(QStringLiteral("Umbuchungen"), ATabelle.Umbuchungen, ATabelle.SummeUmbuchungen);
    zeile(ATabelle.Saldo, nullptr, true);

    // Widths from the font, not from every cell: a household's amounts fit, and showing a node
    // again measures nothing.
    QFont fett = font();
    fett.setBold(true);
    const QFontMetrics masse(fett);
    setColumnWidth(SpalteName, 220);
    for (int i = 1; i < columnCount(); ++i)
        setColumnWidth(i, masse.horizontalAdvance(i < SpalteSumme ? QStringLiteral("-00.000,00")
                                                                  : QStringLiteral("-000.000,00")) + 14);
}

void TAuswertungsListe::block(const QString &ATitel, const std::vector<TAuswertungsZeile> &AZeilen,
                              const TAuswertungsZeile &ASumme)
{
    ueberschrift(ATitel);
    QTreeWidgetItem *kategorie = nullptr;
    for (const TAuswertungsZeile &z : AZeilen) {
        if (z.Schluessel.Art == TZeilenArt::Unterkategorie && kategorie)
            zeile(z, kategorie, false);
        else
            kategorie = zeile(z, nullptr, false);
    }
    zeile(ASumme, nullptr, true);
}

QTreeWidgetItem *TAuswertungsListe::ueberschrift(const QString &AText)
{
    auto *item = new QTreeWidgetItem(this, {AText});
    QFont fett = item->font(SpalteName);
    fett.setBold(true);
    item->setFont(SpalteName, fett);
    item->setFirstColumnSpanned(true);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

QTreeWidgetItem *TAuswertungsListe::zeile(const TAuswertungsZeile &AZeile, QTreeWidgetItem *AParent, bool AFett)
{
    auto *item = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(this);
    const bool unter = AZeile.Schluessel.Art == TZeilenArt::Unterkategorie;
    item->setText(SpalteName, unter ? AZeile.Unterkategorie : AZeile.Kategorie);
    // Months without bookings stay empty, as on paper, so that the used ones stand out.
    for (int monat = 0; monat < 12; ++monat) {
        const Currency wert = AZeile.Monate[size_t(monat)];
        item->setText(SpalteJanuar + monat, wert == Currency() ? QString() : betrag(wert));
    }
    item->setText(SpalteSumme, betrag(AZeile.Summe));
    item->setText(SpalteMittel, betrag(AZeile.Mittel));
    if (FMitVorjahr) {
        item->setText(SpalteVorjahr, betrag(AZeile.Vorjahr));
        item->setText(SpalteDifferenz, betrag(AZeile.Differenz));
    }
    for (int i = 1; i < columnCount(); ++i)
        item->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    if (AFett) {
        QFont fett = item->font(SpalteName);
        fett.setBold(true);
        for (int i = 0; i < columnCount(); ++i)
            item->setFont(i, fett);
    }
    item->setData(SpalteName, ZeilenRolle, int(FZeilen.size()));
    FZeilen.push_back(AZeile.Schluessel);
    return item;
}

std::optional<TAuswertungsZelle> TAuswertungsListe::zelle(const QTreeWidgetItem *AItem, int ASpalte) const
{
    if (!AItem)
        return std::nullopt;
    const QVariant index = AItem->data(SpalteName, ZeilenRolle);
    if (!index.isValid())
        return std::nullopt;
    TAuswertungsZelle z{FZeilen.at(size_t(index.toInt())), FJahr, 0};
    if (ASpalte >= SpalteJanuar && ASpalte < SpalteSumme)
        z.Monat = ASpalte - SpalteJanuar + 1;
    else if (ASpalte == SpalteVorjahr && FMitVorjahr)
        z.Jahr = FJahr - 1;
    else if (ASpalte != SpalteSumme && ASpalte != SpalteName)
        return std::nullopt;
    // Last year's sums of the blocks count the categories that sit in them this year.
    const bool block = z.Zeile.Art == TZeilenArt::SummeEinnahmen || z.Zeile.Art == TZeilenArt::SummeAusgaben;
    if (block && z.Jahr != FJahr)
        return std::nullopt;
    return z;
}
