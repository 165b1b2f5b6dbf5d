#include "DialogHelfer.h"

#include "model/KontoU.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QPushButton *addDialogButton(QDialogButtonBox *box, const QString &text, const QString &objectName,
                             QDialogButtonBox::ButtonRole role)
{
    QPushButton *button = box->addButton(text, role);
    button->setObjectName(objectName);
    button->setDefault(role == QDialogButtonBox::AcceptRole);
    return button;
}

QDialogButtonBox *okAbbrechenButtons(QDialog *dialog, const std::function<void()> &onOk, const QString &okText,
                                     const QString &abbrechenText)
{
    auto *box = new QDialogButtonBox;
    QObject::connect(addDialogButton(box, okText, QStringLiteral("btOk"), QDialogButtonBox::AcceptRole),
                     &QPushButton::clicked, dialog, onOk);
    QObject::connect(addDialogButton(box, abbrechenText, QStringLiteral("btAbbrechen"), QDialogButtonBox::RejectRole),
                     &QPushButton::clicked, dialog, &QDialog::reject);
    return box;
}

QDialogButtonBox *okButton(QDialog *dialog, const QString &okText)
{
    auto *box = new QDialogButtonBox;
    QObject::connect(addDialogButton(box, okText, QStringLiteral("btOk"), QDialogButtonBox::AcceptRole),
                     &QPushButton::clicked, dialog, &QDialog::accept);
    return box;
}

namespace {

QDateEdit *datumsFeld(const QString &objectName)
{
    auto *edit = new QDateEdit;
    edit->setObjectName(objectName);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->calendarWidget()->setWindowTitle(QStringLiteral("Datum auswählen"));
    return edit;
}

} // namespace

QRadioButton *radioButton(const QString &text, const QString &objectName)
{
    auto *button = new QRadioButton(text);
    button->setObjectName(objectName);
    return button;
}

ZeitraumFelder zeitraumGruppe()
{
    ZeitraumFelder z{};
    z.gruppe = new QGroupBox(QStringLiteral(" Zeitraum festlegen "));
    z.gruppe->setObjectName(QStringLiteral("gbZeitraum"));
    z.rbAlle = radioButton(QStringLiteral("alle Datensätze"), QStringLiteral("rbAlle"));
    z.rbAlle->setChecked(true);
    z.rbBereich = radioButton(QStringLiteral("Datumsbereich"), QStringLiteral("rbBereich"));
    z.deVon = datumsFeld(QStringLiteral("deVon"));
    z.deBis = datumsFeld(QStringLiteral("deBis"));
    z.lVon = new QLabel(QStringLiteral("Von"));
    z.lVon->setBuddy(z.deVon);
    z.lBis = new QLabel(QStringLiteral("bis"));
    z.lBis->setBuddy(z.deBis);
    auto *bereich = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{z.rbBereich, z.lVon, z.deVon, z.lBis, z.deBis})
        bereich->addWidget(w);
    bereich->addStretch();
    auto *layout = new QVBoxLayout(z.gruppe);
    layout->addWidget(z.rbAlle);
    layout->addLayout(bereich);
    return z;
}

void fuelleKontoListe(QComboBox *box, const TKontos &kontos, bool alleKonten, TKonto *AKonto)
{
    TObjectStrings<TKonto *> liste;
    kontos.FillComboBox(liste, alleKonten);
    box->clear();
    for (const auto &k : liste.Entries())
        box->addItem(k.Text, QVariant::fromValue(static_cast<void *>(k.Object)));
    box->setCurrentIndex(AKonto ? box->findData(QVariant::fromValue(static_cast<void *>(AKonto))) : -1);
}

void fixDialogSize(QDialog *dialog)
{
    dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void setDesignWidth(QBoxLayout *layout, int width)
{
    const QMargins margins = layout->contentsMargins();
    layout->addStrut(width - margins.left() - margins.right());
}

QString labelText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}
