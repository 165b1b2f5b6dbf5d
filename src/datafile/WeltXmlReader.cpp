// Reading the data document into the world.

#include "WeltU.h"

#include "DokumentVorab.h"

#include "DocumentEncoding.h"
#include "PugiSpeicher.h"
#include "UpdateBracket.h"
#include "XmlLookup.h"
#include "XmlValueU.h"
#include "core/VuskError.h"
#include "model/BuchungU.h"
#include "model/BuchungenU.h"
#include "model/EmpfaengerU.h"
#include "model/KategorienU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"
#include "model/ZuordnungsRegelnU.h"

#include <string>
#include <string_view>
#include <unordered_map>

// Before main, so that no thread parses yet while the functions change.
[[maybe_unused]] const bool pugiSpeicher = PugiSpeicherEinrichten();

namespace {

// Transparent hash: together with std::equal_to<> in NameMap, lookups can pass a std::string_view
// of the raw attribute text without building a std::string first.
struct StringHash
{
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Maps keyed by attribute text as it stands in the document, before m_values decodes it; a raw
// spelling and its decoded name can both be keys for the same object.
template<class T>
using NameMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

// Turns a failed pugixml result into one German message. The offset counts bytes in the buffer
// that was parsed, which is the UTF-8 form made by DocumentToUtf8. Statuses not listed, such as
// out-of-memory, end up under the default text.
QString parseError(const pugi::xml_parse_result &result)
{
    QString what;
    switch (result.status) {
    case pugi::status_no_document_element: what = QStringLiteral("kein Wurzelelement"); break;
    case pugi::status_bad_start_element: what = QStringLiteral("fehlerhafter Elementanfang"); break;
    case pugi::status_bad_attribute: what = QStringLiteral("fehlerhaftes Attribut"); break;
    case pugi::status_bad_end_element: what = QStringLiteral("fehlerhaftes Elementende"); break;
    case pugi::status_end_element_mismatch: what = QStringLiteral("Elementende passt nicht zum Elementanfang"); break;
    case pugi::status_unrecognized_tag: what = QStringLiteral("unbekanntes Tag"); break;
    case pugi::status_bad_pi:
    case pugi::status_bad_comment:
    case pugi::status_bad_cdata:
    case pugi::status_bad_doctype:
    case pugi::status_bad_pcdata: what = QStringLiteral("fehlerhafter Inhalt"); break;
    default: what = QStringLiteral("unlesbarer Inhalt"); break;
    }
    return QStringLiteral("%1: %2 (Byte %3)").arg(LeseFehler(), what).arg(result.offset);
}

// Always throws, so callers like required can go on as if the attribute were present.
[[noreturn]] void missing(const char *element, const char *attribute)
{
    throw EVuskError(QStringLiteral("%1: Im Element \"%2\" fehlt das Attribut \"%3\".")
                         .arg(LeseFehler(), QLatin1String(element), QLatin1String(attribute)));
}

// Returns the raw, undecoded attribute text, never null; an empty attribute counts as present.
const char *required(pugi::xml_node node, const char *element, const char *attribute)
{
    const char *value = AttributeNamed(node, attribute);
    if (!value)
        missing(element, attribute);
    return value;
}

// The attributes of one booking element, found in a single pass over them.
struct BuchungsAttribute
{
    // Each field stays null when its attribute is absent, which later code tells apart from an
    // empty value (Zielkonto, EmpfaengerSender, Typ).
    const char *Betrag = nullptr;
    const char *Verwendungszweck = nullptr;
    const char *Datum = nullptr;
    const char *EmpfaengerSender = nullptr;
    const char *Kategorie = nullptr;
    const char *Unterkategorie = nullptr;
    const char *Typ = nullptr;
    const char *Konto = nullptr;
    const char *Zielkonto = nullptr;
    const char *Link = nullptr;
    const char *Anteile = nullptr;
    const char *Kurs = nullptr;

