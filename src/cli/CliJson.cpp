// The world as JSON, written as it is walked.

#include "CliJson.h"

#include "datafile/WeltU.h"
#include "model/BuchungU.h"
#include "model/BuchungenU.h"
#include "model/EmpfaengerU.h"
#include "model/KategorienU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The buffer is written out once it reaches 64 KiB. The constructor reserves 4096 bytes more, so
// the value that crosses the threshold normally fits without a reallocation.
constexpr size_t PufferGroesse = 1 << 16;

} // namespace

JsonWriter::JsonWriter(std::FILE *file) : m_file(file)
{
    m_puffer.reserve(PufferGroesse + 4096);
}

// Called before every key, value and opening bracket to write the separator. Directly after a key,
// the value follows with nothing between. At the top level nothing precedes. In a level with one
// entry per line, each entry starts on a new line indented two spaces per open level, with a comma
// before all but the first; for example, the second member of the outermost object gets ",\n" and
// two spaces. Other levels separate entries with ", ". This is the only place the buffer is
// flushed, so output is cut only between entries.
void JsonWriter::vorWert()
{
    if (m_nachKey) {
        m_nachKey = false;
        return;
    }
    if (m_ebenen.empty())
        return;
    Ebene &ebene = m_ebenen.back();
    if (ebene.zeilen) {
        roh(ebene.anzahl > 0 ? ",\n" : "\n");
        m_puffer.append(2 * m_ebenen.size(), ' ');
    } else if (ebene.anzahl > 0) {
        roh(", ");
    }
    ++ebene.anzahl;
    if (m_puffer.size() >= PufferGroesse)
        leere();
}

void JsonWriter::oeffne(char zeichen)
{
    vorWert();
    // Only the outermost container and arrays directly inside it put one entry per line. Objects
    // inside those arrays, such as one account, stay on a single line.
    const bool arrayInOberstem = zeichen == '[' && m_ebenen.size() == 1;
    m_ebenen.push_back({m_ebenen.empty() || arrayInOberstem, 0});
    m_puffer.push_back(zeichen);
}

void JsonWriter::schliesse(char zeichen)
{
    // The level is copied before pop_back, because a reference to it would dangle.
    const Ebene ebene = m_ebenen.back();
    m_ebenen.pop_back();
    // An empty container closes without a line break, giving "[]" or "{}".
    if (ebene.zeilen && ebene.anzahl > 0) {
        m_puffer.push_back('\n');
        m_puffer.append(2 * m_ebenen.size(), ' ');
    }
    m_puffer.push_back(zeichen);
}

void JsonWriter::beginObject()
{
    oeffne('{');
}
void JsonWriter::endObject()
{
    schliesse('}');
}
void JsonWriter::beginArray()
{
    oeffne('[');
}
void JsonWriter::endArray()
{
    schliesse(']');
}

void JsonWriter::key(const char *name)
{
    vorWert();
    m_puffer.push_back('"');
    escaped(name, std::strlen(name));
    roh("\": ");
    // Makes the next vorWert skip its separator, so the value stays on the key's line.
    m_nachKey = true;
}

void JsonWriter::escaped(const char *text, size_t laenge)
{
    static const char Hex[] = "0123456789abcdef";
    size_t start = 0;
    for (size_t i = 0; i < laenge; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        roh(text + start, i - start);
        start = i + 1;
        switch (c) {
        case '"': roh("\\\""); break;
        case '\\': roh("\\\\"); break;
        case '\n': roh("\\n"); break;
        case '\r': roh("\\r"); break;
        case '\t': roh("\\t"); break;
        case '\b': roh("\\b"); break;
        case '\f': roh("\\f"); break;
        default: {
            const char u[] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 15]};
            roh(u, sizeof u);
        }
        }
    }
    roh(text + start, laenge - start);
}

void JsonWriter::string(const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    vorWert();
    m_puffer.push_back('"');
    escaped(utf8.constData(), size_t(utf8.size()));
    m_puffer.push_back('"');
}

void JsonWriter::string(const char *utf8)
{
    vorWert();
    m_puffer.push_back('"');
    escaped(utf8, std::strlen(utf8));
    m_puffer.push_back('"');
}

void JsonWriter::null()
{
    vorWert();
    roh("null");
}

void JsonWriter::boolean(bool value)
{
    vorWert();
    roh(value ? "true" : "false");
}

void JsonWriter::integer(int64_t value)
{
    vorWert();
    // 24 bytes hold any int64_t, whose longest text is the 20 characters of the minimum with its
    // sign.
    char text[24];
    const auto r = std::to_chars(text, text + sizeof text, value);
    roh(text, size_t(r.ptr - text));
}

void JsonWriter::number(double value)
{
    vorWert();
    // JSON has no literal for NaN or infinity, so those are written as null.
    if (!std::isfinite(value)) {
        roh("null");
        return;
    }
    // The shortest text that reads back as the same value, always with a fraction or exponent.
    char text[40];
    const auto r = std::to_chars(text, text + sizeof text, value);
    const size_t laenge = size_t(r.ptr - text);
    roh(text, laenge);
    // For example, 2.0 comes out of to_chars as "2" and becomes "2.0", while a text with an
    // exponent is left as it is.
    if (!std::memchr(text, '.', laenge) && !std::memchr(text, 'e', laenge))
        roh(".0");
}

