#pragma once

#include "model/ListData.h"

#include <QAbstractTableModel>

#include <vector>

class TBuchung;
class TKonto;

// The rows of the booking list: the bookings of one account as its Count and Items give them
// (the filtered ones while its filter is on), cells from FillLVItem, columns from SetLVColumns.
// The account is read on demand; the owner resets the model after every change.
class TBuchungenModell : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TBuchungenModell(QObject *parent = nullptr);

    // One reset: shows the account's view (none: no rows). With ASpaltenSetzen the account
    // also sets the columns.
    void zeige(const TKonto *AKonto, bool ASpaltenSetzen);
    const TKonto *konto() const { return m_konto; }
    const std::vector<TListColumn> &spalten() const { return m_spalten; }

    // The booking of a row; none outside the rows.
    TBuchung *buchung(int row) const;
    // The row of a booking; -1 when it is not among the rows.
    int zeileVon(const TBuchung *ABuchung) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TListItem &zeile(int row) const;

    const TKonto *m_konto = nullptr;
    int m_zeilen = 0;
    std::vector<TListColumn> m_spalten;
    // A row is painted cell by cell: its content is made once.
    mutable int m_gemerkteZeile = -1;
    mutable TListItem m_gemerkt;
};