    // A single pass over the attributes. When a name occurs twice, the first value is kept because
    // a slot is filled only while it is still null. The pointers point into the parsed document's
    // buffer and are valid only while that document lives.
    explicit BuchungsAttribute(pugi::xml_node node)
    {
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            const char **slot = slotFor(a.name());
            if (slot && !*slot)
                *slot = a.value();
        }
    }

private:
    // Where an attribute of this name goes; the length picks the one or two candidates.
    const char **slotFor(const char *name)
    {
        // Names are compared with SameName, not strcmp.
        const auto is = [name](const char *candidate) { return SameName(name, candidate); };
        // The length picks the candidates. For example, "Konto" has length 5, so it is compared
        // with "Datum" and then "Konto". A new attribute needs a case with its exact length, or it
        // is silently ignored like any unknown name.
        switch (std::strlen(name)) {
        case 3: return is("Typ") ? &Typ : nullptr;
        case 4: return is("Link") ? &Link : is("Kurs") ? &Kurs : nullptr;
        case 5: return is("Datum") ? &Datum : is("Konto") ? &Konto : nullptr;
        case 6: return is("Betrag") ? &Betrag : nullptr;
        case 7: return is("Anteile") ? &Anteile : nullptr;
        case 9: return is("Kategorie") ? &Kategorie : is("Zielkonto") ? &Zielkonto : nullptr;
        case 14: return is("Unterkategorie") ? &Unterkategorie : nullptr;
        case 16:
            return is("Verwendungszweck") ? &Verwendungszweck : is("EmpfaengerSender") ? &EmpfaengerSender : nullptr;
        default: return nullptr;
        }
    }
};

// Reads the lists of one document into the world and keeps name caches for that read only. The
// caller must read categories and currencies before accounts, accounts before the tree and
// bookings, because lookups only see what is already in the world.
class DocumentReader
{
public:
    // The value converter copies the world's format settings here, so any FormatSettings element
    // must be applied before the reader is constructed.
    DocumentReader(TWelt &welt) : m_welt(welt), m_values(welt.XMLFormatSettings()) {}

    // Every element child is a category whatever its tag, and its element children are
    // subcategories. Text and comment nodes are skipped. Name is required on both levels.
    void readKategorien(pugi::xml_node list)
    {
        for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            TKategorie *kategorie = m_welt.Kategorien().Add(m_values.Text(required(child, "Kategorie", "Name")));
            for (pugi::xml_node sub = child.first_child(); sub; sub = sub.next_sibling()) {
                if (sub.type() == pugi::node_element)
                    kategorie->UnterKategorien().Add(m_values.Text(required(sub, "Unterkategorie", "Name")));
            }
        }
    }