void JsonWriter::betrag(Currency value)
{
    vorWert();
    const int64_t raw = value.raw();
    // The magnitude is taken in unsigned arithmetic, so negating the smallest int64_t does not
    // overflow. The sign is printed separately. With a scale of 10000, raw -12345 gives "-1.2345".
    const uint64_t betrag = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    char text[32];
    const int laenge = std::snprintf(text, sizeof text, "\"%s%llu.%04llu\"", raw < 0 ? "-" : "",
                                     static_cast<unsigned long long>(betrag / Currency::Scale),
                                     static_cast<unsigned long long>(betrag % Currency::Scale));
    roh(text, size_t(laenge));
}

void JsonWriter::datum(TDateTime value)
{
    vorWert();
    int jahr, monat, tag;
    DecodeDate(value, jahr, monat, tag);
    char text[48];
    int laenge = std::snprintf(text, sizeof text, "\"%04d-%02d-%02d", jahr, monat, tag);
    // The time is added only when the value differs from its date part, so a value at exactly
    // midnight prints as a bare date. A non-finite value skips the time.
    if (std::isfinite(value) && value != DateOf(value)) {
        int stunde, minute, sekunde, ms;
        DecodeTime(value, stunde, minute, sekunde, ms);
        laenge += std::snprintf(text + laenge, sizeof text - size_t(laenge), "T%02d:%02d:%02d", stunde, minute,
                                sekunde);
    }
    text[laenge++] = '"';
    roh(text, size_t(laenge));
}

void JsonWriter::leere()
{
    // An empty buffer writes nothing. On a short write, the exception is thrown before clear, so
    // the buffer keeps its content.
    if (!m_puffer.empty() && std::fwrite(m_puffer.data(), 1, m_puffer.size(), m_file) != m_puffer.size())
        throw EVuskError(QStringLiteral("Die Ausgabe konnte nicht geschrieben werden."));
    m_puffer.clear();
}

void JsonWriter::finish()
{
    m_puffer.push_back('\n');
    leere();
    if (std::fflush(m_file) != 0)
        throw EVuskError(QStringLiteral("Die Ausgabe konnte nicht geschrieben werden."));
}

