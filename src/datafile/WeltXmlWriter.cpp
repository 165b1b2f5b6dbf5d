// Writing the world as the data document.

#include "WeltU.h"

#include "XmlTextWriter.h"
#include "XmlValueU.h"
#include "model/BuchungU.h"
#include "model/BuchungenU.h"
#include "model/EmpfaengerU.h"
#include "model/KategorienU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"
#include "model/ZuordnungsRegelnU.h"

namespace {

// Writes a TWelt into the data document in one pass: construct it, then call write() once.
// Bookings and the account tree name accounts and currencies by their names, so those names act as
// the file's keys.
class DocumentWriter
{
public:
    // m_settings holds the world's conventions after TDocumentFormat::Writable has replaced any
    // date pattern or decimal separator that would not read back. m_format is built from
    // m_settings, which works only because m_settings is declared before it.
    DocumentWriter(TWelt &welt, TByteSink &sink)
        : m_welt(welt), m_xml(sink), m_settings(TDocumentFormat::Writable(welt.XMLFormatSettings())),
          m_format(m_settings)
    {
        // The world takes over the adjusted conventions, so its settings match the FormatSettings
        // element this file declares and the values written with them.
        m_welt.SetXMLFormatSettings(m_settings);
    }

    // Sections go out in a fixed order under the single root element. Each section clears its
    // list's changed flag after writing it, and the world's own flag is cleared only after all of
    // them. finish() then closes the root and hands the rest of the buffer to the sink.
    void write()
    {
        // The tree is kept sorted; writing it so makes what is read back write the same bytes.
        m_welt.KontoBaum().Sort();
        m_xml.startElement("Welt");
        m_xml.attribute("Typ", "Vusk-Datei");
        m_xml.attribute("Version", TWelt::VersionsName());
        writeFormatSettings();
        writeKategorien();
        writeWaehrungen();
        writeKontos();
        // An empty tree writes no KontoBaumListe element and leaves the tree's changed flag as it
        // was.
        if (m_welt.KontoBaum().Root().Count() > 0) {
            writeOrdner(m_welt.KontoBaum().Root());
            m_welt.KontoBaum().SetChanged(false);
        }
        writeBuchungen();
        writeZuordnungsregeln();
        m_welt.SetChanged(false);
        m_xml.finish();
    }

private:
    // Writes m_settings rather than the world's former settings, so a reader parses dates and
    // amounts with exactly the conventions TDocumentFormat used. The separators are single
    // characters and are wrapped into strings for the attribute.
    void writeFormatSettings()
    {
        const TFormatSettings &fs = m_settings;
        m_xml.startElement("FormatSettings");
        m_xml.attribute("DateSeparator", QString(fs.DateSeparator));
        m_xml.attribute("TimeSeparator", QString(fs.TimeSeparator));
        m_xml.attribute("ShortDateFormat", fs.ShortDateFormat);
        m_xml.attribute("ShortTimeFormat", fs.ShortTimeFormat);
        m_xml.attribute("ThousandSeparator", QString(fs.ThousandSeparator));
        m_xml.attribute("DecimalSeparator", QString(fs.DecimalSeparator));
        m_xml.endElement();
    }

    // An empty list writes nothing and returns before clearing its changed flag. Subcategories
    // nest as children of their category, and each has only a Name.
    void writeKategorien()
    {
        TKategorienList &liste = m_welt.Kategorien();
        if (liste.Count() == 0)
            return;
        m_xml.startElement("Kategorien");
        for (TKategorie *k : liste) {
            m_xml.startElement("Kategorie");
            m_xml.attribute("Name", k->Name());
            if (k->HasUnterKategorien()) {
                for (TUnterkategorie *u : k->UnterKategorien()) {
                    m_xml.startElement("Unterkategorie");
                    m_xml.attribute("Name", u->Name());
                    m_xml.endElement();
                }
            }
            m_xml.endElement();
        }
        m_xml.endElement();
        liste.SetChanged(false);
    }

    // Unlike categories, an empty currency list still has its changed flag cleared.
    void writeWaehrungen()
    {
        TWaehrungen &liste = m_welt.Waehrungen();
        if (liste.Count() > 0) {
            m_xml.startElement("Waehrungen");
            // The reader needs a default; a list without one names its first currency.
            const TWaehrung *standard = liste.Standard() ? liste.Standard() : liste.Items(0);
            // Count() > 0 holds here, so Items(0) exists.
            m_xml.attribute("Standard", standard->Name());
            for (TWaehrung *w : liste) {
                m_xml.startElement("Waehrung");
                m_xml.attribute("Name", w->Name());
                // The factor goes through Currency, so it is written as a decimal with the
                // document's decimal separator and only the precision a Currency keeps.
                m_xml.attribute("Faktor", m_format.Betrag(Currency::fromDouble(w->Faktor())));
                m_xml.attribute("Kuerzel", w->Kuerzel());
                m_xml.endElement();
            }
            m_xml.endElement();
        }
        liste.SetChanged(false);
    }

