#include "UebersichtSeite.h"

#include "KontoBaumSymbole.h"
#include "core/FormatSettings.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum Spalte { SpalteName, SpalteWaehrung, SpalteBestand, SpalteStandard };

QString betrag(Currency wert)
{
    return FormatCurr(QString::fromLatin1(BetragMuster), wert, FormatSettings());
}

} // namespace

TUebersichtSeite::TUebersichtSeite(QWidget *parent) : QWidget(parent)
{
    lbUebersicht = new QLabel(this);
    lbUebersicht->setObjectName(QStringLiteral("lbUebersicht"));
    QFont titelSchrift = lbUebersicht->font();
    titelSchrift.setBold(true);
    titelSchrift.setPointSize(16);
    lbUebersicht->setFont(titelSchrift);
    lbUebersicht->setTextFormat(Qt::PlainText);

    lvUebersicht = new QTreeWidget(this);
    lvUebersicht->setObjectName(QStringLiteral("lvUebersicht"));
    lvUebersicht->setAccessibleName(QStringLiteral("Übersicht"));
    lvUebersicht->setRootIsDecorated(false);
    lvUebersicht->setUniformRowHeights(true);
    lvUebersicht->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvUebersicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvUebersicht->header()->setSectionsClickable(false);
    lvUebersicht->header()->setStretchLastSection(false);
    lvUebersicht->setHeaderLabels({QStringLiteral("Konto~ / Ordnername"), QStringLiteral("Währung"),
                                   QStringLiteral("Bestand"), QStringLiteral("Bestand in EUR")});
    const int breiten[] = {200, 60, 150, 150};
    const Qt::Alignment ausrichtung[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignRight};
    for (int i = 0; i < 4; ++i) {
        lvUebersicht->setColumnWidth(i, breiten[i]);
        lvUebersicht->headerItem()->setTextAlignment(i, ausrichtung[i] | Qt::AlignVCenter);
    }
    connect(lvUebersicht, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { lvUebersichtDblClick(item); });

    auto *lGesamtBestand = new QLabel(QStringLiteral("Gesamtbestand"), this);
    lGesamtBestand->setObjectName(QStringLiteral("lGesamtBestand"));
    ctGesamtBestand = new QLabel(betrag(Currency()), this);
    ctGesamtBestand->setObjectName(QStringLiteral("ctGesamtBestand"));
    ctGesamtBestand->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ctGesamtBestand->setMinimumWidth(150);
    QFont summenSchrift = ctGesamtBestand->font();
    summenSchrift.setBold(true);
    ctGesamtBestand->setFont(summenSchrift);
    lGesamtBestand->setBuddy(ctGesamtBestand);

    auto *summe = new QHBoxLayout;
    summe->addStretch();
    summe->addWidget(lGesamtBestand);
    summe->addWidget(ctGesamtBestand);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbUebersicht);
    layout->addWidget(lvUebersicht, 1);
    layout->addLayout(summe);
}

void TUebersichtSeite::SetTitel(const QString &titel)
{
    lbUebersicht->setText(titel);
}

void TUebersichtSeite::UebersichtAktualisieren(const TKontoBaumList &AOrdner)
{
    lvUebersicht->setUpdatesEnabled(false);
    lvUebersicht->clear();
    Currency gesamt;
    QList<QTreeWidgetItem *> zeilen;
    zeilen.reserve(AOrdner.Count());
    for (const TKontoBaumItem *item : AOrdner.ItemList()) {
        auto *zeile = new QTreeWidgetItem;
        zeile->setText(SpalteName, item->Name());
        if (item->Id() == TKontoBaumItem::FolderId) {
            const Currency bestand = static_cast<const TKontoBaumList *>(item)->Bestand();
            zeile->setText(SpalteStandard, betrag(bestand));
            zeile->setIcon(SpalteName, FSymbole.ordner);
            gesamt += bestand;
        } else if (TKonto *konto = static_cast<const TKontoBaumKonto *>(item)->Konto()) {
            const TWaehrung *waehrung = konto->Waehrung();
            const Currency bestand = konto->Bestand();
            zeile->setText(SpalteName, konto->Name());
            zeile->setText(SpalteWaehrung, waehrung ? waehrung->Kuerzel() : QString());
            if (!waehrung || waehrung->Standard()) {
                zeile->setText(SpalteStandard, betrag(bestand));
                gesamt += bestand;
            } else {
                const Currency umgerechnet = bestand.divRound(waehrung->Faktor());
                zeile->setText(SpalteBestand, betrag(bestand));
                zeile->setText(SpalteStandard, betrag(umgerechnet));
                gesamt += umgerechnet;
            }
            zeile->setData(SpalteName, Qt::UserRole, QVariant::fromValue(static_cast<void *>(konto)));
            zeile->setIcon(SpalteName, FSymbole.konto);
        }
        zeile->setTextAlignment(SpalteWaehrung, Qt::AlignHCenter | Qt::AlignVCenter);
        zeile->setTextAlignment(SpalteBestand, Qt::AlignRight | Qt::AlignVCenter);
        zeile->setTextAlignment(SpalteStandard, Qt::AlignRight | Qt::AlignVCenter);
        zeilen.append(zeile);
    }
    lvUebersicht->addTopLevelItems(zeilen);
    // No row is marked until the user picks one.
    lvUebersicht->setCurrentItem(nullptr);
    ctGesamtBestand->setText(betrag(gesamt));
    lvUebersicht->setUpdatesEnabled(true);
}

void TUebersichtSeite::WaehrungenChanged(const TWaehrungen &AWaehrungen)
{
    if (const TWaehrung *standard = AWaehrungen.Standard())
        lvUebersicht->headerItem()->setText(SpalteStandard, QStringLiteral("Bestand in %1").arg(standard->Kuerzel()));
}

void TUebersichtSeite::lvUebersichtDblClick(QTreeWidgetItem *item)
{
    if (auto *konto = static_cast<TKonto *>(item->data(SpalteName, Qt::UserRole).value<void *>()))
        Q_EMIT kontoGewaehlt(konto);
}
