/*
 * Lets the user describe a bank CSV file whose layout the reader could not match. zerlege decodes
 * the raw bytes and splits them into records. baueSpalten puts one combo box per column for its
 * field. After each change, aktualisiere redraws the file excerpt and a preview of the bookings
 * read with the current mapping. The constructor fills the controls from the reader's TCsvAnalyse
 * and guesses the header and first data row when the analysis names none. FZeilen, FFelder and the
 * controls are shared state. A new separator or encoding splits the file again. A new first data
 * row, or toggling the header check, rebuilds the column boxes. The date form and decimal sign
 * only refresh the views.
 */
#include "CsvZuordnungDialog.h"

#include "core/FormatSettings.h"
#include "exchange/BankCsvWerteU.h"
#include "exchange/ImportSwiftMT940BookingU.h"
#include "ui/toolkit/MessageBox.h"
#include "ui/widgets/DialogHelfer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// Records of the file shown above and below the first data row, and items in the preview.
constexpr int DateiZeilenDavor = 4;
// Most records shown in the file table; baueSpalten also scans at most this many data records to
// count the columns.
constexpr int DateiZeilen = 30;
// Caps the rows of the preview table; the result line still counts every booking read.
constexpr int VorschauPosten = 100;

// Only sets the object and accessible name; the caller adds the items.
QComboBox *auswahl(const char *AName, const QString &AAccessibleName)
{
    auto *cb = new QComboBox;
    cb->setObjectName(QLatin1String(AName));
    cb->setAccessibleName(AAccessibleName);
    return cb;
}

void waehle(QComboBox *ABox, const QVariant &AWert)
{
    // Selects the item whose data equals AWert; when none matches, the first item is taken, which
    // in the date form and decimal boxes is "automatisch".
    ABox->setCurrentIndex(std::max(0, ABox->findData(AWert)));
}

QTableWidget *tabelle(const char *AName, const QString &AAccessibleName)
{
    auto *tv = new QTableWidget;
    tv->setObjectName(QLatin1String(AName));
    tv->setAccessibleName(AAccessibleName);
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table for the next control.
    tv->setTabKeyNavigation(false);
    tv->setWordWrap(false);
    // Rows are the font height plus 6 pixels.
    tv->verticalHeader()->setDefaultSectionSize(tv->fontMetrics().height() + 6);
    return tv;
}

bool siehtAusWieDatum(QStringView AText)
{
    // True as soon as one of the four date forms parses the trimmed text.
    TDateTime d;
    for (TCsvDatum form : {TCsvDatum::TMJ, TCsvDatum::JMT, TCsvDatum::TMJSchraeg, TCsvDatum::MTJSchraeg}) {
        if (LeseCsvDatum(AText.trimmed(), form, 2000, d))
            return true;
    }
    return false;
}

// Where the table seems to start when the reader found no header row: at the first record with
// as many cells as most records have and a date among them; the record before it without a date
// is the header row. Lines before the table often have as many cells, all but one empty. Without
// any date the first record of that width is taken for the header row. Returns the index of the
// header record (-1: none) and of the first data record.
std::pair<int, int> tabellenAnfang(const std::vector<TCsvZeile> &AZeilen)
{
    // Only records with more than one cell vote for the table width, so single-cell lines above
    // the table do not count.
    std::map<qsizetype, int> haeufigkeit;
    for (const TCsvZeile &z : AZeilen) {
        if (z.Zellen.size() > 1)
            ++haeufigkeit[z.Zellen.size()];
    }
    if (haeufigkeit.empty())
        return {-1, 0};
    // On a tie the smallest width wins, since the map is ordered ascending and max_element returns
    // the first largest: widths 5 and 7 seen three times each give 5.
    const qsizetype breite = std::max_element(haeufigkeit.begin(), haeufigkeit.end(), [](auto a, auto b) {
                                 return a.second < b.second;
                             })->first;
    const auto mitDatum = [](const TCsvZeile &z) {
        return std::any_of(z.Zellen.begin(), z.Zellen.end(), [](const QString &c) { return siehtAusWieDatum(c); });
    };
    const auto breit = [&](const TCsvZeile &z) { return z.Zellen.size() == breite; };
    const auto daten = std::find_if(AZeilen.begin(), AZeilen.end(),
                                    [&](const TCsvZeile &z) { return breit(z) && mitDatum(z); });
    // No wide record has a date: since the width comes from existing records, erste is always
    // found. Example: widths 1, 6, 6, 6 without dates give header 1 and data 2.
    if (daten == AZeilen.end()) {
        const int erste = int(std::find_if(AZeilen.begin(), AZeilen.end(), breit) - AZeilen.begin());
        return {erste, erste + 1};
    }
    const int index = int(daten - AZeilen.begin());
    // The record before the first dated one is the header only if it has the same width and no
    // date itself; otherwise there is no header (-1).
    if (index > 0 && breit(*std::prev(daten)) && !mitDatum(*std::prev(daten)))
        return {index - 1, index};
    return {-1, index};
}