    void readWaehrungen(pugi::xml_node list)
    {
        TWaehrungen &waehrungen = m_welt.Waehrungen();
        for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            // The currency is held by a raw pointer until Add; the catch deletes it so a failing
            // attribute leaks nothing.
            auto *waehrung = new TWaehrung;
            try {
                waehrung->SetName(m_values.Text(required(child, "Waehrung", "Name")));
                waehrung->SetKuerzel(m_values.Text(required(child, "Waehrung", "Kuerzel")));
                // Faktor is read with the amount format and then turned into a double.
                waehrung->SetFaktor(m_values.Betrag(required(child, "Waehrung", "Faktor")).toDouble());
            } catch (...) {
                delete waehrung;
                throw;
            }
            waehrungen.Add(waehrung);
        }
        // Read after the list, because the default must name a currency of the list; the lookup
        // uses the decoded name.
        const QString standard = m_values.Text(required(list, "Waehrungen", "Standard"));
        TWaehrung *found = waehrungen.Find(standard);
        if (!found)
            throw EVuskError(QStringLiteral("%1: Die Standardwährung \"%2\" steht nicht in der Liste der Währungen.")
                                 .arg(LeseFehler(), KurzZitat(standard)));
        waehrungen.SetStandard(found);
    }

    void readGraphEinstellungen(pugi::xml_node node, TGraphEinstellungen &e)
    {
        if (const char *v = AttributeNamed(node, "AngezeigterZeitraum")) {
            // A value that cannot be converted becomes -1 instead of failing the load. Only
            // EConvertError is swallowed.
            int zeitraum = -1;
            try {
                zeitraum = m_values.Integer(v);
            } catch (const EConvertError &) {
            }
            e.SetAngezeigterZeitraum(zeitraum);
        }
        if (const char *v = AttributeNamed(node, "DatumVon"))
            e.SetDatumVon(m_values.Datum(v));
        if (const char *v = AttributeNamed(node, "DatumBis"))
            e.SetDatumBis(m_values.Datum(v));
        // Each optional boolean attribute is paired with its setter; an absent attribute leaves
        // the setting as it was.
        const std::pair<const char *, void (TGraphEinstellungen::*)(bool)> flags[] = {
            {"NurEigeneBuchungen", &TGraphEinstellungen::SetNurEigeneBuchungen},
            {"AlleBuchungen", &TGraphEinstellungen::SetAlleBuchungen},
            {"DreissigTageDurchschnitt", &TGraphEinstellungen::SetDreissigTageDurchschnitt},
            {"DreiMonateDurchschnitt", &TGraphEinstellungen::SetDreiMonateDurchschnitt},
            {"JahresDurchschnitt", &TGraphEinstellungen::SetJahresDurchschnitt},
            {"Kurs", &TGraphEinstellungen::SetKurs},
            {"Eingezahlt", &TGraphEinstellungen::SetEingezahlt}};
        for (const auto &[name, setter] : flags) {
            if (const char *v = AttributeNamed(node, name))
                (e.*setter)(m_values.Boolean(v));
        }
    }

    // Unlike the other lists, only elements named exactly "Konto" are read here.
    void readKontos(pugi::xml_node list)
    {
        for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element || std::strcmp(child.name(), "Konto") != 0)
                continue;
            const char *typ = required(child, "Konto", "Typ");
            const QString typName = m_values.Text(typ);
            // Only the text "Depot" makes a depot; any other Typ value gives an ordinary account.
            auto *konto = new TKonto(typName == QStringLiteral("Depot") ? ktDepot : ktKonto);
            // The account is in the world's list before its fields are set, so a required
            // attribute that throws below leaves it there, partly filled.
            m_welt.Kontos().Add(konto);
            konto->SetBank(m_values.Text(required(child, "Konto", "Bank")));
            konto->SetBLZ(m_values.Text(required(child, "Konto", "BLZ")));
            konto->SetKtNr(m_values.Text(required(child, "Konto", "Kontonummer")));
            konto->SetName(m_values.Text(required(child, "Konto", "Name")));
            if (const char *v = AttributeNamed(child, "BIC"))
                konto->SetBIC(m_values.Text(v));
            if (const char *v = AttributeNamed(child, "IBAN"))
                konto->SetIBAN(m_values.Text(v));
            TWaehrung *waehrung = nullptr;
            if (const char *v = AttributeNamed(child, "Waehrung"))
                waehrung = waehrungNamed(v);
            // An account always has a currency; without a known one it is the default.
            konto->SetWaehrung(waehrung ? waehrung : m_welt.Waehrungen().Standard());
            if (pugi::xml_node settings = ChildNamed(child, "GraphEinstellungen"))
                readGraphEinstellungen(settings, konto->Einstellungen());
            // Remembered after SetName, so the key is the decoded name that bookings and the tree
            // look up.
            remember(konto);
        }
    }

    // tiefe is 0 for the root folder and grows by one per nested KontoBaumListe.
    void readOrdner(pugi::xml_node node, TKontoBaumList &ordner, int tiefe = 0)
    {
        // The tree is walked recursively everywhere; a deeper document would exhaust the stack.
        if (tiefe > MaxOrdnerTiefe)
            throw EVuskError(
                QStringLiteral("%1: Die Ordner des Kontobaums sind zu tief verschachtelt.").arg(LeseFehler()));
        // Name is required even on the root folder element.
        ordner.SetName(m_values.Text(required(node, "KontoBaumListe", "Name")));
        if (pugi::xml_node settings = ChildNamed(node, "GraphEinstellungen"))
            readGraphEinstellungen(settings, ordner.Einstellungen());
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            // The subfolder is attached to its parent before it is filled. Element names other
            // than the two handled here are ignored.
            if (std::strcmp(child.name(), "KontoBaumListe") == 0) {
                auto *unter = new TKontoBaumList;
                ordner.Add(unter);
                readOrdner(child, *unter, tiefe + 1);
            } else if (std::strcmp(child.name(), "KontoBaumKonto") == 0) {
                const char *name = required(child, "KontoBaumKonto", "Name");
                // create is false: the tree cannot invent accounts, so an unknown name fails the
                // whole read.
                TKonto *konto = kontoNamed(name, false);
                if (!konto)
                    throw EVuskError(QStringLiteral("TKontoBaumList.ReadFromNode: Konto %1 nicht gefunden!")
                                         .arg(KurzZitat(m_values.Text(name))));
                // An account has one entry in the tree; a repeated entry is left out.
                if (!konto->KontoBaumKonto())
                    ordner.Add(new TKontoBaumKonto(konto));
            }
        }
    }

    // nummer counts element children from 1 for error messages. Every element child is a booking
    // whatever its tag.
    void readBuchungen(pugi::xml_node list)
    {
        TBuchungen &buchungen = m_welt.Buchungen();
        int nummer = 0;
        for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            ++nummer;
            const BuchungsAttribute a(child);
            if (!a.Konto)
                missing("Buchung", "Konto");
            TKonto *konto = kontoNamed(a.Konto, false);
            if (!konto)
                throw EVuskError(QStringLiteral("%1: Die Buchung Nr. %2 gehört zum unbekannten Konto \"%3\".")
                                     .arg(LeseFehler())
                                     .arg(nummer)
                                     .arg(KurzZitat(m_values.Text(a.Konto))));
            // The account's type decides the booking class, so the same attributes are read as
            // depot values for a depot account.
            TBuchung *buchung = konto->Typ() == ktDepot ? readDepotBuchung(a) : readKontoBuchung(a);
            // The booking goes into the world's list first, then gets its account, then is added
            // to that account in the account's currency.
            buchungen.Add(buchung);
            buchung->SetKonto(konto);
            konto->Add(buchung, konto->Waehrung(), false);
        }
    }

    // Only elements named "Regel" count, and nummer counts only those.
    void readZuordnungsregeln(pugi::xml_node list)
    {
        int nummer = 0;
        for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element || std::strcmp(child.name(), "Regel") != 0)
                continue;
            ++nummer;
            TZuordnungsRegel regel;
            const QString feld = m_values.Text(required(child, "Regel", "Feld"));
            const QString vergleich = m_values.Text(required(child, "Regel", "Vergleich"));
            // Both names must map to known enum values, or the rule is rejected with its number.
            if (!RegelFeldAusName(feld, regel.Feld) || !RegelVergleichAusName(vergleich, regel.Vergleich))
                throw EVuskError(QStringLiteral("%1: Die Zuordnungsregel Nr. %2 vergleicht \"%3\" mit \"%4\"; "
                                                "das kennt dieses Programm nicht.")
                                     .arg(LeseFehler())
                                     .arg(nummer)
                                     .arg(KurzZitat(feld), KurzZitat(vergleich)));
            // A range rule needs Von and Bis as amounts; every other comparison needs Text
            // instead.
            if (regel.Vergleich == TRegelVergleich::Bereich) {
                regel.Von = m_values.Betrag(required(child, "Regel", "Von"));
                regel.Bis = m_values.Betrag(required(child, "Regel", "Bis"));
            } else {
                regel.Text = m_values.Text(required(child, "Regel", "Text"));
            }
            // Optional targets of the rule; an absent attribute leaves the field empty.
            const std::pair<const char *, QString *> werte[] = {{"Empfaenger", &regel.Empfaenger},
                                                                {"Kategorie", &regel.Kategorie},
                                                                {"Unterkategorie", &regel.Unterkategorie},
                                                                {"Gegenkonto", &regel.Gegenkonto}};
            for (const auto &[name, wert] : werte) {
                if (const char *v = AttributeNamed(child, name))
                    *wert = m_values.Text(v);
            }
            // Add returns an empty string when it accepts the rule; any text is the reason it
            // refused, and that ends the load.
            const QString grund = m_welt.Zuordnungsregeln().Add(regel);
            if (!grund.isEmpty())
                throw EVuskError(QStringLiteral("%1: Die Zuordnungsregel Nr. %2 ist ungültig: %3")
                                     .arg(LeseFehler())
                                     .arg(nummer)
                                     .arg(grund));
        }
    }

