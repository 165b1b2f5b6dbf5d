#pragma once

#include <QAbstractTableModel>

class TAuszugUebernahme;
class TKonto;
class TWeltListen;

// The rows of a statement taken over in one step, one line per item: the check box
// "Übernehmen", the item's date and amount, the proposal (payee, categories, counter account),
// where the proposal came from and the row's state. Payee, categories and counter account are
// edited in place; a pending row or one taken over already is not.
class TAuszugZeilenModell : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Spalte {
        Uebernehmen,
        Datum,
        Betrag,
        Empfaenger,
        Kategorie,
        Unterkategorie,
        Gegenkonto,
        Verwendungszweck,
        Herkunft,
        Zustand,
        SpaltenAnzahl
    };

    TAuszugZeilenModell(TAuszugUebernahme &AUebernahme, TWeltListen &AWelt, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The row that could not be booked is marked; -1 marks none.
    void SetFehlerZeile(int AZeile);
    int FehlerZeile() const { return m_fehlerZeile; }
    // After booking: states and check boxes of every row anew.
    void ZeilenGeaendert();

private:
    bool gueltig(const QModelIndex &index) const;
    bool bearbeitbar(int AZeile) const;
    TKonto *kontoNamens(const QString &AName) const;

    TAuszugUebernahme &m_uebernahme;
    TWeltListen &m_welt;
    int m_fehlerZeile = -1;
};
