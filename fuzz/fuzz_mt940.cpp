// libFuzzer target: the MT940 reader. The bytes go through the whole chain as a file would
// (decoding, lines, parser, statement, running balances); a second pass goes on after each
// failing line, so that lines after a refused tag are reached as well.

#include "TextRule.h"

#include "core/VuskError.h"
#include "exchange/ImportSwiftMT940U.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

// Reads every field a caller may show.
void touch(const TSwiftMT940File &statement)
{
    qsizetype total = 0;
    for (const auto &u : statement.Umsatzliste()) {
        total += u->Waehrungsart().size() + u->Buchungsschluessel().size() + u->Referenz().size()
                 + u->Bankreferenz().size() + u->GVC().size() + u->Buchungstext().size()
                 + u->SenderEmpfaengerName().size() + u->AbweichenderEmpfaenger().size();
        total += qsizetype(u->Valuta() + u->Buchungsdatum()) + (u->Saldo().raw() & 1);
        u->SetIsImported(true);
    }
    if (const TKontobezeichnung *k = statement.Kontobezeichnung())
        total += k->BLZ().size() + k->SwiftCode().size() + k->Kontonummer().size() + k->IBAN().size();
    if (const TAuszugsnummer *a = statement.Auszugsnummer())
        total += a->Auszugsnummer() + a->BlattNummer();
    if (const TSaldo *s = statement.AnfangsSaldo())
        total += s->Waehrung().size();
    if (const TSaldo *s = statement.SchlussSaldo())
        total += s->Waehrung().size();
    volatile qsizetype sink = total;
    (void)sink;
}

void wholeChain(QByteArrayView bytes)
{
    TImportSwiftMT940 importer;
    TSwiftMT940File statement;
    try {
        importer.LoadFromBytes(bytes);
        importer.WriteToSwiftMT940File(statement);
    } catch (const EVuskError &) {
    }
    touch(statement);
    for (const auto &u : statement.Umsatzliste()) {
        for (const QString &text :
             u->Buchungstext() + QStringList{u->SenderEmpfaengerName(), u->AbweichenderEmpfaenger(), u->Referenz()})
            FuzzTextRule::requireNoControlChars(text);
    }
}

void lineByLine(QByteArrayView bytes)
{
    const QString text = QString::fromLatin1(bytes);
    TSwiftMT940Parser parser;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n')
            continue;
        try {
            parser.AddLine(QStringView(text).sliced(start, i - start));
        } catch (const EVuskError &) {
        }
        start = i + 1;
    }
    try {
        parser.AddLine(u"-");
    } catch (const EVuskError &) {
    }
    TSwiftMT940File statement;
    for (const TSwift940Line &line : parser.LineList()) {
        try {
            statement.AddLine(line);
        } catch (const EVuskError &) {
        }
    }
    try {
        statement.CalculateUmsatzSaldos();
    } catch (const EVuskError &) {
    }
    touch(statement);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    wholeChain(bytes);
    lineByLine(bytes);
    return 0;
}