namespace {

// The name a folder is stored under.
QString ordnerName(const TKontoBaumList &ordner)
{
    // The root folder has an empty name and is written as "Kontos", the name OrdnerAusPfad accepts
    // at the start of a path.
    return ordner.Name().isEmpty() ? QStringLiteral("Kontos") : ordner.Name();
}

void schreibeFormatSettings(JsonWriter &json, const TFormatSettings &fs)
{
    json.beginObject();
    json.key("DateSeparator");
    json.string(QString(fs.DateSeparator));
    json.key("TimeSeparator");
    json.string(QString(fs.TimeSeparator));
    json.key("ShortDateFormat");
    json.string(fs.ShortDateFormat);
    json.key("ShortTimeFormat");
    json.string(fs.ShortTimeFormat);
    json.key("ThousandSeparator");
    json.string(QString(fs.ThousandSeparator));
    json.key("DecimalSeparator");
    json.string(QString(fs.DecimalSeparator));
    json.endObject();
}

void schreibeWaehrungen(JsonWriter &json, const TWaehrungen &waehrungen)
{
    json.beginArray();
    for (const TWaehrung *w : waehrungen) {
        json.beginObject();
        json.key("name");
        json.string(w->Name());
        json.key("kuerzel");
        json.string(w->Kuerzel());
        json.key("faktor");
        json.number(w->Faktor());
        json.key("standard");
        // Compares pointers, so only the object that Standard() returns is marked true.
        json.boolean(w == waehrungen.Standard());
        json.endObject();
    }
    json.endArray();
}

void schreibeKategorien(JsonWriter &json, TKategorienList &kategorien)
{
    json.beginArray();
    for (TKategorie *k : kategorien) {
        json.beginObject();
        json.key("name");
        json.string(k->Name());
        json.key("unterkategorien");
        json.beginArray();
        // A category without subcategories still gets an empty array, so the key is always
        // present.
        if (k->HasUnterKategorien()) {
            for (const TUnterkategorie *u : k->UnterKategorien())
                json.string(u->Name());
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
}

void schreibeKonten(JsonWriter &json, TKontos &kontos, TBuchungen &buchungen)
{
    json.beginArray();
    for (TKonto *k : kontos) {
        json.beginObject();
        json.key("name");
        json.string(k->Name());
        json.key("typ");
        json.string(KontoTypName(k->Typ()));
        json.key("waehrung");
        if (k->Waehrung())
            json.string(k->Waehrung()->Name());
        else
            json.null();
        json.key("bank");
        json.string(k->Bank());
        json.key("blz");
        json.string(k->BLZ());
        json.key("kontonummer");
        json.string(k->KtNr());
        json.key("bic");
        json.string(k->BIC());
        json.key("iban");
        json.string(k->IBAN());
        json.key("bestand");
        json.betrag(k->Bestand());
        json.key("buchungen");
        json.beginArray();
        for (const TBuchung *b : k->EigeneBuchungen())
            json.integer(buchungen.IndexOf(b));
        json.endArray();
        json.endObject();
    }
    json.endArray();
}

void schreibeOrdner(JsonWriter &json, const TKontoBaumList &ordner)
{
    json.beginObject();
    json.key("name");
    json.string(ordnerName(ordner));
    json.key("ordner");
    json.beginArray();
    // Two passes over the items write all subfolders first, recursively, and then the accounts.
    // The order of mixed items is therefore not kept.
    for (const TKontoBaumItem *item : ordner.ItemList()) {
        if (item->Id() == TKontoBaumItem::FolderId)
            schreibeOrdner(json, *static_cast<const TKontoBaumList *>(item));
    }
    json.endArray();
    json.key("konten");
    json.beginArray();
    for (const TKontoBaumItem *item : ordner.ItemList()) {
        if (item->Id() == TKontoBaumItem::FolderId)
            continue;
        const TKonto *konto = static_cast<const TKontoBaumKonto *>(item)->Konto();
        // A tree entry without an account falls back to the entry's own name.
        json.string(konto ? konto->Name() : item->Name());
    }
    json.endArray();
    json.endObject();
}

void schreibeKontoName(JsonWriter &json, const TKonto *konto)
{
    if (konto)
        json.string(konto->Name());
    else
        json.null();
}

void schreibeBuchung(JsonWriter &json, TBuchung &b, TBuchungen &buchungen)
{
    // Depot bookings write shares, price and share balance instead of payee and category. This
    // needs the static cast to TDepotBuchung.
    const bool depot = b.KontoTyp() == ktDepot;
    json.beginObject();
    json.key("id");
    json.integer(b.Id());
    json.key("klasse");
    json.string(depot ? "Depot" : "Konto");
    json.key("konto");
    schreibeKontoName(json, b.Konto());
    json.key("typ");
    json.integer(int(b.Typ()));
    json.key("datum");
    json.datum(b.Datum());
    json.key("betrag");
    json.betrag(b.Betrag());
    json.key("saldo");
    json.betrag(b.Saldo());
    json.key("vzweck");
    json.string(b.VZweck());
    if (depot) {
        const auto &d = static_cast<const TDepotBuchung &>(b);
        json.key("anteile");
        json.betrag(d.Anteile());
        json.key("kurs");
        json.betrag(d.Kurs());
        json.key("anteileSaldo");
        json.betrag(d.AnteileSaldo());
    } else {
        json.key("empfaenger");
        if (b.EmpfaengerObjekt())
            json.string(b.EmpfaengerObjekt()->Name());
        else
            json.null();
        json.key("kategorie");
        if (b.Kategorie())
            json.string(b.Kategorie()->Name());
        else
            json.null();
        json.key("unterkategorie");
        if (b.UnterKategorie())
            json.string(b.UnterKategorie()->Name());
        else
            json.null();
    }
    json.key("zielkonto");
    schreibeKontoName(json, b.ZielKonto());
    json.key("link");
    // null when there is no link or IndexOf finds no position for it.
    const int link = b.Link() ? buchungen.IndexOf(b.Link()) : -1;
    if (link >= 0)
        json.integer(link);
    else
        json.null();
    json.endObject();
}

} // namespace

// Writes the sections in a fixed order as one object and ends with finish, which adds the final
// line break and flushes the file.
void SchreibeWeltAlsJson(TWelt &welt, std::FILE *file)
{
    TBuchungen &buchungen = welt.Buchungen();
    JsonWriter json(file);
    json.beginObject();
    json.key("version");
    json.string(VersionsName(welt.DateiVersion()));
    json.key("format");
    json.string(welt.LastFileFormat() == ffCompressed ? "Komprimiert" : "XML");
    json.key("verschluesselt");
    json.boolean(welt.PasswortGesetzt());
    json.key("formatSettings");
    schreibeFormatSettings(json, welt.XMLFormatSettings());
    json.key("waehrungen");
    schreibeWaehrungen(json, welt.Waehrungen());
    json.key("kategorien");
    schreibeKategorien(json, welt.Kategorien());
    json.key("empfaenger");
    json.beginArray();
    for (const TEmpfaenger *e : welt.Empfaengers())
        json.string(e->Name());
    json.endArray();
    json.key("konten");
    schreibeKonten(json, welt.Kontos(), buchungen);
    json.key("baum");
    schreibeOrdner(json, welt.KontoBaum().Root());
    json.key("buchungen");
    json.beginArray();
    // Null entries in the booking list are skipped.
    for (TBuchung *b : buchungen.All()) {
        if (b)
            schreibeBuchung(json, *b, buchungen);
    }
    json.endArray();
    json.endObject();
    json.finish();
}
