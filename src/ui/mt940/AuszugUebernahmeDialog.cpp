#include "AuszugUebernahmeDialog.h"

#include "AuszugZeilenModell.h"
#include "core/Collation.h"
#include "core/Currency.h"
#include "core/DateTime.h"
#include "core/FormatSettings.h"
#include "datafile/WeltU.h"
#include "exchange/ImportSwiftMT940BookingU.h"
#include "model/KategorienU.h"
#include "model/KontoU.h"
#include "ui/basis/Befehl.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/widgets/DialogHelfer.h"
#include "ui/widgets/NamenListe.h"

#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Payee and categories are typed with completion from the world's lists, the counter account
// is chosen from the other money accounts.
class TZeilenEditor : public QStyledItemDelegate
{
public:
    TZeilenEditor(TWelt &AWelt, const TKonto &AKonto, QAbstractItemModel *AEmpfaenger, QAbstractItemModel *AKategorien,
                  QObject *parent)
        : QStyledItemDelegate(parent), m_welt(AWelt), m_konto(AKonto), m_empfaenger(AEmpfaenger),
          m_kategorien(AKategorien)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        switch (index.column()) {
        case TAuszugZeilenModell::Empfaenger: return mitVervollstaendigung(parent, m_empfaenger);
        case TAuszugZeilenModell::Kategorie: return mitVervollstaendigung(parent, m_kategorien);
        case TAuszugZeilenModell::Unterkategorie: {
            QLineEdit *ed = mitVervollstaendigung(parent, nullptr);
            ed->completer()->setModel(new QStringListModel(unterkategorien(index), ed->completer()));
            return ed;
        }
        case TAuszugZeilenModell::Gegenkonto: {
            auto *cb = new QComboBox(parent);
            cb->setObjectName(QStringLiteral("cbGegenkonto"));
            cb->addItem(QString());
            QStringList namen;
            for (const TKonto *k : m_welt.Kontos()) {
                if (k != &m_konto && k->Typ() == ktKonto)
                    namen << k->Name();
            }
            std::sort(namen.begin(), namen.end(),
                      [](const QString &a, const QString &b) { return CompareStr(a, b) < 0; });
            cb->addItems(namen);
            return cb;
        }
        default: break;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *cb = qobject_cast<QComboBox *>(editor))
            cb->setCurrentIndex(std::max(0, cb->findText(index.data(Qt::EditRole).toString())));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *cb = qobject_cast<QComboBox *>(editor))
            model->setData(index, cb->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    static QLineEdit *mitVervollstaendigung(QWidget *parent, QAbstractItemModel *AQuelle)
    {
        auto *ed = new QLineEdit(parent);
        ed->setObjectName(QStringLiteral("edZeile"));
        auto *c = new QCompleter(ed);
        if (AQuelle)
            c->setModel(AQuelle);
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setFilterMode(Qt::MatchStartsWith);
        ed->setCompleter(c);
        return ed;
    }

    QStringList unterkategorien(const QModelIndex &index) const
    {
        QStringList namen;
        const QString kategorie = index.siblingAtColumn(TAuszugZeilenModell::Kategorie).data().toString();
        if (TKategorie *k = m_welt.Kategorien().Find(kategorie); k && k->HasUnterKategorien()) {
            for (int i = 0; i < k->UnterKategorien().Count(); ++i)
                namen << k->UnterKategorien().Items(i)->Name();
        }
        return namen;
    }

    TWelt &m_welt;
    const TKonto &m_konto;
    QAbstractItemModel *m_empfaenger;
    QAbstractItemModel *m_kategorien;
};

QPushButton *knopf(const char *AName, const QString &AText)
{
    auto *bt = new QPushButton(AText);
    bt->setObjectName(QLatin1String(AName));
    bt->setAutoDefault(false);
    return bt;
}

} // namespace

