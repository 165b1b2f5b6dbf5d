#include "ZuordnungsRegelEditFrameU.h"

#include "core/Collation.h"
#include "core/FormatSettings.h"
#include "core/VuskError.h"
#include "datafile/WeltU.h"
#include "model/KontoU.h"
#include "ui/widgets/NamenListe.h"

#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

QLineEdit *eingabe(const char *AName, const QString &AAccessibleName, QAbstractItemModel *AVorschlaege = nullptr)
{
    auto *ed = new QLineEdit;
    ed->setObjectName(QLatin1String(AName));
    ed->setAccessibleName(AAccessibleName);
    if (AVorschlaege) {
        auto *c = new QCompleter(AVorschlaege, ed);
        c->setCaseSensitivity(Qt::CaseInsensitive);
        ed->setCompleter(c);
    }
    return ed;
}

QString betragText(Currency ABetrag)
{
    return ABetrag.toFixed(2, FormatSettings().DecimalSeparator);
}

} // namespace

TRegelListe::TRegelListe(TZuordnungsRegeln &ARegeln, const TKontos &AKontos) : m_regeln(ARegeln), m_kontos(AKontos)
{
    for (int i = 0; i < m_regeln.Count(); ++i)
        m_eintraege.push_back(std::make_unique<TRegelEintrag>());
    nummerieren();
}

void TRegelListe::nummerieren()
{
    for (size_t i = 0; i < m_eintraege.size(); ++i) {
        m_eintraege[i]->Index = int(i);
        // Condition and effect on lines of their own: long rules stay readable in a narrow list.
        const TZuordnungsRegel &r = m_regeln.Items(int(i));
        m_eintraege[i]->SetName(QStringLiteral("%1. %2\n     → %3").arg(i + 1).arg(RegelBedingung(r), RegelWirkung(r)));
    }
}

void TRegelListe::remove(const TNamedItem *object)
{
    const auto it = std::find_if(m_eintraege.begin(), m_eintraege.end(),
                                 [object](const auto &e) { return e.get() == object; });
    if (it == m_eintraege.end())
        return;
    m_regeln.Delete(int(it - m_eintraege.begin()));
    m_eintraege.erase(it);
    nummerieren();
}

QString TRegelListe::Hinzufuegen(const TZuordnungsRegel &ARegel, TRegelEintrag *&ANeu)
{
    const QString grund = m_regeln.Add(ARegel, &m_kontos);
    if (!grund.isEmpty())
        return grund;
    m_eintraege.push_back(std::make_unique<TRegelEintrag>());
    ANeu = m_eintraege.back().get();
    nummerieren();
    return QString();
}

QString TRegelListe::Ersetzen(const TRegelEintrag &AEintrag, const TZuordnungsRegel &ARegel)
{
    if (ARegel == m_regeln.Items(AEintrag.Index))
        return QString();
    const QString grund = m_regeln.Replace(AEintrag.Index, ARegel, &m_kontos);
    if (grund.isEmpty())
        nummerieren();
    return grund;
}

bool TRegelListe::Verschieben(const TRegelEintrag &AEintrag, int ARichtung)
{
    const int von = AEintrag.Index;
    const int nach = von + ARichtung;
    if (nach < 0 || nach >= count())
        return false;
    m_regeln.Move(von, nach);
    std::swap(m_eintraege[size_t(von)], m_eintraege[size_t(nach)]);
    nummerieren();
    return true;
}