private:
    // readOrdner throws only when tiefe exceeds this, so nesting levels 0 to 1000 are accepted.
    static constexpr int MaxOrdnerTiefe = 1000;

    // try_emplace keeps the first account of a name; a later account with the same decoded name
    // cannot be found by name during this read.
    void remember(TKonto *konto) { m_kontos.try_emplace(konto->Name().toStdString(), konto); }

    // Every account of the list is remembered under its name, so a name missing here names no
    // account of the list.
    TKonto *kontoNamed(const char *raw, bool create)
    {
        // The cheap lookup comes first: raw text seen before, or raw text equal to the stored
        // name.
        const auto it = m_kontos.find(std::string_view(raw));
        if (it != m_kontos.end())
            return it->second;
        // On a miss, the decoded name is looked up instead, which catches raw text with entity
        // references that differ from the stored name.
        const QString name = m_values.Text(raw);
        const auto decoded = m_kontos.find(name.toStdString());
        TKonto *konto = decoded != m_kontos.end() ? decoded->second : nullptr;
        // Only the target-account path passes create. An unknown target then becomes a new
        // ordinary account in the default currency.
        if (!konto && create) {
            konto = new TKonto(ktKonto);
            konto->SetName(name);
            konto->SetWaehrung(m_welt.Waehrungen().Standard());
            m_welt.Kontos().Add(konto);
            remember(konto);
        }
        // The raw spelling is stored as an alias, so the next booking with the same text hits the
        // first lookup.
        if (konto)
            m_kontos.try_emplace(std::string(raw), konto);
        return konto;
    }

    // Accepts btAusEingang through btKursaenderung inclusive. Integer itself may throw on text
    // that is not a number.
    TBuchTyp buchTyp(const char *raw) const
    {
        const int typ = m_values.Integer(raw);
        if (typ < btAusEingang || typ > btKursaenderung)
            throw EVuskError(QStringLiteral("%1: Unbekannte Buchungsart %2.").arg(LeseFehler()).arg(typ));
        return TBuchTyp(typ);
    }

    // The fields both kinds of booking read the same way.
    void readGemeinsam(const BuchungsAttribute &a, TBuchung &b)
    {
        if (a.Verwendungszweck)
            b.SetVZweck(m_values.Text(a.Verwendungszweck));
        if (a.Datum)
            b.SetDatum(m_values.Datum(a.Datum));
        if (a.Zielkonto && *a.Zielkonto)
            b.SetZielKonto(kontoNamed(a.Zielkonto, true));
        // Only the number is stored here; Buchungen().LinkUmbuchungen() runs after every booking
        // has been read.
        if (a.Link)
            b.SetLinkNr(m_values.Integer(a.Link));
    }

    TBuchung *readKontoBuchung(const BuchungsAttribute &a)
    {
        // Owned by this function until it returns; the catch deletes it when any conversion or
        // lookup throws.
        auto *b = new TKontoBuchung;
        try {
            if (a.Betrag)
                b->SetBetrag(m_values.Betrag(a.Betrag));
            readGemeinsam(a, *b);
            // An empty EmpfaengerSender leaves the booking without a payee.
            if (a.EmpfaengerSender && *a.EmpfaengerSender)
                b->SetEmpfaengerObjekt(empfaenger(a.EmpfaengerSender));
            if (a.Kategorie) {
                // An unknown category name yields null. The subcategory is then skipped, since it
                // is looked up only under a found category.
                TKategorie *kategorie = kategorieNamed(a.Kategorie);
                b->SetKategorie(kategorie);
                if (kategorie && a.Unterkategorie)
                    b->SetUnterKategorie(unterkategorieNamed(kategorie, a.Unterkategorie));
            }
            // A missing or empty Typ defaults to btAusEingang.
            b->SetTyp(a.Typ && *a.Typ ? buchTyp(a.Typ) : btAusEingang);
        } catch (...) {
            delete b;
            throw;
        }
        return b;
    }

    TBuchung *readDepotBuchung(const BuchungsAttribute &a)
    {
        // The same ownership rule as for account bookings; all three numbers use the depot amount
        // format.
        auto *b = new TDepotBuchung;
        try {
            if (a.Anteile)
                b->SetAnteile(m_values.DepotBetrag(a.Anteile));
            if (a.Kurs)
                b->SetKurs(m_values.DepotBetrag(a.Kurs));
            if (a.Betrag)
                b->SetBetrag(m_values.DepotBetrag(a.Betrag));
            readGemeinsam(a, *b);
            // Unlike account bookings, an absent Typ keeps the booking's own default, and an empty
            // one still goes to buchTyp.
            if (a.Typ)
                b->SetTyp(buchTyp(a.Typ));
        } catch (...) {
            delete b;
            throw;
        }
        return b;
    }

    // Names repeat from booking to booking; each distinct text is looked up once.
    TWaehrung *waehrungNamed(const char *raw)
    {
        const auto it = m_waehrungen.find(std::string_view(raw));
        if (it != m_waehrungen.end())
            return it->second;
        // A null result is cached as well, so an unknown name is searched only once.
        TWaehrung *w = m_welt.Waehrungen().Find(m_values.Text(raw));
        m_waehrungen.emplace(std::string(raw), w);
        return w;
    }

    TKategorie *kategorieNamed(const char *raw)
    {
        const auto it = m_kategorien.find(std::string_view(raw));
        if (it != m_kategorien.end())
            return it->second;
        TKategorie *k = m_welt.Kategorien().Find(m_values.Text(raw));
        m_kategorien.emplace(std::string(raw), k);
        return k;
    }

    TUnterkategorie *unterkategorieNamed(TKategorie *kategorie, const char *raw)
    {
        // One cache per category, because the same subcategory name can stand under several
        // categories. operator[] creates the empty map on first use.
        NameMap<TUnterkategorie *> &names = m_unterkategorien[kategorie];
        const auto it = names.find(std::string_view(raw));
        if (it != names.end())
            return it->second;
        TUnterkategorie *u = kategorie->UnterKategorien().Find(m_values.Text(raw));
        names.emplace(std::string(raw), u);
        return u;
    }

    TEmpfaenger *empfaenger(const char *raw)
    {
        const auto it = m_empfaenger.find(std::string_view(raw));
        if (it != m_empfaenger.end())
            return it->second;
        // Payees come from the bookings themselves, so they are obtained through Add rather than
        // Find.
        TEmpfaenger *e = m_welt.Empfaengers().Add(m_values.Text(raw));
        m_empfaenger.emplace(std::string(raw), e);
        return e;
    }

    TWelt &m_welt;
    TDocumentValues m_values;
    NameMap<TKonto *> m_kontos;
    NameMap<TEmpfaenger *> m_empfaenger;
    NameMap<TKategorie *> m_kategorien;
    NameMap<TWaehrung *> m_waehrungen;
    std::unordered_map<TKategorie *, NameMap<TUnterkategorie *>> m_unterkategorien;
};