TAuszugUebernahmeDialog::TAuszugUebernahmeDialog(TWelt &AWelt, TKonto &AKonto, const TSwiftMT940File &AAuszug,
                                                 QWidget *parent)
    : QDialog(parent), FWelt(AWelt), FUebernahme(AWelt, AKonto, AAuszug, AWelt.Zuordnungsregeln()),
      FModell(new TAuszugZeilenModell(FUebernahme, AWelt, this)), FEmpfaenger(TNamenListe::Empfaenger(AWelt)),
      FKategorien(TNamenListe::Kategorien(AWelt))
{
    setObjectName(QStringLiteral("AuszugUebernahmeDialog"));
    setWindowTitle(QStringLiteral("Auszug übernehmen in \"%1\"").arg(AKonto.Name()));

    auto *lHinweis = new QLabel(QStringLiteral("Angehakte Zeilen werden mit \"Buchen\" in einem Schritt gebucht. "
                                               "Empfänger, Kategorie, Unterkategorie und Gegenkonto lassen sich in "
                                               "der Zeile ändern."));
    lHinweis->setObjectName(QStringLiteral("lHinweis"));
    lHinweis->setWordWrap(true);

    tvZeilen = new QTableView;
    tvZeilen->setObjectName(QStringLiteral("tvZeilen"));
    tvZeilen->setAccessibleName(QStringLiteral("Zeilen des Kontoauszugs"));
    tvZeilen->setModel(FModell);
    tvZeilen->setItemDelegate(new TZeilenEditor(AWelt, AKonto, FEmpfaenger.get(), FKategorien.get(), tvZeilen));
    tvZeilen->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvZeilen->setSelectionMode(QAbstractItemView::SingleSelection);
    tvZeilen->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
    tvZeilen->setWordWrap(false);
    tvZeilen->setTabKeyNavigation(false);
    tvZeilen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tvZeilen->verticalHeader()->setDefaultSectionSize(tvZeilen->fontMetrics().height() + 10);
    QHeaderView *kopf = tvZeilen->horizontalHeader();
    kopf->setStretchLastSection(false);
    tvZeilen->resizeColumnsToContents();
    // Names and purposes get room, the rest keeps what its contents need.
    const int zeichen = tvZeilen->fontMetrics().averageCharWidth();
    for (const auto &[spalte, breite] :
         {std::pair{TAuszugZeilenModell::Empfaenger, 26}, std::pair{TAuszugZeilenModell::Kategorie, 16},
          std::pair{TAuszugZeilenModell::Unterkategorie, 18}, std::pair{TAuszugZeilenModell::Gegenkonto, 12}})
        tvZeilen->setColumnWidth(spalte, std::max(tvZeilen->columnWidth(spalte), breite * zeichen));
    // Room for every state a row can reach while the dialog is open.
    int zustand = 0;
    for (const TZeilenZustand z : {TZeilenZustand::Neu, TZeilenZustand::BereitsGebucht,
                                   TZeilenZustand::BereitsImportiert, TZeilenZustand::Vorgemerkt})
        zustand = std::max(zustand, tvZeilen->fontMetrics().horizontalAdvance(ZustandText(z)));
    tvZeilen->setColumnWidth(TAuszugZeilenModell::Zustand,
                             std::max(tvZeilen->columnWidth(TAuszugZeilenModell::Zustand), zustand + 2 * zeichen));
    kopf->setSectionResizeMode(TAuszugZeilenModell::Verwendungszweck, QHeaderView::Stretch);
    if (FModell->rowCount() > 0)
        tvZeilen->selectRow(0);

    lErgebnis = new QLabel;
    lErgebnis->setObjectName(QStringLiteral("lErgebnis"));
    lErgebnis->setWordWrap(true);
    lErgebnis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The count and the balance check: two lines that never push the table.
    lErgebnis->setMinimumHeight(2 * lErgebnis->fontMetrics().lineSpacing());
    lErgebnis->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    btBuchen = knopf("btBuchen", QStringLiteral("&Buchen"));
    btRegel = knopf("btRegel", QStringLiteral("&Regel aus dieser Zeile..."));
    QPushButton *btBestand = knopf("btBestand", QStringLiteral("Bestand &prüfen"));
    auto *knoepfe = new QDialogButtonBox;
    knoepfe->setObjectName(QStringLiteral("Knoepfe"));
    knoepfe->addButton(btBuchen, QDialogButtonBox::ActionRole);
    knoepfe->addButton(btRegel, QDialogButtonBox::ActionRole);
    knoepfe->addButton(btBestand, QDialogButtonBox::ActionRole);
    QPushButton *btSchliessen = addDialogButton(knoepfe, QStringLiteral("&Schließen"), QStringLiteral("btSchliessen"),
                                                QDialogButtonBox::RejectRole);
    btSchliessen->setAutoDefault(false);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btBuchen, &QPushButton::clicked, this, [this] { runBefehl(this, [this] { Buchen(); }); });
    connect(btRegel, &QPushButton::clicked, this, [this] { runBefehl(this, [this] { RegelAusZeile(); }); });
    connect(btBestand, &QPushButton::clicked, this, &TAuszugUebernahmeDialog::BestandPruefen);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lHinweis);
    layout->addWidget(tvZeilen, 1);
    layout->addWidget(lErgebnis);
    layout->addWidget(knoepfe);

    int breite = tvZeilen->verticalHeader()->width() + 2 * tvZeilen->frameWidth() + 40 * zeichen;
    for (int s = 0; s < TAuszugZeilenModell::Verwendungszweck; ++s)
        breite += tvZeilen->columnWidth(s);
    for (int s = TAuszugZeilenModell::Herkunft; s < TAuszugZeilenModell::SpaltenAnzahl; ++s)
        breite += tvZeilen->columnWidth(s);
    setMinimumSize(640, 360);
    resize(std::min(breite + 40, 1400), 520);
}

