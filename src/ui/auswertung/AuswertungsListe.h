#pragma once

#include "AuswertungsZelle.h"

#include <QTreeWidget>

#include <optional>

// The yearly table as a list: the income block, the expense block and the transfers out of the
// node, each under its caption and closed by its sum, and the balance last. A category's
// subcategories fold out under its row. Columns: the months, "Summe", "Ø Monat" and, when the
// table compares, "Vorjahr" and "Differenz".
class TAuswertungsListe : public QTreeWidget
{
    Q_OBJECT

public:
    enum Spalte { SpalteName = 0, SpalteJanuar = 1, SpalteSumme = 13, SpalteMittel, SpalteVorjahr, SpalteDifferenz };

    explicit TAuswertungsListe(QWidget *parent = nullptr);

    void zeige(const TAuswertungsTabelle &ATabelle);
    // The bookings a cell stands for; none for captions, the monthly mean and the difference.
    std::optional<TAuswertungsZelle> zelle(const QTreeWidgetItem *AItem, int ASpalte) const;

private:
    QTreeWidgetItem *ueberschrift(const QString &AText);
    QTreeWidgetItem *zeile(const TAuswertungsZeile &AZeile, QTreeWidgetItem *AParent, bool AFett);
    void block(const QString &ATitel, const std::vector<TAuswertungsZeile> &AZeilen, const TAuswertungsZeile &ASumme);

    std::vector<TZeilenSchluessel> FZeilen; // an item's data names its row here
    int FJahr = 0;
    bool FMitVorjahr = false;
};