TZuordnungsRegelEditFrame::TZuordnungsRegelEditFrame(TRegelListe &AListe, TWelt &AWelt, QWidget *parent)
    : TBaseEditFrame(parent), FListe(AListe), FWelt(AWelt), FEmpfaengerNamen(TNamenListe::Empfaenger(AWelt)),
      FKategorienNamen(TNamenListe::Kategorien(AWelt))
{
    setObjectName(QStringLiteral("ZuordnungsRegelEditFrame"));
    cbFeld = new QComboBox;
    cbFeld->setObjectName(QStringLiteral("cbFeld"));
    cbFeld->addItems({QStringLiteral("Empfänger"), QStringLiteral("Verwendungszweck"), QStringLiteral("IBAN"),
                      QStringLiteral("Buchungstext"), QStringLiteral("Betrag")});
    cbVergleich = new QComboBox;
    cbVergleich->setObjectName(QStringLiteral("cbVergleich"));
    cbVergleich->addItems({QStringLiteral("enthält"), QStringLiteral("ist gleich"),
                           QStringLiteral("passt auf (regulärer Ausdruck)"), QStringLiteral("liegt zwischen")});
    edText = eingabe("edText", QStringLiteral("Text"));
    edVon = eingabe("edVon", QStringLiteral("Betrag von"));
    edBis = eingabe("edBis", QStringLiteral("Betrag bis"));
    edEmpfaenger = eingabe("edEmpfaenger", QStringLiteral("Empfänger setzen"), FEmpfaengerNamen.get());
    edKategorie = eingabe("edKategorie", QStringLiteral("Kategorie setzen"), FKategorienNamen.get());
    edUnterkategorie = eingabe("edUnterkategorie", QStringLiteral("Unterkategorie setzen"));
    cbGegenkonto = new QComboBox;
    cbGegenkonto->setObjectName(QStringLiteral("cbGegenkonto"));
    lGrund = new QLabel;
    lGrund->setObjectName(QStringLiteral("lGrund"));
    lGrund->setWordWrap(true);
    lGrund->setStyleSheet(QStringLiteral("color: #b00000;"));

    auto *layout = new QFormLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const auto zeile = [layout](const QString &text, QWidget *feld) {
        auto *l = new QLabel(text);
        l->setBuddy(feld);
        layout->addRow(l, feld);
    };
    zeile(QStringLiteral("&Wenn"), cbFeld);
    zeile(QStringLiteral("&Vergleich"), cbVergleich);
    zeile(QStringLiteral("&Text"), edText);
    zeile(QStringLiteral("Betrag v&on"), edVon);
    zeile(QStringLiteral("Betrag &bis"), edBis);
    auto *lDann = new QLabel(QStringLiteral("Dann setzt die Regel:"));
    lDann->setObjectName(QStringLiteral("lDann"));
    layout->addRow(lDann);
    zeile(QStringLiteral("&Empfänger"), edEmpfaenger);
    zeile(QStringLiteral("&Kategorie"), edKategorie);
    zeile(QStringLiteral("&Unterkategorie"), edUnterkategorie);
    zeile(QStringLiteral("&Gegenkonto"), cbGegenkonto);
    layout->addRow(lGrund);

    connect(cbFeld, &QComboBox::currentIndexChanged, this, [this](int feld) {
        // An amount is compared with a range, a text never.
        const bool betrag = feld == int(TRegelFeld::Betrag);
        if (betrag != (cbVergleich->currentIndex() == int(TRegelVergleich::Bereich)))
            cbVergleich->setCurrentIndex(int(betrag ? TRegelVergleich::Bereich : TRegelVergleich::Enthaelt));
        vergleichAnpassen();
    });
    connect(cbVergleich, &QComboBox::currentIndexChanged, this, &TZuordnungsRegelEditFrame::vergleichAnpassen);
    Clear();
}

void TZuordnungsRegelEditFrame::vergleichAnpassen()
{
    auto *layout = static_cast<QFormLayout *>(this->layout());
    const bool bereich = cbVergleich->currentIndex() == int(TRegelVergleich::Bereich);
    layout->setRowVisible(edText, !bereich);
    layout->setRowVisible(edVon, bereich);
    layout->setRowVisible(edBis, bereich);
}

void TZuordnungsRegelEditFrame::SetEditsEnabled(bool Enabled)
{
    TBaseEditFrame::SetEditsEnabled(Enabled);
    for (QComboBox *cb : {cbFeld, cbVergleich, cbGegenkonto})
        cb->setEnabled(Enabled);
}

