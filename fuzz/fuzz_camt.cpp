// libFuzzer target: the camt reader, once as an XML document and once as a ZIP archive of camt
// documents, with small limits so that bombs meet them quickly. No text that reaches an item may
// hold a control character.

#include "TextRule.h"

#include "core/VuskError.h"
#include "exchange/CamtImportU.h"
#include "exchange/ImportSwiftMT940BookingU.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

void check(const TSwiftMT940File &statement)
{
    for (const auto &u : statement.Umsatzliste()) {
        const TSepaFelder s = u->Sepa();
        for (const QString &text :
             u->Buchungstext()
                 + QStringList{u->SenderEmpfaengerName(), u->AbweichenderEmpfaenger(), u->Referenz(), u->Bankreferenz(),
                               u->Buchungsschluessel(), u->GVC(), s.Verwendungszweck, s.EndToEndReferenz,
                               s.Mandatsreferenz, s.GlaeubigerId, s.IBAN, s.BIC, s.Name, s.AbweichenderAuftraggeber,
                               s.AbweichenderEmpfaenger, s.Rueckgabegrund})
            FuzzTextRule::requireNoControlChars(text);
    }
    if (const TKontobezeichnung *k = statement.Kontobezeichnung())
        FuzzTextRule::requireNoControlChars(k->IBAN() + k->Kontonummer());
    if (const TAuftragsreferenzNr *a = statement.AuftragsreferenzNr())
        FuzzTextRule::requireNoControlChars(a->AuftragsreferenzNr());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TCamtGrenzen grenzen;
    grenzen.maxUmsaetze = 1000;
    grenzen.maxZipDateien = 16;
    grenzen.maxEntpackt = 1 << 20;
    for (auto lesen : {&LeseCamt, &LeseCamtZip}) {
        TSwiftMT940File statement;
        try {
            lesen(bytes, statement, grenzen);
        } catch (const EVuskError &) {
        }
        check(statement);
    }
    return 0;
}