// Starts from the settings passed in; an absent or empty attribute keeps the value it had.
TFormatSettings readFormatSettings(pugi::xml_node node, TFormatSettings fs)
{
    const auto character = [&](const char *name, QChar &target) {
        const char *v = AttributeNamed(node, name);
        if (v && *v) {
            const QString text = DecodeXMLValue(QString::fromUtf8(v));
            // Only the first character of the decoded text is used; any further characters are
            // ignored.
            target = text.at(0);
        }
    };
    const auto text = [&](const char *name, QString &target) {
        const char *v = AttributeNamed(node, name);
        if (v && *v)
            target = DecodeXMLValue(QString::fromUtf8(v));
    };
    character("DateSeparator", fs.DateSeparator);
    character("TimeSeparator", fs.TimeSeparator);
    text("ShortDateFormat", fs.ShortDateFormat);
    text("ShortTimeFormat", fs.ShortTimeFormat);
    character("ThousandSeparator", fs.ThousandSeparator);
    character("DecimalSeparator", fs.DecimalSeparator);
    return fs;
}

} // namespace

bool TWelt::CheckFileVersion(const TVersion &version)
{
    // Only versions 1.x.y with x at most 2 and y at most 1 ask. For example, 1.2.1 asks, while
    // 1.2.2, 1.3.0 and 2.0.0 do not. The flag is set before asking, so this world asks at most
    // once, and later old files pass without a question.
    if (version.V1 == 1 && version.V2 <= 2 && version.V3 <= 1 && !FVersionTested) {
        FVersionTested = true;
        // Without a handler the load goes on as if the user had agreed.
        bool ok = true;
        if (FOnLoadQuestion)
            FOnLoadQuestion(this,
                            QStringLiteral("Sie wollen eine Datei einer älteren Version laden.\r"
                                           "Wenn Sie diese wieder speichern kann sie möglicherweise\r"
                                           "nicht mehr von der Ursprungs-Version korrekt gelesen werden!\r"
                                           "Wollen Sie trotzdem fortfahren?"),
                            ok);
        return ok;
    }
    return true;
}

