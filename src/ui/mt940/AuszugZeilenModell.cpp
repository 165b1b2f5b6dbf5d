/*
 * Shows each row of a TAuszugUebernahme as one table line across the columns of Spalte. Every call
 * reads the row straight from the take-over object, so the model keeps no copy of the rows.
 * Ticking a box and editing a proposal go back through SetAusgewaehlt and SetVorschlag and are
 * announced with dataChanged. Rows in state Vorgemerkt or BereitsImportiert can be neither ticked
 * nor edited. After booking, the owner calls ZeilenGeaendert to repaint every cell, and
 * SetFehlerZeile moves the red mark from one row to another.
 */
#include "AuszugZeilenModell.h"

#include "core/Currency.h"
#include "core/DateTime.h"
#include "core/FormatSettings.h"
#include "exchange/AuszugUebernahmeU.h"
#include "model/KontoU.h"
#include "model/WeltZugriff.h"

#include <QBrush>
#include <QColor>
#include <QPalette>

namespace {

// Text for the proposal's origin; Keine, and any value outside the three cases, fall through to
// "keine".
QString herkunftText(const TVorschlag &AVorschlag)
{
    switch (AVorschlag.Herkunft) {
    case THerkunft::Regel: return QStringLiteral("Regel");
    case THerkunft::Gelernt: return QStringLiteral("gelernt");
    case THerkunft::Keine: break;
    }
    return QStringLiteral("keine");
}

} // namespace

TAuszugZeilenModell::TAuszugZeilenModell(TAuszugUebernahme &AUebernahme, TWeltListen &AWelt, QObject *parent)
    : QAbstractTableModel(parent), m_uebernahme(AUebernahme), m_welt(AWelt)
{
}

int TAuszugZeilenModell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_uebernahme.Zeilen().size());
}

int TAuszugZeilenModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : SpaltenAnzahl;
}

QVariant TAuszugZeilenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The titles must stay in the order of the Spalte enum, because section is used as the index.
    static const char16_t *const Titel[SpaltenAnzahl] = {u"Übernehmen", u"Datum",
                                                         u"Betrag",     u"Empfänger",
                                                         u"Kategorie",  u"Unterkategorie",
                                                         u"Gegenkonto", u"Verwendungszweck",
                                                         u"Vorschlag",  u"Zustand"};
    if (role != Qt::DisplayRole || section < 0)
        return {};
    // Rows are numbered from 1 in the vertical header: section 0 shows 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    return section < SpaltenAnzahl ? QString::fromUtf16(Titel[section]) : QVariant();
}

bool TAuszugZeilenModell::gueltig(const QModelIndex &index) const
{
    // Rejects indexes of other models and rows or columns out of range; data, flags and setData
    // index Zeilen() only after this check.
    return index.isValid() && index.model() == this && index.row() < rowCount() && index.column() < SpaltenAnzahl;
}

bool TAuszugZeilenModell::bearbeitbar(int AZeile) const
{
    // Precondition: AZeile is a valid row.
    const TZeilenZustand zustand = m_uebernahme.Zeilen()[size_t(AZeile)].Zustand;
    return zustand != TZeilenZustand::Vorgemerkt && zustand != TZeilenZustand::BereitsImportiert;
}