    // Booleans are written as -1 or 0. Kurs and Eingezahlt appear only when the settings have an
    // owner and that owner is a depot account; with no owner they are left out.
    void writeGraphEinstellungen(TGraphEinstellungen &e)
    {
        m_xml.startElement("GraphEinstellungen");
        m_xml.attribute("AngezeigterZeitraum", QString::number(e.AngezeigterZeitraum()));
        m_xml.attribute("DatumVon", m_format.Datum(e.DatumVon()));
        m_xml.attribute("DatumBis", m_format.Datum(e.DatumBis()));
        m_xml.attribute("NurEigeneBuchungen", TDocumentFormat::Boolean(e.NurEigeneBuchungen()));
        m_xml.attribute("AlleBuchungen", TDocumentFormat::Boolean(e.AlleBuchungen()));
        m_xml.attribute("DreissigTageDurchschnitt", TDocumentFormat::Boolean(e.DreissigTageDurchschnitt()));
        m_xml.attribute("DreiMonateDurchschnitt", TDocumentFormat::Boolean(e.DreiMonateDurchschnitt()));
        m_xml.attribute("JahresDurchschnitt", TDocumentFormat::Boolean(e.JahresDurchschnitt()));
        if (e.Owner() && e.Owner()->Typ() == ktDepot) {
            m_xml.attribute("Kurs", TDocumentFormat::Boolean(e.Kurs()));
            m_xml.attribute("Eingezahlt", TDocumentFormat::Boolean(e.Eingezahlt()));
        }
        m_xml.endElement();
    }

    // Each account carries its own graph settings as a child element. An account without a
    // currency writes an empty Waehrung attribute instead of omitting it.
    void writeKontos()
    {
        TKontos &liste = m_welt.Kontos();
        if (liste.Count() == 0)
            return;
        m_xml.startElement("Kontos");
        for (TKonto *k : liste) {
            m_xml.startElement("Konto");
            m_xml.attribute("Bank", k->Bank());
            m_xml.attribute("BLZ", k->BLZ());
            m_xml.attribute("Kontonummer", k->KtNr());
            m_xml.attribute("BIC", k->BIC());
            m_xml.attribute("IBAN", k->IBAN());
            m_xml.attribute("Name", k->Name());
            m_xml.attribute("Typ", KontoTypName(k->Typ()));
            m_xml.attribute("Waehrung", k->Waehrung() ? k->Waehrung()->Name() : QString());
            writeGraphEinstellungen(k->Einstellungen());
            m_xml.endElement();
        }
        m_xml.endElement();
        liste.SetChanged(false);
    }

    // Recursive: a folder item becomes a nested KontoBaumListe with its own graph settings, and
    // any other item becomes a KontoBaumKonto. Every item whose Id is not FolderId is taken to be
    // a TKontoBaumKonto. Any folder with an empty name is written as Kontos.
    void writeOrdner(TKontoBaumList &ordner)
    {
        m_xml.startElement("KontoBaumListe");
        m_xml.attribute("Name", ordner.Name().isEmpty() ? QStringLiteral("Kontos") : ordner.Name());
        writeGraphEinstellungen(ordner.Einstellungen());
        for (TKontoBaumItem *item : ordner.ItemList()) {
            if (item->Id() == TKontoBaumItem::FolderId) {
                writeOrdner(*static_cast<TKontoBaumList *>(item));
            } else {
                m_xml.startElement("KontoBaumKonto");
                const TKonto *konto = static_cast<TKontoBaumKonto *>(item)->Konto();
                // An entry names its account by the account's name; an entry with no account falls
                // back to the item's own name.
                m_xml.attribute("Name", konto ? konto->Name() : item->Name());
                m_xml.endElement();
            }
        }
        m_xml.endElement();
    }

    // The attributes after the kind-specific ones: kind, account, target and link.
    void writeZuordnung(TBuchung &b)
    {
        // The booking kind is written as its enum's integer value.
        m_xml.attribute("Typ", QString::number(int(b.Typ())));
        m_xml.attribute("Konto", b.Konto() ? b.Konto()->Name() : QString());
        // Target and link are written only for transfers that have a target account. The link is
        // the linked booking's index in the world's booking list, as IndexOf reports it.
        if (b.Typ() == btUmbuchung && b.ZielKonto()) {
            m_xml.attribute("Zielkonto", b.ZielKonto()->Name());
            if (b.Link())
                m_xml.attribute("Link", QString::number(m_welt.Buchungen().IndexOf(b.Link())));
        }
    }