bool TWelt::ReadFromXML(QByteArray &document)
{
    // The model is cleared first, so a declined version question leaves it empty, not as it was.
    Clear();
    // The bracket lives until readDocument returns or throws, so its end-of-scope work happens in
    // both cases.
    TUpdateBracket bracket(*this, TUpdateBracket::ThenRefresh);
    return readDocument(document);
}

bool TWelt::readDocument(QByteArray &document)
{
    // Brings the bytes to UTF-8 in place, because the parse below declares encoding_utf8.
    DocumentToUtf8(document);
    pugi::xml_document doc;
    // The in-place parse writes into the QByteArray's buffer and keeps pointers into it, which is
    // why the parameter is not const. parse_minimal does not resolve entity references, so
    // attribute values are decoded later by m_values or DecodeXMLValue.
    const pugi::xml_parse_result parsed = doc.load_buffer_inplace(document.data(), size_t(document.size()),
                                                                  pugi::parse_minimal, pugi::encoding_utf8);
    if (!parsed)
        throw EVuskError(parseError(parsed));
    return readRoot(doc.document_element());
}

bool TWelt::readVorab(const TDokumentVorab &AVorab)
{
    // The same steps as ReadFromXML, but the tree was parsed ahead, so no conversion or parse
    // happens here.
    Clear();
    TUpdateBracket bracket(*this, TUpdateBracket::ThenRefresh);
    return readRoot(AVorab.Baum->document_element());
}

