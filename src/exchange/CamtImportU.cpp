#include "CamtImportU.h"

#include "BankCsvU.h"
#include "ImportSwiftMT940BookingU.h"
#include "ImportSwiftMT940U.h"
#include "TextDateiU.h"
#include "core/Convert.h"

#include <QFile>
#include <QRegularExpression>

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

namespace {

using pugi::xml_node;

// Whether the elements of the document being read carry a namespace prefix; names are then
// compared without it. Set per document, so that the common case is a plain comparison.
thread_local bool t_mitPraefix = false;

// Text nodes have an empty name and so never match.
bool heisst(xml_node node, const char *name)
{
    const char *full = node.name();
    if (t_mitPraefix) {
        if (const char *colon = std::strchr(full, ':'))
            full = colon + 1;
    }
    return full[0] == name[0] && std::strcmp(full, name) == 0;
}

xml_node kind(xml_node node, const char *name)
{
    for (xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (heisst(c, name))
            return c;
    }
    return {};
}

xml_node pfad(xml_node node, std::initializer_list<const char *> namen)
{
    for (const char *name : namen) {
        if (!node)
            break;
        node = kind(node, name);
    }
    return node;
}

template<class F>
void fuerAlle(xml_node node, const char *name, F f)
{
    for (xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (heisst(c, name))
            f(c);
    }
}

// The text of an element; control characters become blanks, as in every bank file.
QString text(xml_node node)
{
    QString result = QString::fromUtf8(node.child_value()).trimmed();
    BlankControlChars(result);
    return result;
}

QString text(xml_node node, std::initializer_list<const char *> namen)
{
    return text(pfad(node, namen));
}

// A party's name: directly below it, or below Pty (version 8).
QString name(xml_node partei)
{
    const QString direkt = text(partei, {"Nm"});
    return direkt.isEmpty() ? text(partei, {"Pty", "Nm"}) : direkt;
}

QString bic(xml_node agent)
{
    const QString alt = text(agent, {"FinInstnId", "BIC"});
    return alt.isEmpty() ? text(agent, {"FinInstnId", "BICFI"}) : alt;
}

bool ziffern(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Digits with at most five decimals after a full stop, as the schema allows.
Currency betrag(xml_node node)
{
    const QString wert = text(node);
    const qsizetype punkt = wert.indexOf(u'.');
    const QStringView ganz = QStringView(wert).left(punkt < 0 ? wert.size() : punkt);
    const QStringView bruch = punkt < 0 ? QStringView(u"0") : QStringView(wert).sliced(punkt + 1);
    if (!ziffern(ganz) || ganz.size() > 18 || !ziffern(bruch) || bruch.size() > 5)
        throw ECamtError(QStringLiteral("Die camt-Datei enthält einen ungültigen Betrag: %1").arg(KurzZitat(wert)));
    return StrToCurr(wert, u'.');
}

// Dt, or the day of DtTm.
std::optional<TDateTime> datum(xml_node node)
{
    if (!node)
        return std::nullopt;
    QString wert = text(node, {"Dt"});
    if (wert.isEmpty())
        wert = text(node, {"DtTm"}).left(10);
    if (wert.isEmpty())
        return std::nullopt;
    const QStringView w = wert;
    TDateTime result;
    if (wert.size() != 10 || w[4] != u'-' || w[7] != u'-' || !ziffern(w.left(4)) || !ziffern(w.mid(5, 2))
        || !ziffern(w.mid(8, 2)) || !TryEncodeDate(w.left(4).toInt(), w.mid(5, 2).toInt(), w.mid(8, 2).toInt(), result))
        throw ECamtError(QStringLiteral("Die camt-Datei enthält ein ungültiges Datum: %1").arg(KurzZitat(wert)));
    return result;
}

QString waehrung(xml_node amt)
{
    QString result = QString::fromUtf8(amt.attribute("Ccy").value()).trimmed().left(3);
    BlankControlChars(result);
    return result;
}

TKennung kennung(xml_node node)
{
    const QString wert = text(node, {"CdtDbtInd"});
    if (wert == u"CRDT")
        return kPlus;
    if (wert == u"DBIT")
        return kMinus;
    throw ECamtError(
        QStringLiteral("Die camt-Datei enthält eine ungültige Soll/Haben-Kennung: %1").arg(KurzZitat(wert)));
}

// What an entry gives to each of its items.
struct Eintrag
{
    TDateTime buchungsdatum = 0;
    TDateTime valuta = 0;
    QString bankreferenz;
    QString referenz;
    QString buchungsinfo;
    QString schluessel;
    QString gvc;
    bool vorgemerkt = false;
};

// Entries the bank has not booked (PDNG pending, INFO, FUTR): only "BOOK" or no status is booked.
bool gebucht(xml_node n)
{
    const xml_node sts = kind(n, "Sts");
    if (!sts)
        return true;
    // Up to version 7 the code is the element's text, from version 8 on it stands in Cd.
    QString status = text(sts);
    if (status.isEmpty())
        status = text(sts, {"Cd"});
    return status.isEmpty() || status == u"BOOK";
}

// The bank transaction code: the German proprietary form "NTRF+166+931" gives code and GVC.
void buchungscode(xml_node bkTxCd, QString &schluessel, QString &gvc)
{
    if (!bkTxCd)
        return;
    const QString proprietaer = text(bkTxCd, {"Prtry", "Cd"});
    if (!proprietaer.isEmpty()) {
        const QStringList teile = proprietaer.split(u'+');
        schluessel = teile.value(0);
        gvc = teile.value(1);
        return;
    }
    const QStringList domaene = {text(bkTxCd, {"Domn", "Cd"}), text(bkTxCd, {"Domn", "Fmly", "Cd"}),
                                 text(bkTxCd, {"Domn", "Fmly", "SubFmlyCd"})};
    if (!domaene.first().isEmpty())
        schluessel = domaene.join(u'-');
}

QString ohneNotProvided(const QString &wert)
{
    return wert == u"NOTPROVIDED" ? QString() : wert;
}

class CamtLeser
{
public:
    CamtLeser(TSwiftMT940File &auszug, const TCamtGrenzen &grenzen) : m_auszug(auszug), m_grenzen(grenzen) {}

    void dokument(QByteArrayView xml)
    {
        pugi::xml_document doc;
        // No DOCTYPE node, no entity but the five predefined ones, no network.
        const pugi::xml_parse_result ok = doc.load_buffer(xml.data(), size_t(xml.size()), pugi::parse_default,
                                                          pugi::encoding_auto);
        if (!ok)
            throw ECamtError(
                QStringLiteral("Die Datei ist kein gültiges XML-Dokument (Fehler bei Zeichen %1).").arg(ok.offset));
        const xml_node wurzel = doc.document_element();
        t_mitPraefix = std::strchr(wurzel.name(), ':') != nullptr;
        if (!heisst(wurzel, "Document"))
            throw keinCamt();
        pruefeVersion(wurzel);
        bool gefunden = false;
        for (const char *art : {"BkToCstmrStmt", "BkToCstmrAcctRpt", "BkToCstmrDbtCdtNtfctn"}) {
            const xml_node nachricht = kind(wurzel, art);
            if (!nachricht)
                continue;
            for (const char *teil : {"Stmt", "Rpt", "Ntfctn"})
                fuerAlle(nachricht, teil, [&](xml_node a) {
                    gefunden = true;
                    auszug(a);
                });
        }
        if (!gefunden)
            throw keinCamt();
    }

private:
    static ECamtError keinCamt()
    {
        return ECamtError(QStringLiteral("Die Datei enthält keinen Kontoauszug im camt-Format."));
    }

    static void pruefeVersion(xml_node wurzel)
    {
        static const QRegularExpression ns(QStringLiteral("camt\\.05[234]\\.001\\.(\\d\\d)"));
        for (const pugi::xml_attribute a : wurzel.attributes()) {
            if (std::strncmp(a.name(), "xmlns", 5) != 0)
                continue;
            const QRegularExpressionMatch m = ns.match(QString::fromUtf8(a.value()));
            if (!m.hasMatch())
                continue;
            const int version = m.captured(1).toInt();
            if (version < 1 || version > 8)
                throw ECamtError(QStringLiteral("Die camt-Version %1 wird nicht unterstützt.")
                                     .arg(KurzZitat(QString::fromUtf8(a.value()))));
        }
    }

    void auszug(xml_node a)
    {
        if (!m_auszug.AuftragsreferenzNr()) {
            const QString id = text(a, {"Id"});
            if (!id.isEmpty())
                m_auszug.AddLine(TSwift940Line(QStringLiteral("20"), id));
        }
        if (!m_auszug.Kontobezeichnung()) {
            const QString iban = text(a, {"Acct", "Id", "IBAN"});
            const QString andere = text(a, {"Acct", "Id", "Othr", "Id"});
            if (!iban.isEmpty() && !iban.contains(u'/'))
                m_auszug.AddLine(TSwift940Line(QStringLiteral("25"), iban));
            else if (!andere.isEmpty())
                m_auszug.AddLine(TSwift940Line(QStringLiteral("25"), u'/' + andere));
        }
        if (!m_auszug.Auszugsnummer()) {
            QString nummer = text(a, {"ElctrncSeqNb"});
            if (nummer.isEmpty())
                nummer = text(a, {"LglSeqNb"});
            if (!nummer.isEmpty() && nummer.size() <= 9
                && std::all_of(nummer.begin(), nummer.end(), [](QChar c) { return c.isDigit(); }))
                m_auszug.AddLine(TSwift940Line(QStringLiteral("28C"), nummer));
        }
        salden(a);
        fuerAlle(a, "Ntry", [&](xml_node n) { eintrag(n); });
    }

    void salden(xml_node a)
    {
        std::unique_ptr<TSaldo> anfang, vorher, schluss;
        fuerAlle(a, "Bal", [&](xml_node bal) {
            const QString art = text(bal, {"Tp", "CdOrPrtry", "Cd"});
            std::unique_ptr<TSaldo> *ziel = art == u"OPBD"   ? &anfang
                                            : art == u"PRCD" ? &vorher
                                            : art == u"CLBD" ? &schluss
                                                             : nullptr;
            if (!ziel || *ziel)
                return;
            const xml_node amt = kind(bal, "Amt");
            const TKennung k = kennung(bal);
            const Currency wert = betrag(amt);
            *ziel = std::make_unique<TSaldo>(k, datum(kind(bal, "Dt")).value_or(0), waehrung(amt),
                                             k == kMinus ? -wert : wert);
        });
        if (anfang || vorher)
            m_auszug.AddAnfangsSaldo(std::move(anfang ? anfang : vorher));
        if (schluss)
            m_auszug.AddSchlussSaldo(std::move(schluss));
    }

    void eintrag(xml_node n)
    {
        Eintrag e;
        e.vorgemerkt = !gebucht(n);
        const std::optional<TDateTime> buchung = datum(kind(n, "BookgDt"));
        const std::optional<TDateTime> valuta = datum(kind(n, "ValDt"));
        // A pending entry without any date says nothing that could ever be booked.
        if (!buchung && !valuta && e.vorgemerkt)
            return;
        if (!buchung && !valuta)
            throw ECamtError(QStringLiteral("Ein Umsatz der camt-Datei hat kein Buchungsdatum."));
        e.buchungsdatum = buchung ? *buchung : *valuta;
        e.valuta = valuta.value_or(e.buchungsdatum);
        e.bankreferenz = text(n, {"AcctSvcrRef"});
        e.referenz = text(n, {"NtryRef"});
        e.buchungsinfo = text(n, {"AddtlNtryInf"});
        buchungscode(kind(n, "BkTxCd"), e.schluessel, e.gvc);

        const TKennung k = kennung(n);
        const Currency wert = betrag(kind(n, "Amt"));
        const Currency summe = k == kMinus ? -wert : wert;

        std::vector<xml_node> details;
        fuerAlle(n, "NtryDtls", [&](xml_node d) { fuerAlle(d, "TxDtls", [&](xml_node t) { details.push_back(t); }); });
        if (details.size() > 1 && teileSummieren(details, k, summe)) {
            for (xml_node t : details)
                posten(e, t, *teilBetrag(t, k));
            return;
        }
        posten(e, details.size() == 1 ? details.front() : xml_node(), summe);
    }

    // The signed amount of a transaction, none when it gives none.
    static std::optional<Currency> teilBetrag(xml_node t, TKennung eintragsKennung)
    {
        xml_node amt = kind(t, "Amt");
        if (!amt)
            amt = pfad(t, {"AmtDtls", "TxAmt", "Amt"});
        if (!amt)
            return std::nullopt;
        const TKennung k = kind(t, "CdtDbtInd") ? kennung(t) : eintragsKennung;
        const Currency wert = betrag(amt);
        return k == kMinus ? -wert : wert;
    }

    // A batch is split only when every transaction gives its amount and they add up to the entry.
    static bool teileSummieren(const std::vector<xml_node> &details, TKennung k, Currency summe)
    {
        Currency gesamt;
        for (xml_node t : details) {
            const std::optional<Currency> teil = teilBetrag(t, k);
            if (!teil)
                return false;
            gesamt += *teil;
        }
        return gesamt == summe;
    }

    void posten(const Eintrag &e, xml_node t, Currency wert)
    {
        if (++m_anzahl > m_grenzen.maxUmsaetze)
            throw ECamtError(QStringLiteral("Die camt-Datei enthält mehr als %1 Umsätze.").arg(m_grenzen.maxUmsaetze));
        TUmsatzDaten d;
        d.Valuta = e.valuta;
        d.Buchungsdatum = e.buchungsdatum;
        d.Betrag = wert;
        d.Kennung = wert < Currency() ? kMinus : kPlus;
        d.Vorgemerkt = e.vorgemerkt;
        d.Bankreferenz = e.bankreferenz;
        d.Buchungsschluessel = e.schluessel;
        d.GVC = e.gvc;
        buchungscode(kind(t, "BkTxCd"), d.Buchungsschluessel, d.GVC);

        TSepaFelder &s = d.Sepa;
        const xml_node refs = kind(t, "Refs");
        s.EndToEndReferenz = ohneNotProvided(text(refs, {"EndToEndId"}));
        s.Mandatsreferenz = text(refs, {"MndtId"});
        if (const QString bank = text(refs, {"AcctSvcrRef"}); !bank.isEmpty())
            d.Bankreferenz = bank;
        d.Referenz = s.EndToEndReferenz.isEmpty() ? e.referenz : s.EndToEndReferenz;

        const xml_node parteien = kind(t, "RltdPties");
        const xml_node agenten = kind(t, "RltdAgts");
        const bool eingang = d.Kennung == kPlus;
        // The counterparty: who paid for an incoming item, who was paid for an outgoing one.
        const char *partei = eingang ? "Dbtr" : "Cdtr";
        s.Name = name(kind(parteien, partei));
        s.IBAN = text(parteien, {eingang ? "DbtrAcct" : "CdtrAcct", "Id", "IBAN"});
        s.BIC = bic(kind(agenten, eingang ? "DbtrAgt" : "CdtrAgt"));
        s.AbweichenderAuftraggeber = name(kind(parteien, "UltmtDbtr"));
        s.AbweichenderEmpfaenger = name(kind(parteien, "UltmtCdtr"));
        s.GlaeubigerId = text(parteien, {"Cdtr", "Id", "PrvtId", "Othr", "Id"});
        if (s.GlaeubigerId.isEmpty())
            s.GlaeubigerId = text(parteien, {"Cdtr", "Pty", "Id", "PrvtId", "Othr", "Id"});
        s.Rueckgabegrund = text(t, {"RtrInf", "Rsn", "Cd"});

        QStringList zweck;
        const xml_node rmtInf = kind(t, "RmtInf");
        fuerAlle(rmtInf, "Ustrd", [&](xml_node u) { zweck << text(u); });
        fuerAlle(rmtInf, "Strd", [&](xml_node st) {
            const QString ref = text(st, {"CdtrRefInf", "Ref"});
            if (!ref.isEmpty())
                zweck << ref;
        });
        zweck.removeAll(QString());
        s.Verwendungszweck = zweck.join(u' ');

        d.SenderEmpfaengerName = s.Name;
        d.AbweichenderEmpfaenger = eingang ? s.AbweichenderAuftraggeber : s.AbweichenderEmpfaenger;
        const QString info = text(t, {"AddtlTxInf"});
        for (const auto &[nummer, wertText] : {std::pair{u"00", info.isEmpty() ? e.buchungsinfo : info},
                                               std::pair{u"20", s.Verwendungszweck}, std::pair{u"32", s.Name}}) {
            if (!wertText.isEmpty())
                d.Buchungstext << QString::fromUtf16(nummer) + wertText;
        }
        m_auszug.AddUmsatz(std::make_unique<TUmsatz>(std::move(d)));
    }

    TSwiftMT940File &m_auszug;
    const TCamtGrenzen &m_grenzen;
    qsizetype m_anzahl = 0;
};

struct ZipSchliessen
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipDateiSchliessen
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

ECamtError zipFehler()
{
    return ECamtError(QStringLiteral("Das ZIP-Archiv kann nicht gelesen werden."));
}

} // namespace

void LeseCamt(QByteArrayView AXml, TSwiftMT940File &AAuszug, const TCamtGrenzen &AGrenzen)
{
    AAuszug.Clear();
    CamtLeser(AAuszug, AGrenzen).dokument(AXml);
    AAuszug.CalculateUmsatzSaldos();
}

void LeseCamtZip(QByteArrayView AZip, TSwiftMT940File &AAuszug, const TCamtGrenzen &AGrenzen)
{
    zip_error_t fehler;
    zip_error_init(&fehler);
    zip_source_t *quelle = zip_source_buffer_create(AZip.data(), zip_uint64_t(AZip.size()), 0, &fehler);
    if (!quelle)
        throw zipFehler();
    std::unique_ptr<zip_t, ZipSchliessen> archiv(zip_open_from_source(quelle, ZIP_RDONLY, &fehler));
    zip_error_fini(&fehler);
    if (!archiv) {
        zip_source_free(quelle);
        throw zipFehler();
    }
    const zip_int64_t anzahl = zip_get_num_entries(archiv.get(), 0);
    if (anzahl > AGrenzen.maxZipDateien)
        throw ECamtError(QStringLiteral("Das ZIP-Archiv enthält mehr als %1 Dateien.").arg(AGrenzen.maxZipDateien));
    std::map<QString, zip_uint64_t> dateien; // in the order of their names
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(archiv.get(), zip_uint64_t(i), 0));
        if (name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
            dateien.emplace(name, zip_uint64_t(i));
    }
    if (dateien.empty())
        throw ECamtError(QStringLiteral("Das ZIP-Archiv enthält keine camt-Dateien."));