Qt::ItemFlags TAuszugZeilenModell::flags(const QModelIndex &index) const
{
    if (!gueltig(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Locked rows stay enabled and selectable so they can still be read, but they get no check box
    // and no editor.
    if (!bearbeitbar(index.row()))
        return f;
    if (index.column() == Uebernehmen)
        f |= Qt::ItemIsUserCheckable;
    else if (index.column() >= Empfaenger && index.column() <= Gegenkonto)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TAuszugZeilenModell::data(const QModelIndex &index, int role) const
{
    if (!gueltig(index))
        return {};
    const TAuszugZeile &z = m_uebernahme.Zeilen()[size_t(index.row())];
    const TVorschlag &v = z.Vorschlag;
    const int spalte = index.column();
    if (role == Qt::CheckStateRole && spalte == Uebernehmen)
        return z.Ausgewaehlt ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole && spalte == Betrag)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // The row that failed to book is tinted in every column.
    if (role == Qt::BackgroundRole && index.row() == m_fehlerZeile)
        return QBrush(QColor(255, 214, 214));
    if (role == Qt::ForegroundRole && !bearbeitbar(index.row()))
        return QPalette().brush(QPalette::Disabled, QPalette::Text);
    // Confidence as a whole percentage, e.g. Sicherheit 0.876 gives "Sicherheit 88 %".
    if (role == Qt::ToolTipRole && spalte == Herkunft && v.Herkunft == THerkunft::Gelernt)
        return QStringLiteral("Sicherheit %1 %").arg(qRound(v.Sicherheit * 100));
    if (role == Qt::ToolTipRole && spalte == Verwendungszweck)
        return z.Verwendungszweck;
    // DisplayRole and EditRole give the same text, so an editor opens with the value shown.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (spalte) {
    case Datum: return FormatListDate(z.Datum, FormatSettings());
    case Betrag: return FormatCurr(QString::fromLatin1(BetragMuster), z.Betrag, FormatSettings());
    case Empfaenger: return v.Empfaenger;
    case Kategorie: return v.Kategorie;
    case Unterkategorie: return v.Unterkategorie;
    case Gegenkonto: return v.Gegenkonto ? v.Gegenkonto->Name() : QString();
    case Verwendungszweck: return z.Verwendungszweck;
    case Herkunft: return herkunftText(v);
    case Zustand: return ZustandText(z.Zustand);
    default: break;
    }
    return {};
}

TKonto *TAuszugZeilenModell::kontoNamens(const QString &AName) const
{
    return m_welt.Kontos().Find(AName, false);
}

// Works on a copy of the row's proposal and stores it only when it differs from the current one.
bool TAuszugZeilenModell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!gueltig(index) || !bearbeitbar(index.row()))
        return false;
    const int zeile = index.row();
    if (index.column() == Uebernehmen && role == Qt::CheckStateRole) {
        m_uebernahme.SetAusgewaehlt(zeile, value.value<Qt::CheckState>() == Qt::Checked);
        Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    if (role != Qt::EditRole || index.column() < Empfaenger || index.column() > Gegenkonto)
        return false;
    TVorschlag v = m_uebernahme.Zeilen()[size_t(zeile)].Vorschlag;
    const QString text = value.toString().trimmed();
    switch (index.column()) {
    case Empfaenger: v.Empfaenger = text; break;
    case Kategorie:
        // Another category leaves the subcategory of the old one behind.
        if (text != v.Kategorie)
            v.Unterkategorie.clear();
        v.Kategorie = text;
        break;
    case Unterkategorie: v.Unterkategorie = text; break;
    case Gegenkonto:
        // Empty text clears the counter account; a name not found among the accounts rejects the
        // edit and leaves the proposal as it was.
        v.Gegenkonto = text.isEmpty() ? nullptr : kontoNamens(text);
        if (!text.isEmpty() && !v.Gegenkonto)
            return false;
        break;
    default: return false;
    }
    // An edit that changes nothing succeeds without a signal.
    if (v == m_uebernahme.Zeilen()[size_t(zeile)].Vorschlag)
        return true;
    m_uebernahme.SetVorschlag(zeile, v);
    // The signal spans Empfaenger to Gegenkonto because a new category also clears the
    // subcategory.
    Q_EMIT dataChanged(this->index(zeile, Empfaenger), this->index(zeile, Gegenkonto));
    return true;
}

void TAuszugZeilenModell::SetFehlerZeile(int AZeile)
{
    const int alt = m_fehlerZeile;
    m_fehlerZeile = AZeile;
    // Repaints both the old and the new row; -1 and rows out of range are skipped.
    for (const int z : {alt, AZeile}) {
        if (z >= 0 && z < rowCount())
            Q_EMIT dataChanged(index(z, 0), index(z, SpaltenAnzahl - 1), {Qt::BackgroundRole});
    }
}

void TAuszugZeilenModell::ZeilenGeaendert()
{
    // An empty table emits nothing; otherwise every cell is reported, in all roles.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, SpaltenAnzahl - 1));
}