bool TWelt::readRoot(const pugi::xml_node &root)
{
    // A document without a Version attribute counts as 1.0.0, which falls in the old-version range
    // and triggers the question.
    TVersion version{1, 0, 0, 0, 0, 0};
    if (const char *v = AttributeNamed(root, "Version"))
        version = CreateVersion(DecodeXMLValue(QString::fromUtf8(v)));
    // Stored even when the question is then declined.
    FDateiVersion = version;
    if (!CheckFileVersion(version))
        return false;

    // Applied before the DocumentReader exists, since the reader copies the settings when it is
    // constructed.
    if (pugi::xml_node node = ChildNamed(root, "FormatSettings"))
        FXMLFormatSettings = readFormatSettings(node, FXMLFormatSettings);

    DocumentReader reader(*this);
    if (pugi::xml_node node = ChildNamed(root, "Kategorien"))
        reader.readKategorien(node);
    if (pugi::xml_node node = ChildNamed(root, "Waehrungen"))
        reader.readWaehrungen(node);
    // Reached with an empty list only when there is no Waehrungen element, since readWaehrungen
    // throws when its default is not listed. The added default then gives new accounts a Standard
    // currency.
    if (Waehrungen().Count() == 0)
        Waehrungen().AddEuroStandard();
    if (pugi::xml_node node = ChildNamed(root, "Kontos"))
        reader.readKontos(node);
    if (pugi::xml_node node = ChildNamed(root, "KontoBaumListe")) {
        reader.readOrdner(node, KontoBaum().Root());
        // The stored tree is sorted once after reading.
        KontoBaum().Sort();
    }
    TKontoBaumList &wurzel = KontoBaum().Root();
    // With no stored tree, or an empty one, every account read so far is placed directly under the
    // root.
    if (wurzel.Count() == 0) {
        for (TKonto *konto : Kontos())
            wurzel.Add(new TKontoBaumKonto(konto));
    }
    if (pugi::xml_node node = ChildNamed(root, "Buchungen"))
        reader.readBuchungen(node);
    if (pugi::xml_node node = ChildNamed(root, "Zuordnungsregeln"))
        reader.readZuordnungsregeln(node);
    // Every account has its entry in the tree, also one created for an unknown target or left
    // out of the stored tree.
    for (TKonto *konto : Kontos()) {
        if (!konto->KontoBaumKonto())
            wurzel.Add(new TKontoBaumKonto(konto));
    }
    // Runs only after all bookings exist, so Link numbers can refer to bookings read later.
    Buchungen().LinkUmbuchungen();
    // The many additions during the read may mark the world as changed; the loaded state is set
    // back to unchanged.
    SetChanged(false);
    return true;
}
