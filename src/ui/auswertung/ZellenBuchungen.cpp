#include "ZellenBuchungen.h"

#include "analysis/AuswertungsKnotenU.h"
#include "core/FormatSettings.h"
#include "model/BuchungU.h"
#include "model/KategorienU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"
#include "ui/widgets/Anzeige.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum Spalte { SpalteDatum, SpalteKonto, SpalteEmpfaenger, SpalteKategorie, SpalteZweck, SpalteBetrag };

QString betrag(Currency wert)
{
    return FormatCurr(QString::fromLatin1(BetragMuster), wert, FormatSettings());
}

// A payment names its category, a transfer its target account.
QString zuordnung(const TBuchung &b)
{
    if (b.Typ() == btUmbuchung)
        return b.ZielKonto() ? QStringLiteral("Umbuchung: %1").arg(b.ZielKonto()->Name()) : QStringLiteral("Umbuchung");
    if (!b.Kategorie())
        return QString();
    if (!b.UnterKategorie())
        return b.Kategorie()->Name();
    return b.Kategorie()->Name() + QStringLiteral(" / ") + b.UnterKategorie()->Name();
}

} // namespace

TZellenBuchungenForm::TZellenBuchungenForm(const QString &ATitel, const TAuswertungsKnoten &AKnoten,
                                           const std::vector<const TBuchung *> &ABuchungen, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TZellenBuchungenForm"));
    setWindowTitle(QStringLiteral("Buchungen der Auswertung"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 420);

    QLabel *titel = seitenTitel(QStringLiteral("lbZelle"), this);
    titel->setText(ATitel);

    lvBuchungen = new QTreeWidget(this);
    lvBuchungen->setObjectName(QStringLiteral("lvZellenBuchungen"));
    lvBuchungen->setAccessibleName(QStringLiteral("Buchungen"));
    lvBuchungen->setRootIsDecorated(false);
    lvBuchungen->setUniformRowHeights(true);
    lvBuchungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvBuchungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QString waehrung = AKnoten.Waehrung ? AKnoten.Waehrung->Kuerzel() : QString();
    lvBuchungen->setHeaderLabels(
        {QStringLiteral("Datum"), QStringLiteral("Konto"), QStringLiteral("Empfänger"), QStringLiteral("Kategorie"),
         QStringLiteral("Verwendungszweck"),
         waehrung.isEmpty() ? QStringLiteral("Betrag") : QStringLiteral("Betrag in %1").arg(waehrung)});
    lvBuchungen->headerItem()->setTextAlignment(SpalteBetrag, Qt::AlignRight | Qt::AlignVCenter);

    Currency summe;
    QList<QTreeWidgetItem *> zeilen;
    zeilen.reserve(qsizetype(ABuchungen.size()));
    for (const TBuchung *b : ABuchungen) {
        const Currency wert = AKnoten.Tabellenbetrag(b->Betrag(), b->Konto());
        summe += wert;
        auto *item = new QTreeWidgetItem({FormatListDate(b->Datum(), FormatSettings()), b->Konto()->Name(),
                                          b->Empfaenger(), zuordnung(*b), b->VZweck().simplified(), betrag(wert)});
        item->setTextAlignment(SpalteBetrag, Qt::AlignRight | Qt::AlignVCenter);
        zeilen << item;
    }
    lvBuchungen->addTopLevelItems(zeilen);
    const int breiten[] = {80, 120, 150, 160, 160, 100};
    for (int i = 0; i <= SpalteBetrag; ++i)
        lvBuchungen->setColumnWidth(i, breiten[i]);

    auto *lSumme = new QLabel(ABuchungen.empty() ? QStringLiteral("Keine Buchungen")
                                                 : QStringLiteral("%1 Buchungen, Summe").arg(ABuchungen.size()),
                              this);
    lSumme->setObjectName(QStringLiteral("lSumme"));
    auto *ctSumme = new QLabel(betrag(summe), this);
    ctSumme->setObjectName(QStringLiteral("ctSumme"));
    QFont fett = ctSumme->font();
    fett.setBold(true);
    ctSumme->setFont(fett);
    lSumme->setBuddy(ctSumme);

    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, this);
    knoepfe->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Schließen"));
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *fuss = new QHBoxLayout;
    fuss->addWidget(lSumme);
    fuss->addWidget(ctSumme);
    fuss->addStretch();
    fuss->addWidget(knoepfe);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titel);
    layout->addWidget(lvBuchungen, 1);
    layout->addLayout(fuss);
}
