#include "VuskPrintDialogU.h"

#include "DruckerZiel.h"
#include "analysis/AuswertungU.h"
#include "datafile/WeltU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"
#include "print/DruckAuftrag.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/toolkit/PrintDialog.h"
#include "ui/widgets/DialogHelfer.h"
#include "ui/widgets/ObjektDaten.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

TPrintDialogForm::TPrintDialogForm(TWelt &AWelt, QWidget *parent)
    : TArbeitsDialog(parent), FWelt(AWelt), FPrinter(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("TPrintDialogForm"));
    setWindowTitle(QStringLiteral(" Drucken"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *gbKonto = new QGroupBox;
    rbUebersicht = radioButton(QStringLiteral("Kontoübersicht"), QStringLiteral("rbUebersicht"));
    rbKonto = radioButton(QStringLiteral("Konto"), QStringLiteral("rbKonto"));
    cbKonto = new QComboBox;
    cbKonto->setObjectName(QStringLiteral("cbKonto"));
    cbKonto->setAccessibleName(QStringLiteral("Konto"));
    auto *konto = new QHBoxLayout;
    konto->addWidget(rbKonto);
    konto->addWidget(cbKonto, 1);
    rbAuswertung = radioButton(QStringLiteral("Auswertung"), QStringLiteral("rbAuswertung"));
    cbAuswertung = new QComboBox;
    cbAuswertung->setObjectName(QStringLiteral("cbAuswertung"));
    cbAuswertung->setAccessibleName(QStringLiteral("Auswertung von"));
    cbAuswertungJahr = new QComboBox;
    cbAuswertungJahr->setObjectName(QStringLiteral("cbAuswertungJahr"));
    cbAuswertungJahr->setAccessibleName(QStringLiteral("Jahr"));
    auto *auswertung = new QHBoxLayout;
    auswertung->addWidget(rbAuswertung);
    auswertung->addWidget(cbAuswertung, 1);
    auswertung->addWidget(cbAuswertungJahr);
    auto *kontoLayout = new QVBoxLayout(gbKonto);
    kontoLayout->addWidget(rbUebersicht);
    kontoLayout->addLayout(konto);
    kontoLayout->addLayout(auswertung);
    connect(rbUebersicht, &QRadioButton::clicked, this, &TPrintDialogForm::rbUebersichtClick);
    connect(rbKonto, &QRadioButton::clicked, this, &TPrintDialogForm::rbKontoClick);
    connect(cbKonto, &QComboBox::activated, this, &TPrintDialogForm::cbKontoChange);
    connect(rbAuswertung, &QRadioButton::clicked, this, &TPrintDialogForm::rbAuswertungClick);
    connect(cbAuswertung, &QComboBox::activated, this,
            [this] { cbAuswertungChange(cbAuswertungJahr->currentData().toInt()); });

    FZeitraum = zeitraumGruppe();

    gbFormat = new QGroupBox(QStringLiteral(" Format einstellen "));
    gbFormat->setObjectName(QStringLiteral("gbFormat"));
    rbHochformat = radioButton(QStringLiteral("Hochformat"), QStringLiteral("rbHochformat"));
    rbHochformat->setChecked(true);
    rbQuerformat = radioButton(QStringLiteral("Querformat (mit Kategorien)"), QStringLiteral("rbQuerformat"));
    auto *format = new QVBoxLayout(gbFormat);
    format->addWidget(rbHochformat);
    format->addWidget(rbQuerformat);

    auto *btDrucker = new QPushButton(QStringLiteral("&Drucker einrichten"));
    btDrucker->setObjectName(QStringLiteral("btDrucker"));
    btDrucker->setAutoDefault(false);
    connect(btDrucker, &QPushButton::clicked, this, &TPrintDialogForm::btDruckerClick);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btDrucker);
    buttons->addStretch();
    buttons->addWidget(okAbbrechenButtons(this, [this] { btOkClick(); }));

    auto *layout = new QVBoxLayout(this);
    for (QGroupBox *box : {gbKonto, FZeitraum.gruppe, gbFormat})
        layout->addWidget(box);
    layout->addLayout(buttons);
    setDesignWidth(layout, 409);
    fixDialogSize(this);
}