    AAuszug.Clear();
    CamtLeser leser(AAuszug, AGrenzen);
    qint64 entpackt = 0;
    for (const auto &[name, index] : dateien) {
        std::unique_ptr<zip_file_t, ZipDateiSchliessen> datei(zip_fopen_index(archiv.get(), index, 0));
        if (!datei)
            throw ECamtError(QStringLiteral("%1: Die Datei im ZIP-Archiv kann nicht gelesen werden.").arg(name));
        // The sizes the archive states are not trusted: reading stops at the limit.
        QByteArray inhalt;
        char puffer[1 << 16];
        for (;;) {
            const zip_int64_t gelesen = zip_fread(datei.get(), puffer, sizeof puffer);
            if (gelesen < 0)
                throw ECamtError(QStringLiteral("%1: Die Datei im ZIP-Archiv kann nicht gelesen werden.").arg(name));
            if (gelesen == 0)
                break;
            entpackt += gelesen;
            if (entpackt > AGrenzen.maxEntpackt)
                throw ECamtError(
                    QStringLiteral("Das ZIP-Archiv ist entpackt größer als %1 Bytes.").arg(AGrenzen.maxEntpackt));
            inhalt.append(puffer, gelesen);
        }
        try {
            leser.dokument(inhalt);
        } catch (const EVuskError &e) {
            throw ECamtError(name + QStringLiteral(": ") + e.message());
        }
    }
    AAuszug.CalculateUmsatzSaldos();
}

