#pragma once

#include <QGroupBox>

class QTreeWidget;
struct TSepaFelder;

// The box "SEPA": the SEPA details of a statement item, one line per field the bank gave,
// under the keyword the bank uses for it.
class TSepaAnzeige : public QGroupBox
{
    Q_OBJECT

public:
    explicit TSepaAnzeige(QWidget *parent = nullptr);

    void zeige(const TSepaFelder &AFelder);

private:
    QTreeWidget *lvSepa;
};