bool TPrintDialogForm::Execute(TKonto *AKonto)
{
    fuelleKontoListe(cbKonto, FWelt.Kontos(), true, AKonto);
    auswertungsZieleFuellen(AKonto && AKonto->Typ() == ktKonto ? AKonto : nullptr, nullptr);
    if (AKonto) {
        rbKonto->setChecked(true);
        if (cbKonto->currentIndex() >= 0)
            cbKontoChange();
        rbKontoClick();
        rbKonto->setFocus();
    } else {
        rbUebersicht->setChecked(true);
        rbUebersichtClick();
        rbUebersicht->setFocus();
    }
    FZeitraum.heute();
    return exec() == Accepted;
}

bool TPrintDialogForm::ExecuteAuswertung(TKonto *AKonto, TKontoBaumList *AOrdner, int AJahr)
{
    fuelleKontoListe(cbKonto, FWelt.Kontos(), true, AKonto);
    auswertungsZieleFuellen(AKonto, AOrdner);
    cbAuswertungChange(AJahr);
    rbAuswertung->setChecked(true);
    rbAuswertungClick();
    rbAuswertung->setFocus();
    FZeitraum.heute();
    return exec() == Accepted;
}

void TPrintDialogForm::rbUebersichtClick()
{
    cbKonto->setEnabled(false);
    cbAuswertung->setEnabled(false);
    cbAuswertungJahr->setEnabled(false);
    FZeitraum.gruppe->setVisible(false);
    gbFormat->setVisible(true);
}

void TPrintDialogForm::rbKontoClick()
{
    cbKonto->setEnabled(true);
    cbAuswertung->setEnabled(false);
    cbAuswertungJahr->setEnabled(false);
    FZeitraum.gruppe->setVisible(true);
    gbFormat->setVisible(true);
}

// The evaluation is printed in landscape, always for a whole year.
void TPrintDialogForm::rbAuswertungClick()
{
    // The years walk the target's bookings: only when the evaluation is chosen.
    if (cbAuswertungJahr->count() == 0)
        cbAuswertungChange(0);
    cbKonto->setEnabled(false);
    cbAuswertung->setEnabled(true);
    cbAuswertungJahr->setEnabled(true);
    FZeitraum.gruppe->setVisible(false);
    gbFormat->setVisible(false);
}

void TPrintDialogForm::auswertungsZieleFuellen(const TKonto *AKonto, const TKontoBaumList *AOrdner)
{
    FZiele.clear();
    cbAuswertung->clear();
    const std::function<void(TKontoBaumList &)> ordner = [&](TKontoBaumList &liste) {
        FZiele.push_back({nullptr, &liste});
        cbAuswertung->addItem(liste.Parent() ? OrdnerPfad(liste) : QStringLiteral("Alle Konten"));
        for (int i = 0; i < liste.Count(); ++i) {
            if (istOrdner(liste.Items(i)))
                ordner(*static_cast<TKontoBaumList *>(liste.Items(i)));
        }
    };
    ordner(FWelt.KontoBaum().Root());
    for (int i = 0; i < FWelt.Kontos().Count(); ++i) {
        TKonto *konto = FWelt.Kontos().Items(i);
        if (konto->Typ() != ktKonto)
            continue;
        FZiele.push_back({konto, nullptr});
        cbAuswertung->addItem(konto->Name());
    }
    int gewaehlt = 0;
    for (size_t i = 0; i < FZiele.size(); ++i) {
        if ((AKonto && FZiele[i].Konto == AKonto) || (AOrdner && FZiele[i].Ordner == AOrdner))
            gewaehlt = int(i);
    }
    cbAuswertung->setCurrentIndex(gewaehlt);
}

// The years in which the chosen folder or account has bookings; AJahr stays chosen when it is
// one of them, else the latest.
void TPrintDialogForm::cbAuswertungChange(int AJahr)
{
    cbAuswertungJahr->clear();
    const int index = cbAuswertung->currentIndex();
    if (index < 0)
        return;
    const AuswertungsZiel &ziel = FZiele.at(size_t(index));
    const TWaehrung *standard = FWelt.Waehrungen().Standard();
    const TAuswertung auswertung(ziel.Konto ? KontoKnoten(*ziel.Konto, standard)
                                            : OrdnerKnoten(*ziel.Ordner, standard));
    const std::vector<int> &jahre = auswertung.Jahre();
    for (auto it = jahre.rbegin(); it != jahre.rend(); ++it)
        cbAuswertungJahr->addItem(QString::number(*it), *it);
    const int jahr = cbAuswertungJahr->findData(AJahr);
    cbAuswertungJahr->setCurrentIndex(jahr >= 0 ? jahr : 0);
}