TAuszugsformat KontoauszugsFormat(const QString &ADateiName)
{
    QByteArray anfang;
    {
        QFile datei(ADateiName);
        if (!datei.open(QIODevice::ReadOnly))
            throw EVuskError(QStringLiteral("Die Datei %1 kann nicht geöffnet werden.").arg(ADateiName));
        anfang = datei.read(64 * 1024);
    }
    if (anfang.startsWith("PK\x03\x04") || anfang.startsWith("PK\x05\x06"))
        return TAuszugsformat::CamtZip;
    // XML: after a byte-order mark and blanks comes "<" (UTF-16 has zero bytes between).
    QByteArray kern = anfang;
    if (kern.startsWith("\xEF\xBB\xBF"))
        kern.remove(0, 3);
    kern.replace('\0', QByteArray());
    kern.replace("\xFF\xFE", QByteArray()).replace("\xFE\xFF", QByteArray());
    if (kern.trimmed().startsWith('<'))
        return TAuszugsformat::Camt;
    return SiehtAusWieBankCsv(anfang) ? TAuszugsformat::BankCsv : TAuszugsformat::MT940;
}

void LeseKontoauszug(const QString &ADateiName, TSwiftMT940File &AAuszug)
{
    switch (KontoauszugsFormat(ADateiName)) {
    case TAuszugsformat::CamtZip: LeseCamtZip(ReadFileBytes(ADateiName), AAuszug); return;
    case TAuszugsformat::Camt: LeseCamt(ReadFileBytes(ADateiName), AAuszug); return;
    case TAuszugsformat::BankCsv: LeseBankCsvDatei(ADateiName, AAuszug); return;
    case TAuszugsformat::MT940: break;
    }
    TImportSwiftMT940 import;
    import.LoadFromFile(ADateiName);
    import.WriteToSwiftMT940File(AAuszug);
}
