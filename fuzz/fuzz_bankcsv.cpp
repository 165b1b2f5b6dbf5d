// libFuzzer target: the bank CSV reader, once finding the layout by itself and once with a saved
// mapping of a file without header row, with small limits. It may refuse anything, but no text
// that reaches an item may hold a control character.

#include "TextRule.h"

#include "core/VuskError.h"
#include "exchange/BankCsvU.h"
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
             QStringList{u->SenderEmpfaengerName(), u->Referenz(), u->Waehrung(), s.EndToEndReferenz, s.Mandatsreferenz,
                         s.GlaeubigerId, s.IBAN, s.BIC, s.Name, s.Verwendungszweck}
                 + u->Buchungstext())
            FuzzTextRule::requireNoControlChars(text);
    }
    if (const TKontobezeichnung *k = statement.Kontobezeichnung())
        FuzzTextRule::requireNoControlChars(k->IBAN() + k->Kontonummer());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TCsvGrenzen grenzen;
    grenzen.maxZeilen = 1000;
    grenzen.maxSpalten = 64;
    TCsvZuordnung ohneKopf;
    ohneKopf.Name = QStringLiteral("Fuzz");
    ohneKopf.ErsteDatenzeile = 1;
    ohneKopf.Spalten = {{QString(), TCsvFeld::Buchungstag},
                        {QString(), TCsvFeld::Betrag},
                        {QString(), TCsvFeld::Verwendungszweck},
                        {QString(), TCsvFeld::Saldo}};
    for (const TCsvZuordnung *vorgabe : {static_cast<const TCsvZuordnung *>(nullptr), &ohneKopf}) {
        TSwiftMT940File statement;
        try {
            LeseBankCsv(bytes, statement, vorgabe, grenzen);
        } catch (const EVuskError &) {
        }
        check(statement);
    }
    return 0;
}