void TPrintDialogForm::cbKontoChange()
{
    const auto *konto = objektAus<const TKonto>(cbKonto->currentData());
    const bool geldkonto = konto && konto->Typ() == ktKonto;
    if (!geldkonto)
        rbHochformat->setChecked(true);
    rbHochformat->setEnabled(geldkonto);
    rbQuerformat->setEnabled(geldkonto);
}

void TPrintDialogForm::btDruckerClick()
{
    PrintDialog::einrichten(this, FPrinter);
}

void TPrintDialogForm::btOkClick()
{
    TDruckWahl wahl;
    wahl.Jetzt = Now();
    if (rbUebersicht->isChecked()) {
        drucke(wahl);
        return;
    }
    if (rbAuswertung->isChecked()) {
        if (cbAuswertung->currentIndex() < 0 || cbAuswertungJahr->currentIndex() < 0) {
            MessageBox::warning(this, QStringLiteral("Es gibt keine Buchungen, die ausgewertet werden könnten."));
            return;
        }
        const AuswertungsZiel &ziel = FZiele.at(size_t(cbAuswertung->currentIndex()));
        wahl.Was = TDruckWahl::Auswertung;
        wahl.Konto = ziel.Konto;
        wahl.Ordner = ziel.Ordner;
        wahl.Jahr = cbAuswertungJahr->currentData().toInt();
        if (drucke(wahl) > 0) {
            MessageBox::information(this, QStringLiteral("Die Daten wurden erfolgreich gedruckt!"));
            accept();
        }
        return;
    }
    if (cbKonto->currentIndex() < 0) {
        MessageBox::warning(this, QStringLiteral("Bitte wählen Sie ein Konto aus!"));
        return;
    }
    wahl.Konto = objektAus<TKonto>(cbKonto->currentData());
    wahl.Was = wahl.Konto ? TDruckWahl::EinKonto : TDruckWahl::AlleKonten;
    wahl.Querformat = rbQuerformat->isChecked();
    wahl.Alles = FZeitraum.alle();
    wahl.Von = FZeitraum.von();
    wahl.Bis = FZeitraum.bis();
    if (drucke(wahl) > 0) {
        MessageBox::information(this, QStringLiteral("Die Daten wurden erfolgreich gedruckt!"));
        accept();
    }
}

int TPrintDialogForm::drucke(const TDruckWahl &AWahl)
{
    std::unique_ptr<QProgressDialog> fortschritt;
    const int umfang = DruckUmfang(FWelt, AWahl);
    if (umfang >= LangerDruck) {
        fortschritt = std::make_unique<QProgressDialog>(QStringLiteral("Die Buchungen werden gedruckt..."),
                                                        QStringLiteral("Abbrechen"), 0, umfang, this);
        fortschritt->setObjectName(QStringLiteral("Fortschritt"));
        fortschritt->setWindowTitle(QStringLiteral(" Drucken"));
        fortschritt->setWindowModality(Qt::WindowModal);
        fortschritt->setMinimumDuration(0);
        fortschritt->setAutoReset(false);
        fortschritt->setValue(0);
    }
    const TOnProgress melden = [&fortschritt](int Pos, int) {
        if (!fortschritt)
            return;
        fortschritt->setValue(Pos);
        if (fortschritt->wasCanceled())
            throw EDruckAbgebrochen();
    };

    int seiten = 0;
    QString fehler;
    try {
        const Sperre sperre(*this, fortschritt.get());
        const std::unique_ptr<TDruckZiel> ziel = DruckZielFuer(FPrinter);
        seiten = Drucke(FWelt, AWahl, *ziel, melden);
    } catch (const EDruckAbgebrochen &) {
        return 0;
    } catch (const EVuskError &e) {
        fehler = e.message();
    }
    fortschritt.reset();
    if (!fehler.isEmpty()) {
        MessageBox::error(this, fehler);
        done(Rejected);
    } else if (seiten == 0) {
        MessageBox::warning(this, NichtsGedrucktText(AWahl));
    }
    return seiten;
}