TAuszugUebernahmeDialog::~TAuszugUebernahmeDialog() = default;

void TAuszugUebernahmeDialog::zeigeErgebnis(const QString &AText, bool AFehler)
{
    lErgebnis->setText(AText);
    lErgebnis->setStyleSheet(AFehler ? QStringLiteral("color: #b00000;") : QString());
}

bool TAuszugUebernahmeDialog::Buchen()
{
    TKonto &konto = FUebernahme.Konto();
    if (const QString grund = AuszugFremdeWaehrung(FUebernahme.Auszug(), konto); !grund.isEmpty()) {
        zeigeErgebnis(grund, true);
        return false;
    }
    if (const QString grund = AuszugFremdesKonto(FUebernahme.Auszug(), konto, FWelt); !grund.isEmpty()) {
        if (MessageBox::question(this, grund + QStringLiteral("\rSoll er trotzdem übernommen werden?"))
            != MessageBox::Ja)
            return false;
    }
    int anzahl = 0;
    for (const TAuszugZeile &z : FUebernahme.Zeilen())
        anzahl += z.Ausgewaehlt ? 1 : 0;
    const TBuchungsFehler fehler = FUebernahme.Buchen();
    FModell->SetFehlerZeile(fehler.Zeile);
    FModell->ZeilenGeaendert();
    if (fehler) {
        const TAuszugZeile &z = FUebernahme.Zeilen()[size_t(fehler.Zeile)];
        tvZeilen->selectRow(fehler.Zeile);
        zeigeErgebnis(QStringLiteral("Zeile %1 (%2, %3) kann nicht gebucht werden: %4 Es wurde nichts gebucht.")
                          .arg(fehler.Zeile + 1)
                          .arg(FormatListDate(z.Datum, FormatSettings()),
                               FormatCurr(QString::fromLatin1(BetragMuster), z.Betrag, FormatSettings()),
                               labelText(fehler.Grund)),
                      true);
        return false;
    }
    zeigeErgebnis((anzahl == 1 ? QStringLiteral("1 Buchung übernommen.")
                               : QStringLiteral("%1 Buchungen übernommen.").arg(anzahl))
                      + u'\n' + BestandAbgleich(FUebernahme.Auszug(), konto),
                  false);
    if (anzahl > 0)
        Q_EMIT gebucht();
    return anzahl > 0;
}

void TAuszugUebernahmeDialog::BestandPruefen()
{
    zeigeErgebnis(BestandAbgleich(FUebernahme.Auszug(), FUebernahme.Konto()), false);
}

void TAuszugUebernahmeDialog::RegelAusZeile()
{
    const int zeile = tvZeilen->currentIndex().row();
    if (!FRegelEditor || zeile < 0)
        return;
    const TAuszugZeile &z = FUebernahme.Zeilen()[size_t(zeile)];
    TZuordnungsRegel regel;
    regel.Feld = TRegelFeld::Empfaenger;
    regel.Vergleich = TRegelVergleich::Enthaelt;
    regel.Text = z.Name.isEmpty() ? z.Verwendungszweck : z.Name;
    if (z.Name.isEmpty())
        regel.Feld = TRegelFeld::Verwendungszweck;
    regel.Empfaenger = z.Vorschlag.Empfaenger;
    regel.Kategorie = z.Vorschlag.Kategorie;
    regel.Unterkategorie = z.Vorschlag.Unterkategorie;
    regel.Gegenkonto = z.Vorschlag.Gegenkonto ? z.Vorschlag.Gegenkonto->Name() : QString();
    FRegelEditor(this, regel);
    // A rule just made applies to the rows left as proposed.
    FUebernahme.NeuVorschlagen();
    FModell->ZeilenGeaendert();
}