    // Verwendungszweck, Kategorie and Unterkategorie are left out when empty or unset; the payee
    // is always written, even when empty.
    void writeKontoBuchung(TKontoBuchung &b)
    {
        m_xml.attribute("Betrag", m_format.Betrag(b.Betrag()));
        if (!b.VZweck().isEmpty())
            m_xml.attribute("Verwendungszweck", b.VZweck());
        m_xml.attribute("Datum", m_format.Datum(b.Datum()));
        m_xml.attribute("EmpfaengerSender", b.Empfaenger());
        if (b.Kategorie())
            m_xml.attribute("Kategorie", b.Kategorie()->Name());
        if (b.UnterKategorie())
            m_xml.attribute("Unterkategorie", b.UnterKategorie()->Name());
        writeZuordnung(b);
    }

    // Zero shares and a zero amount are left out; the price is always written.
    void writeDepotBuchung(TDepotBuchung &b)
    {
        if (b.Anteile().raw() != 0)
            m_xml.attribute("Anteile", m_format.Betrag(b.Anteile()));
        m_xml.attribute("Kurs", m_format.Betrag(b.Kurs()));
        if (b.Betrag().raw() != 0)
            m_xml.attribute("Betrag", m_format.Betrag(b.Betrag()));
        if (!b.VZweck().isEmpty())
            m_xml.attribute("Verwendungszweck", b.VZweck());
        m_xml.attribute("Datum", m_format.Datum(b.Datum()));
        writeZuordnung(b);
    }

    // The booking's account type picks the concrete type: the static casts assume a depot booking
    // is a TDepotBuchung and every other booking a TKontoBuchung.
    void writeBuchungen()
    {
        TBuchungen &liste = m_welt.Buchungen();
        if (liste.Count() > 0) {
            m_xml.startElement("Buchungen");
            for (TBuchung *b : liste.All()) {
                m_xml.startElement("Buchung");
                if (b->KontoTyp() == ktDepot)
                    writeDepotBuchung(*static_cast<TDepotBuchung *>(b));
                else
                    writeKontoBuchung(*static_cast<TKontoBuchung *>(b));
                m_xml.endElement();
            }
            m_xml.endElement();
        }
        liste.SetChanged(false);
    }

    // Last, so that a file without rules keeps its form and readers that do not know the element
    // skip it.
    void writeZuordnungsregeln()
    {
        TZuordnungsRegeln &liste = m_welt.Zuordnungsregeln();
        if (liste.Count() > 0) {
            m_xml.startElement("Zuordnungsregeln");
            for (int i = 0; i < liste.Count(); ++i) {
                const TZuordnungsRegel &r = liste.Items(i);
                m_xml.startElement("Regel");
                m_xml.attribute("Feld", RegelFeldName(r.Feld));
                m_xml.attribute("Vergleich", RegelVergleichName(r.Vergleich));
                // A range comparison stores its bounds as amounts; every other comparison stores
                // the text.
                if (r.Vergleich == TRegelVergleich::Bereich) {
                    m_xml.attribute("Von", m_format.Betrag(r.Von));
                    m_xml.attribute("Bis", m_format.Betrag(r.Bis));
                } else {
                    m_xml.attribute("Text", r.Text);
                }
                // The four optional strings are written only when not empty. The table points into
                // r, which lives for this iteration.
                const std::pair<const char *, const QString *> werte[] = {{"Empfaenger", &r.Empfaenger},
                                                                          {"Kategorie", &r.Kategorie},
                                                                          {"Unterkategorie", &r.Unterkategorie},
                                                                          {"Gegenkonto", &r.Gegenkonto}};
                for (const auto &[name, wert] : werte) {
                    if (!wert->isEmpty())
                        m_xml.attribute(name, *wert);
                }
                m_xml.endElement();
            }
            m_xml.endElement();
        }
        liste.SetChanged(false);
    }

    // Declaration order matters: m_settings must come before m_format, which is built from it.
    TWelt &m_welt;
    TXmlTextWriter m_xml;
    TFormatSettings m_settings;
    TDocumentFormat m_format;
};

} // namespace

// Besides writing the document, this replaces the world's format settings with the writable ones
// and clears change flags as write() describes.
void TWelt::WriteToXML(TByteSink &sink)
{
    DocumentWriter(*this, sink).write();
}
