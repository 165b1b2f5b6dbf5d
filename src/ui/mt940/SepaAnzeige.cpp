/*
 * Shows the SEPA fields of one statement item in a group box titled "SEPA", as a fixed-height,
 * two-column tree that cannot be selected. zeige clears the tree, then walks a fixed table of
 * keyword and field pairs in order. It adds one row for each field that is not empty, so rows keep
 * the table's order and empty fields leave no gap.
 */
#include "SepaAnzeige.h"

#include "exchange/SepaFelderU.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

TSepaAnzeige::TSepaAnzeige(QWidget *parent) : QGroupBox(QStringLiteral("SEPA"), parent)
{
    setObjectName(QStringLiteral("gbSepa"));
    lvSepa = new QTreeWidget;
    lvSepa->setObjectName(QStringLiteral("lvSepa"));
    lvSepa->setAccessibleName(QStringLiteral("SEPA"));
    lvSepa->setColumnCount(2);
    lvSepa->setHeaderHidden(true);
    lvSepa->setRootIsDecorated(false);
    lvSepa->setSelectionMode(QAbstractItemView::NoSelection);
    lvSepa->setFocusPolicy(Qt::TabFocus);
    // The keyword column sizes itself to the widest keyword, and the value column takes the rest
    // of the width.
    lvSepa->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lvSepa->header()->setStretchLastSection(true);
    // Room for the seven fields a direct debit brings.
    lvSepa->setFixedHeight(lvSepa->fontMetrics().height() * 7 + 2 * lvSepa->frameWidth() + 4);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(lvSepa);
}

void TSepaAnzeige::zeige(const TSepaFelder &AFelder)
{
    // Clearing first means that a call with an all-empty field set leaves the box empty; the
    // window uses this when no item is shown.
    lvSepa->clear();
    const std::pair<const char *, const QString *> felder[] = {
        {"EREF", &AFelder.EndToEndReferenz},
        {"KREF", &AFelder.Kundenreferenz},
        {"MREF", &AFelder.Mandatsreferenz},
        {"CRED", &AFelder.GlaeubigerId},
        {"DEBT", &AFelder.SchuldnerId},
        {"SVWZ", &AFelder.Verwendungszweck},
        {"ABWA", &AFelder.AbweichenderAuftraggeber},
        {"ABWE", &AFelder.AbweichenderEmpfaenger},
        {"IBAN", &AFelder.IBAN},
        {"BIC", &AFelder.BIC},
        {"Name", &AFelder.Name},
        {"Rückgabe", &AFelder.Rueckgabegrund},
    };
    for (const auto &[name, wert] : felder) {
        // Only fields the bank filled get a row, so the box's height is set for the usual case,
        // not for all twelve keys.
        if (wert->isEmpty())
            continue;
        // Long purposes are cut at the box's edge; the tip shows them whole.
        auto *zeile = new QTreeWidgetItem(lvSepa, {QString::fromUtf8(name), *wert});
        zeile->setToolTip(1, *wert);
    }
}
