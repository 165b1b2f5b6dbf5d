#include "EditorTeilung.h"

#include <QDialog>
#include <QSplitter>
#include <QVBoxLayout>

void editorTeilen(QDialog *AFenster, QWidget *AListe, QWidget *ARechts, int ABreite, int AHoehe, int ARechtsBreite)
{
    auto *Splitter1 = new QSplitter(Qt::Horizontal, AFenster);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(AListe);
    Splitter1->addWidget(ARechts);
    Splitter1->setStretchFactor(0, 1);
    const int rechtsBreite = qMax(ARechtsBreite, ARechts->sizeHint().width());
    ARechts->setMinimumWidth(ARechts->sizeHint().width());
    Splitter1->setSizes({ABreite - rechtsBreite - Splitter1->handleWidth(), rechtsBreite});
    auto *layout = new QVBoxLayout(AFenster);
    layout->addWidget(Splitter1);
    AFenster->setMinimumSize(qMax(ABreite, AFenster->minimumSizeHint().width()),
                             qMax(AHoehe, AFenster->minimumSizeHint().height()));
    AFenster->resize(AFenster->minimumSize());
}