void TZuordnungsRegelEditFrame::Zeige(const TZuordnungsRegel &ARegel)
{
    // The money accounts as they are now; a rule's account that is gone stays shown.
    cbGegenkonto->clear();
    QStringList konten;
    for (const TKonto *k : FWelt.Kontos()) {
        if (k->Typ() == ktKonto)
            konten << k->Name();
    }
    std::sort(konten.begin(), konten.end(), [](const QString &a, const QString &b) { return CompareStr(a, b) < 0; });
    if (!ARegel.Gegenkonto.isEmpty() && !konten.contains(ARegel.Gegenkonto))
        konten << ARegel.Gegenkonto;
    cbGegenkonto->addItem(QString());
    cbGegenkonto->addItems(konten);
    cbGegenkonto->setCurrentIndex(std::max(0, cbGegenkonto->findText(ARegel.Gegenkonto)));
    cbFeld->setCurrentIndex(int(ARegel.Feld));
    cbVergleich->setCurrentIndex(int(ARegel.Vergleich));
    const bool bereich = ARegel.Vergleich == TRegelVergleich::Bereich;
    edText->setText(bereich ? QString() : ARegel.Text);
    edVon->setText(bereich ? betragText(ARegel.Von) : QString());
    edBis->setText(bereich ? betragText(ARegel.Bis) : QString());
    edEmpfaenger->setText(ARegel.Empfaenger);
    edKategorie->setText(ARegel.Kategorie);
    edUnterkategorie->setText(ARegel.Unterkategorie);
    lGrund->clear();
    vergleichAnpassen();
}

void TZuordnungsRegelEditFrame::SetData(TNamedItem *Value)
{
    TBaseEditFrame::SetData(Value);
    const auto *eintrag = static_cast<const TRegelEintrag *>(Value);
    Zeige(eintrag ? FListe.Regel(*eintrag) : TZuordnungsRegel());
}

TZuordnungsRegel TZuordnungsRegelEditFrame::Regel(QString &AGrund) const
{
    TZuordnungsRegel r;
    r.Feld = TRegelFeld(cbFeld->currentIndex());
    r.Vergleich = TRegelVergleich(cbVergleich->currentIndex());
    if (r.Vergleich == TRegelVergleich::Bereich) {
        for (const auto &[feld, wert] : {std::pair{edVon, &r.Von}, std::pair{edBis, &r.Bis}}) {
            const std::optional<Currency> betrag = Currency::parse(feld->text().trimmed(),
                                                                   FormatSettings().DecimalSeparator);
            if (!betrag && AGrund.isEmpty())
                AGrund = QStringLiteral("\"%1\" ist kein gültiger Betrag.").arg(feld->text().trimmed());
            *wert = betrag.value_or(Currency());
        }
    } else {
        r.Text = edText->text();
    }
    r.Empfaenger = edEmpfaenger->text().trimmed();
    r.Kategorie = edKategorie->text().trimmed();
    r.Unterkategorie = edUnterkategorie->text().trimmed();
    r.Gegenkonto = cbGegenkonto->currentText();
    return r;
}

bool TZuordnungsRegelEditFrame::CheckInput()
{
    QString grund;
    const TZuordnungsRegel r = Regel(grund);
    if (grund.isEmpty())
        grund = PruefeRegel(r, &FWelt.Kontos());
    lGrund->setText(grund);
    return grund.isEmpty();
}

QString TZuordnungsRegelEditFrame::Grund() const
{
    return lGrund->text();
}

void TZuordnungsRegelEditFrame::Clear()
{
    Zeige(TZuordnungsRegel());
}

void TZuordnungsRegelEditFrame::Activate()
{
    QLineEdit *feld = cbVergleich->currentIndex() == int(TRegelVergleich::Bereich) ? edVon : edText;
    feld->setFocus();
    feld->selectAll();
}

TNamedItem *TZuordnungsRegelEditFrame::CreateObject()
{
    QString grund;
    const TZuordnungsRegel r = Regel(grund);
    TRegelEintrag *neu = nullptr;
    if (grund.isEmpty())
        grund = FListe.Hinzufuegen(r, neu);
    if (!grund.isEmpty())
        throw EVuskError(grund);
    return neu;
}

void TZuordnungsRegelEditFrame::SaveToObject()
{
    QString grund;
    const TZuordnungsRegel r = Regel(grund);
    if (const auto *eintrag = static_cast<const TRegelEintrag *>(FData))
        grund = FListe.Ersetzen(*eintrag, r);
    if (!grund.isEmpty())
        throw EVuskError(grund);
    if (FOnGespeichert)
        FOnGespeichert();
}
