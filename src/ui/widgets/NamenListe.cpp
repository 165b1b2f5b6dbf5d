#include "NamenListe.h"

#include "ObjektDaten.h"
#include "core/Collation.h"
#include "datafile/WeltU.h"
#include "model/EmpfaengerU.h"
#include "model/KategorienU.h"
#include "ui/basis/WeltSignale.h"

#include <algorithm>
#include <map>

namespace {

bool vorher(const TNamedItem *a, const TNamedItem *b)
{
    return CompareText(a->Name(), b->Name()) < 0;
}

template<class Liste>
TNamenListe::TQuelle quelle(Liste &liste)
{
    return [&liste](std::vector<TNamedItem *> &items) { items.assign(liste.begin(), liste.end()); };
}

std::shared_ptr<TNamenListe> geteilt(std::map<const TWelt *, std::weak_ptr<TNamenListe>> &listen, TWelt &welt,
                                     TNamenListe::TQuelle AQuelle, void (WeltSignale::*signal)())
{
    if (std::shared_ptr<TNamenListe> liste = listen[&welt].lock())
        return liste;
    auto liste = std::make_shared<TNamenListe>(std::move(AQuelle));
    auto *signale = new WeltSignale(welt, liste.get());
    QObject::connect(signale, signal, liste.get(), &TNamenListe::Aktualisieren);
    QObject::connect(signale, &WeltSignale::weltGeaendert, liste.get(), &TNamenListe::Aktualisieren);
    listen[&welt] = liste;
    return liste;
}

} // namespace

std::shared_ptr<TNamenListe> TNamenListe::Empfaenger(TWelt &welt)
{
    static std::map<const TWelt *, std::weak_ptr<TNamenListe>> listen;
    return geteilt(listen, welt, quelle(welt.Empfaengers()), &WeltSignale::empfaengerGeaendert);
}

std::shared_ptr<TNamenListe> TNamenListe::Kategorien(TWelt &welt)
{
    static std::map<const TWelt *, std::weak_ptr<TNamenListe>> listen;
    return geteilt(listen, welt, quelle(welt.Kategorien()), &WeltSignale::kategorienGeaendert);
}

TNamenListe::TNamenListe(TQuelle AQuelle, QObject *parent) : QAbstractListModel(parent), m_quelle(std::move(AQuelle))
{
    std::vector<TNamedItem *> jetzt;
    m_quelle(jetzt);
    neuAufbauen(std::move(jetzt));
}

TNamenListe::~TNamenListe() = default;

int TNamenListe::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sortiert.size());
}

QVariant TNamenListe::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    TNamedItem *item = m_sortiert[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return item->Name();
    case ObjektRolle: return objektDaten(item);
    default: return QVariant();
    }
}

TNamedItem *TNamenListe::Objekt(int row) const
{
    return row >= 0 && row < rowCount() ? m_sortiert[size_t(row)] : nullptr;
}

int TNamenListe::Zeile(const TNamedItem *AObjekt) const
{
    if (!AObjekt)
        return -1;
    // Equal names sort next to each other: search the run of names equal to this one.
    auto it = std::lower_bound(m_sortiert.begin(), m_sortiert.end(), AObjekt, vorher);
    for (; it != m_sortiert.end() && !vorher(AObjekt, *it); ++it) {
        if (*it == AObjekt)
            return int(it - m_sortiert.begin());
    }
    return -1;
}

bool TNamenListe::nurAngehaengt(const std::vector<TNamedItem *> &jetzt) const
{
    if (jetzt.size() < m_gesehen.size() || !std::equal(m_gesehen.begin(), m_gesehen.end(), jetzt.begin()))
        return false;
    for (size_t i = 0; i < m_gesehen.size(); ++i) {
        if (m_gesehen[i]->Name() != m_namen[i])
            return false;
    }
    return true;
}

void TNamenListe::Aktualisieren()
{
    std::vector<TNamedItem *> jetzt;
    m_quelle(jetzt);
    // A list filled from empty (a file loaded) is sorted in one go, not inserted row by row.
    if ((m_gesehen.empty() && !jetzt.empty()) || !nurAngehaengt(jetzt)) {
        beginResetModel();
        neuAufbauen(std::move(jetzt));
        endResetModel();
        return;
    }
    for (size_t i = m_gesehen.size(); i < jetzt.size(); ++i) {
        TNamedItem *item = jetzt[i];
        const auto it = std::upper_bound(m_sortiert.begin(), m_sortiert.end(), item, vorher);
        const int row = int(it - m_sortiert.begin());
        beginInsertRows(QModelIndex(), row, row);
        m_sortiert.insert(it, item);
        endInsertRows();
        m_gesehen.push_back(item);
        m_namen.push_back(item->Name());
    }
}

void TNamenListe::neuAufbauen(std::vector<TNamedItem *> jetzt)
{
    m_gesehen = std::move(jetzt);
    m_namen.clear();
    m_namen.reserve(m_gesehen.size());
    for (const TNamedItem *item : m_gesehen)
        m_namen.push_back(item->Name());
    m_sortiert = m_gesehen;
    std::stable_sort(m_sortiert.begin(), m_sortiert.end(), vorher);
}