QString datumText(TDateTime ADatum)
{
    // A zero date shows as empty.
    return ADatum == 0 ? QString() : FormatDateTime(FormatSettings().ShortDateFormat, ADatum, FormatSettings());
}

QString betragText(Currency ABetrag)
{
    // Two decimals with the user's decimal separator.
    return ABetrag.toFixed(2, FormatSettings().DecimalSeparator);
}

QTableWidgetItem *zelle(const QString &AText, bool ABetrag = false)
{
    auto *item = new QTableWidgetItem(AText);
    if (ABetrag)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

TCsvZuordnungDialog::TCsvZuordnungDialog(QByteArray ABytes, const TCsvAnalyse &AAnalyse, QWidget *parent)
    : QDialog(parent), FBytes(std::move(ABytes))
{
    setObjectName(QStringLiteral("CsvZuordnungDialog"));
    setWindowTitle(QStringLiteral("CSV-Zuordnung"));
    // Keeps aktualisiere from drawing while the controls are still being filled; it draws once at
    // the end of the constructor.
    FBaue = true;

    // With ambiguities, the first one's message is shown instead of the general hint.
    lHinweis = new QLabel(AAnalyse.Unklarheiten.empty()
                              ? QStringLiteral("Der Aufbau dieser Datei gehört zu keiner Vorlage und keiner "
                                               "gespeicherten Zuordnung. Bitte sagen Sie, was ihre Spalten enthalten.")
                              : AAnalyse.Unklarheiten.front().Meldung
                                    + QStringLiteral(" Bitte wählen Sie unten, was für diese Datei gilt."));
    lHinweis->setObjectName(QStringLiteral("lHinweis"));
    lHinweis->setWordWrap(true);

    auto *gbSpalten = new QGroupBox(QStringLiteral("Spalten"));
    auto *spaltenFlaeche = new QWidget;
    FSpaltenForm = new QFormLayout(spaltenFlaeche);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("saSpalten"));
    scroll->setWidget(spaltenFlaeche);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes to the boxes inside, not to the area.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    (new QVBoxLayout(gbSpalten))->addWidget(scroll);

    auto *gbDatei = new QGroupBox(QStringLiteral("Inhalt der Datei"));
    tvDatei = tabelle("tvDatei", QStringLiteral("Inhalt der Datei"));
    (new QVBoxLayout(gbDatei))->addWidget(tvDatei);

    auto *gbVorschau = new QGroupBox(QStringLiteral("So werden die Buchungen gelesen"));
    tvPosten = tabelle("tvPosten", QStringLiteral("Gelesene Buchungen"));
    tvPosten->setColumnCount(6);
    tvPosten->setHorizontalHeaderLabels({QStringLiteral("Buchungstag"), QStringLiteral("Valuta"),
                                         QStringLiteral("Betrag"), QStringLiteral("Empfänger/Auftraggeber"),
                                         QStringLiteral("Verwendungszweck"), QStringLiteral("Saldo")});
    tvPosten->horizontalHeader()->setStretchLastSection(false);
    lErgebnis = new QLabel;
    lErgebnis->setObjectName(QStringLiteral("lErgebnis"));
    lErgebnis->setWordWrap(true);
    lErgebnis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *vorschau = new QVBoxLayout(gbVorschau);
    vorschau->addWidget(lErgebnis);
    vorschau->addWidget(tvPosten, 1);

    edName = new QLineEdit;
    edName->setObjectName(QStringLiteral("edName"));
    edName->setPlaceholderText(QStringLiteral("z. B. Meine Bank Girokonto"));
    // The name is filled in only for a mapping that does not come from a template.
    if (!AAnalyse.Zuordnung.Vorlage)
        edName->setText(AAnalyse.Zuordnung.Name);
    auto *name = new QFormLayout;
    auto *lName = new QLabel(QStringLiteral("&Name der Zuordnung:"));
    lName->setBuddy(edName);
    name->addRow(lName, edName);

    QDialogButtonBox *buttons = okAbbrechenButtons(this, [this] { btOkClick(); });
    // Looked up by object name so that zeigePosten can disable OK while the file cannot be read.
    btOk = buttons->findChild<QPushButton *>(QStringLiteral("btOk"));

    auto *links = new QVBoxLayout;
    // erzeugeDateiFelder creates cbTrenner and the other file controls, so it must run before the
    // waehle calls below.
    links->addWidget(erzeugeDateiFelder());
    links->addWidget(gbSpalten, 1);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(gbDatei, 1);
    rechts->addWidget(gbVorschau, 1);
    auto *mitte = new QHBoxLayout;
    mitte->addLayout(links, 0);
    mitte->addLayout(rechts, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lHinweis);
    layout->addLayout(mitte, 1);
    layout->addLayout(name);
    layout->addWidget(buttons);

    // What the reader found stands in the controls; what it could not decide stays "automatisch".
    const TCsvZuordnung &z = AAnalyse.Zuordnung;
    // Defaults: semicolon when the reader found no separator, UTF-8 when the encoding is
    // automatic.
    waehle(cbTrenner, QString(z.Trenner.isNull() ? QChar(u';') : z.Trenner));
    waehle(cbKodierung, int(z.Kodierung == TCsvKodierung::Automatisch ? TCsvKodierung::Utf8 : z.Kodierung));
    const bool datumUnklar = std::any_of(AAnalyse.Unklarheiten.begin(), AAnalyse.Unklarheiten.end(),
                                         [](const TCsvUnklarheit &u) {
                                             return u.Art == TCsvUnklarheit::Datumsreihenfolge;
                                         });
    // When the date order is ambiguous, the date form stays "automatisch" even if the analysis
    // holds one.
    waehle(cbDatumsform, datumUnklar ? QString() : z.Datumsform);
    waehle(cbDezimalzeichen, z.Dezimalzeichen.isNull() ? QString() : QString(z.Dezimalzeichen));
    // Splitting needs the separator and encoding chosen just above.
    zerlege();
    int kopf = -1, daten = 0;
    // KopfZeile is a record number (TCsvZeile::Zeile), not an index; it is turned into an index
    // into FZeilen. If not found, there is no header and the data start at index 0.
    if (AAnalyse.KopfZeile > 0) {
        const auto it = std::find_if(FZeilen.begin(), FZeilen.end(),
                                     [&](const TCsvZeile &r) { return r.Zeile == AAnalyse.KopfZeile; });
        if (it != FZeilen.end()) {
            kopf = int(it - FZeilen.begin());
            daten = kopf + 1;
        }
    } else if (!z.OhneKopfzeile()) {
        // Only a mapping that expects a header row gets the guessed start; a mapping without one
        // keeps its own first data row.
        std::tie(kopf, daten) = tabellenAnfang(FZeilen);
    }
    chKopfzeile->setChecked(kopf >= 0);
    // The spin box gets the mapping's own first data row when it has no header. Otherwise it gets
    // the record number at the data index. If that index lies past the end, it gets the header's
    // number plus one, and failing that 1.
    seErsteDatenzeile->setValue(z.OhneKopfzeile()                ? z.ErsteDatenzeile
                                : size_t(daten) < FZeilen.size() ? FZeilen[size_t(daten)].Zeile
                                : kopf >= 0                      ? FZeilen[size_t(kopf)].Zeile + 1
                                                                 : 1);
    // The fields of the columns: by the header texts the reader matched, else by position.
    if (kopf >= 0 && size_t(kopf) < FZeilen.size() && !z.OhneKopfzeile()) {
        const QStringList &koepfe = FZeilen[size_t(kopf)].Zellen;
        FFelder.assign(size_t(koepfe.size()), TCsvFeld::Ignorieren);
        std::vector<bool> vergeben(FFelder.size(), false);
        for (const TCsvSpalte &s : z.Spalten) {
            for (size_t i = 0; i < FFelder.size(); ++i) {
                if (!vergeben[i] && CsvKopfNorm(koepfe.at(qsizetype(i))) == CsvKopfNorm(s.Kopf)) {
                    vergeben[i] = true;
                    FFelder[i] = s.Feld;
                    break;
                }
            }
        }
    } else {
        // Without a header the saved fields are taken by position.
        for (const TCsvSpalte &s : z.Spalten)
            FFelder.push_back(s.Feld);
    }
    // baueSpalten fits FFelder to the actual column count before the boxes are made.
    baueSpalten();
    // The boxes of the columns show whole beside their labels.
    scroll->setMinimumWidth(spaltenFlaeche->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    FBaue = false;
    aktualisiere();

    // A new separator or encoding changes the records and their cell counts, so the file is split
    // again and the boxes rebuilt.
    const auto neuZerlegen = [this] {
        zerlege();
        baueSpalten();
        aktualisiere();
    };
    connect(cbTrenner, &QComboBox::currentIndexChanged, this, neuZerlegen);
    connect(cbKodierung, &QComboBox::currentIndexChanged, this, neuZerlegen);
    // The first data row and the header check decide which record gives the header texts, so the
    // boxes are rebuilt; FFelder keeps its fields by position.
    connect(seErsteDatenzeile, &QSpinBox::valueChanged, this, [this] {
        baueSpalten();
        aktualisiere();
    });
    connect(chKopfzeile, &QCheckBox::toggled, this, [this] {
        baueSpalten();
        aktualisiere();
    });
    // Date form and decimal sign only change how cells are read, so only the views are redrawn.
    connect(cbDatumsform, &QComboBox::currentIndexChanged, this, &TCsvZuordnungDialog::aktualisiere);
    connect(cbDezimalzeichen, &QComboBox::currentIndexChanged, this, &TCsvZuordnungDialog::aktualisiere);

    QSize groesse(980, 660);
    // 980×660 by default, shrunk to the screen's available size less 40 pixels of height.
    if (const QScreen *bildschirm = parent ? parent->screen() : screen())
        groesse = groesse.boundedTo(bildschirm->availableSize() - QSize(0, 40));
    resize(groesse);
}

QWidget *TCsvZuordnungDialog::erzeugeDateiFelder()
{
    cbTrenner = auswahl("cbTrenner", QStringLiteral("Trennzeichen"));
    cbTrenner->addItem(QStringLiteral("Semikolon ( ; )"), QStringLiteral(";"));
    cbTrenner->addItem(QStringLiteral("Komma ( , )"), QStringLiteral(","));
    cbTrenner->addItem(QStringLiteral("Tabulator"), QStringLiteral("\t"));
    cbKodierung = auswahl("cbKodierung", QStringLiteral("Zeichensatz"));
    cbKodierung->addItem(QStringLiteral("UTF-8"), int(TCsvKodierung::Utf8));
    cbKodierung->addItem(QStringLiteral("Windows-1252 (ANSI)"), int(TCsvKodierung::Windows1252));
    seErsteDatenzeile = new QSpinBox;
    seErsteDatenzeile->setObjectName(QStringLiteral("seErsteDatenzeile"));
    seErsteDatenzeile->setAccessibleName(QStringLiteral("Erste Datenzeile"));
    // Record numbers start at 1.
    seErsteDatenzeile->setRange(1, 1'000'000);
    chKopfzeile = new QCheckBox(QStringLiteral("Die Zeile davor ist die &Kopfzeile"));
    chKopfzeile->setObjectName(QStringLiteral("chKopfzeile"));
    cbDatumsform = auswahl("cbDatumsform", QStringLiteral("Datumsform"));
    // Empty data means automatic, and Zuordnung stores it as an empty date form.
    cbDatumsform->addItem(QStringLiteral("automatisch"), QString());
    for (const QString &form : CsvDatumsformen())
        cbDatumsform->addItem(form, form);
    cbDezimalzeichen = auswahl("cbDezimalzeichen", QStringLiteral("Dezimalzeichen"));
    cbDezimalzeichen->addItem(QStringLiteral("automatisch"), QString());
    cbDezimalzeichen->addItem(QStringLiteral("Komma ( 1.234,56 )"), QStringLiteral(","));
    cbDezimalzeichen->addItem(QStringLiteral("Punkt ( 1,234.56 )"), QStringLiteral("."));

    auto *gbDatei = new QGroupBox(QStringLiteral("Datei"));
    auto *form = new QFormLayout(gbDatei);
    const auto zeile = [form](const QString &text, QWidget *feld) {
        auto *l = new QLabel(text);
        l->setBuddy(feld);
        form->addRow(l, feld);
    };
    zeile(QStringLiteral("&Trennzeichen:"), cbTrenner);
    zeile(QStringLiteral("&Zeichensatz:"), cbKodierung);
    zeile(QStringLiteral("Erste &Datenzeile:"), seErsteDatenzeile);
    // The header check sits on its own row without a label.
    form->addRow(QString(), chKopfzeile);
    zeile(QStringLiteral("Datums&form:"), cbDatumsform);
    zeile(QStringLiteral("Dezi&malzeichen:"), cbDezimalzeichen);
    return gbDatei;
}

bool TCsvZuordnungDialog::Execute()
{
    // True when the dialog was accepted through OK.
    edName->setFocus();
    return exec() == Accepted;
}

void TCsvZuordnungDialog::zerlege()
{
    FZeilen.clear();
    FZerlegeFehler.clear();
    const auto kodierung = TCsvKodierung(cbKodierung->currentData().toInt());
    // On a decode or split error FZeilen stays empty and the message is kept; zeigePosten shows it
    // instead of a preview and disables OK.
    try {
        const QString text = DekodiereCsv(FBytes, kodierung);
        // Only the first character of the separator item's data is used.
        FZeilen = ZerlegeCsv(text, cbTrenner->currentData().toString().front(), TCsvGrenzen()).Zeilen();
    } catch (const EVuskError &e) {
        FZerlegeFehler = e.message();
    }
}

int TCsvZuordnungDialog::ersteDatenzeile() const
{
    return seErsteDatenzeile->value();
}

int TCsvZuordnungDialog::datenIndex() const
{
    const int zeile = ersteDatenzeile();
    // Record numbers need not follow one another, so the first record at or after the chosen
    // number is taken; FZeilen.size() when there is none.
    return int(std::find_if(FZeilen.begin(), FZeilen.end(), [&](const TCsvZeile &r) { return r.Zeile >= zeile; })
               - FZeilen.begin());
}

int TCsvZuordnungDialog::kopfIndex() const
{
    if (!chKopfzeile->isChecked())
        return -1;
    // The header is the nearest non-empty record before the first data record, and only while the
    // check is set.
    for (int i = datenIndex() - 1; i >= 0; --i) {
        if (!FZeilen[size_t(i)].IstLeer())
            return i;
    }
    return -1;
}

void TCsvZuordnungDialog::baueSpalten()
{
    const int kopf = kopfIndex();
    // Columns are the most cells among the header and up to DateiZeilen data records, at least 1.
    qsizetype anzahl = kopf >= 0 ? FZeilen[size_t(kopf)].Zellen.size() : 0;
    const size_t daten = size_t(datenIndex());
    for (size_t i = daten; i < FZeilen.size() && i < daten + DateiZeilen; ++i)
        anzahl = std::max(anzahl, FZeilen[i].Zellen.size());
    // Resizing keeps the fields of the columns that remain, gives new ones Ignorieren and drops
    // the extra.
    FFelder.resize(size_t(std::max<qsizetype>(anzahl, 1)), TCsvFeld::Ignorieren);

    // Removing the rows also deletes their boxes, so the pointers in FSpaltenBoxen are dropped
    // with them.
    while (FSpaltenForm->rowCount() > 0)
        FSpaltenForm->removeRow(0);
    FSpaltenBoxen.clear();
    for (size_t i = 0; i < FFelder.size(); ++i) {
        const QString kopfText = kopf >= 0 ? FZeilen[size_t(kopf)].Zellen.value(qsizetype(i)).trimmed() : QString();
        const QString spalte = QStringLiteral("Spalte %1").arg(i + 1);
        QComboBox *cb = auswahl("", kopfText.isEmpty() ? spalte : spalte + QStringLiteral(" ") + kopfText);
        cb->setObjectName(QStringLiteral("cbSpalte%1").arg(i + 1));
        for (const TCsvFeldInfo &info : CsvFelder()) {
            // A field that cannot be assigned is still listed in the column it already holds, so
            // that the current value can be shown.
            if (info.Zuordenbar || info.Feld == FFelder[i])
                cb->addItem(info.Bezeichnung, int(info.Feld));
        }
        waehle(cb, int(FFelder[i]));
        // The index i stays valid because FFelder and the boxes are rebuilt together.
        connect(cb, &QComboBox::currentIndexChanged, this, [this, i, cb] {
            FFelder[i] = TCsvFeld(cb->currentData().toInt());
            aktualisiere();
        });
        auto *l = new QLabel(kopfText.isEmpty() ? spalte + u':' : QStringLiteral("%1 „%2“:").arg(spalte, kopfText));
        l->setBuddy(cb);
        FSpaltenForm->addRow(l, cb);
        FSpaltenBoxen.push_back(cb);
    }
}

TCsvZuordnung TCsvZuordnungDialog::Zuordnung() const
{
    TCsvZuordnung z;
    z.Name = edName->text().trimmed();
    z.Trenner = cbTrenner->currentData().toString().front();
    z.Kodierung = TCsvKodierung(cbKodierung->currentData().toInt());
    z.Datumsform = cbDatumsform->currentData().toString();
    const QString dezimal = cbDezimalzeichen->currentData().toString();
    z.Dezimalzeichen = dezimal.isEmpty() ? QChar() : dezimal.front();
    const int kopf = kopfIndex();
    // The first data row is stored only without a header; with one, the columns carry the header
    // texts instead.
    if (kopf < 0)
        z.ErsteDatenzeile = ersteDatenzeile();
    for (size_t i = 0; i < FFelder.size(); ++i)
        z.Spalten.push_back(
            {kopf >= 0 ? FZeilen[size_t(kopf)].Zellen.value(qsizetype(i)) : QString(), FFelder[i], true});
    return z;
}

void TCsvZuordnungDialog::aktualisiere()
{
    if (FBaue)
        return;
    zeigeDatei();
    zeigePosten();
}

void TCsvZuordnungDialog::zeigeDatei()
{
    const int daten = datenIndex();
    const int kopf = kopfIndex();
    // The excerpt starts DateiZeilenDavor records before the header, or before the data when there
    // is no header. Example: header 10, data 11 gives records 6 to 35, cut at the end of the file.
    const int von = std::max(0, std::min(kopf >= 0 ? kopf : daten, daten) - DateiZeilenDavor);
    const int bis = std::min(int(FZeilen.size()), von + DateiZeilen);
    tvDatei->clear();
    tvDatei->setRowCount(std::max(0, bis - von));
    tvDatei->setColumnCount(int(FFelder.size()));
    QStringList spalten, zeilen;
    for (size_t i = 0; i < FFelder.size(); ++i) {
        spalten << (FFelder[i] == TCsvFeld::Ignorieren
                        ? QString::number(i + 1)
                        : QStringLiteral("%1 %2").arg(i + 1).arg(CsvFeldInfo(FFelder[i]).Bezeichnung));
    }
    tvDatei->setHorizontalHeaderLabels(spalten);
    QFont fett = tvDatei->font();
    fett.setBold(true);
    const QColor grau = palette().color(QPalette::Disabled, QPalette::Text);
    for (int r = von; r < bis; ++r) {
        const TCsvZeile &z = FZeilen[size_t(r)];
        zeilen << QString::number(z.Zeile);
        // Cells beyond the assigned columns are not shown.
        for (qsizetype c = 0; c < z.Zellen.size() && c < qsizetype(FFelder.size()); ++c) {
            auto *item = zelle(QString(z.Zellen.at(c)).replace(u'\n', u' '));
            // The header is bold; records before the data are grey.
            if (r == kopf)
                item->setFont(fett);
            else if (r < daten)
                item->setForeground(grau);
            tvDatei->setItem(r - von, int(c), item);
        }
    }
    tvDatei->setVerticalHeaderLabels(zeilen);
    tvDatei->resizeColumnsToContents();
    // Column widths are capped at 220 pixels.
    for (int c = 0; c < tvDatei->columnCount(); ++c)
        tvDatei->setColumnWidth(c, std::min(tvDatei->columnWidth(c), 220));
}

void TCsvZuordnungDialog::zeigePosten()
{
    // The whole file is read with the current mapping into a statement used only for this preview;
    // after a split error it is not read at all.
    TSwiftMT940File auszug;
    QString fehler = FZerlegeFehler;
    TCsvErgebnis ergebnis;
    if (fehler.isEmpty()) {
        const TCsvZuordnung z = Zuordnung();
        try {
            ergebnis = LeseBankCsv(FBytes, auszug, &z);
        } catch (const EVuskError &e) {
            fehler = e.message();
        }
    }
    const TUmsatzliste &posten = auszug.Umsatzliste();
    // The preview stays empty on error and holds at most VorschauPosten rows.
    tvPosten->setRowCount(fehler.isEmpty() ? int(std::min<size_t>(posten.size(), VorschauPosten)) : 0);
    for (int r = 0; r < tvPosten->rowCount(); ++r) {
        const TUmsatz &u = *posten[size_t(r)];
        tvPosten->setItem(r, 0, zelle(datumText(u.Buchungsdatum())));
        tvPosten->setItem(r, 1, zelle(datumText(u.Valuta())));
        tvPosten->setItem(r, 2, zelle(betragText(u.Betrag()), true));
        tvPosten->setItem(r, 3, zelle(u.SenderEmpfaengerName()));
        tvPosten->setItem(r, 4, zelle(u.Sepa().Verwendungszweck));
        tvPosten->setItem(r, 5, zelle(betragText(u.Saldo()), true));
    }
    tvPosten->resizeColumnsToContents();
    for (int c = 0; c < tvPosten->columnCount(); ++c)
        tvPosten->setColumnWidth(c, std::min(tvPosten->columnWidth(c), 260));
    if (fehler.isEmpty()) {
        // Counts every booking read and notes how many pending ones were left out.
        QString text = QStringLiteral("%1 Buchungen gelesen").arg(posten.size());
        if (ergebnis.Vorgemerkt > 0)
            text += QStringLiteral(", %1 vorgemerkte ausgelassen").arg(ergebnis.Vorgemerkt);
        lErgebnis->setText(text + u'.');
        lErgebnis->setStyleSheet(QString());
    } else {
        lErgebnis->setText(fehler);
        lErgebnis->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    }
    // OK is only possible while the file reads without error.
    btOk->setEnabled(fehler.isEmpty());
}

void TCsvZuordnungDialog::btOkClick()
{
    const TCsvZuordnung z = Zuordnung();
    // A name is required; the dialog stays open with focus on it.
    if (z.Name.isEmpty()) {
        MessageBox::warning(this, DialogText::NameFehlt);
        edName->setFocus();
        return;
    }
    const std::vector<TCsvZuordnung> gespeichert = GespeicherteCsvZuordnungen();
    // A saved mapping with the same name is replaced only after the user answers yes.
    if (std::any_of(gespeichert.begin(), gespeichert.end(), [&](const TCsvZuordnung &g) { return g.Name == z.Name; })
        && MessageBox::question(
               this, QStringLiteral("Eine Zuordnung „%1“ gibt es schon. Soll sie ersetzt werden?").arg(z.Name))
               != MessageBox::Ja)
        return;
    try {
        SpeichereCsvZuordnung(z);
    } catch (const EVuskError &e) {
        // If saving fails, the dialog stays open.
        MessageBox::error(this, e.message());
        edName->setFocus();
        return;
    }
    accept();
}
