#pragma once

#include <QDialog>

#include <vector>

class QTreeWidget;
class TBuchung;
struct TAuswertungsKnoten;

// The bookings behind a cell of the yearly table, each with its account and its amount as the
// table counts it, and their sum, which is the cell's value. Stays open beside the main window.
class TZellenBuchungenForm : public QDialog
{
    Q_OBJECT

public:
    TZellenBuchungenForm(const QString &ATitel, const TAuswertungsKnoten &AKnoten,
                         const std::vector<const TBuchung *> &ABuchungen, QWidget *parent = nullptr);

    QTreeWidget *liste() const { return lvBuchungen; }

private:
    QTreeWidget *lvBuchungen;
};
