// libFuzzer target: the QIF and StarMoney readers on the same bytes, each into a fresh world
// with a money account (the QIF reader may turn it into a securities account).

#include "TextRule.h"

#include "core/Collation.h"
#include "core/VuskError.h"
#include "datafile/WeltU.h"
#include "exchange/QifImportU.h"
#include "exchange/StarMoneyImportU.h"
#include "model/KontoBaumU.h"
#include "model/KontoU.h"
#include "model/WaehrungenU.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

namespace {

int g_fd = -1;
QString g_path;

TKonto &frischesKonto(TWelt &welt)
{
    auto *euro = new TWaehrung(QStringLiteral("Euro"));
    euro->SetFaktor(1);
    welt.Waehrungen().Add(euro);
    welt.Waehrungen().SetStandard(euro);
    auto *konto = new TKonto(ktKonto);
    konto->SetName(QStringLiteral("Giro"));
    konto->SetWaehrung(euro);
    welt.KontoBaum().Root().Add(new TKontoBaumKonto(konto));
    welt.Kontos().Add(konto);
    return *konto;
}

template<class Read>
void lies(Read read)
{
    QByteArray document;
    int buchungen = 0;
    {
        TWelt welt;
        TKonto &konto = frischesKonto(welt);
        try {
            read(konto);
            welt.Refresh();
        } catch (const EVuskError &) {
            // The readers' own messages are the expected way out.
        }
        FuzzTextRule::requireNoControlCharsInWorld(welt);
        buchungen = welt.Buchungen().Count();
        try {
            document = FuzzTextRule::documentOf(welt);
        } catch (const EVuskError &) {
            // A world that an import left inconsistent may refuse to be written; it is not saved.
            return;
        }
    }
    FuzzTextRule::requireReadsBack(document, buchungen);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    SetProgramLocale(QLocale(QLocale::German, QLocale::Germany));
    g_fd = ::memfd_create("fuzz-bankdaten", 0);
    if (g_fd < 0) {
        std::perror("fuzz_bankdaten: memfd_create");
        std::abort();
    }
    g_path = QStringLiteral("/proc/self/fd/%1").arg(g_fd);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (::ftruncate(g_fd, 0) != 0 || ::pwrite(g_fd, data, size, 0) != ssize_t(size))
        std::abort();
    try {
        GetKontoNameFromQIF(g_path);
    } catch (const EVuskError &) {
    }
    lies([](TKonto &k) { ReadFromQIF(k, g_path); });
    lies([](TKonto &k) { ReadFromStarMoneyTxt(k, g_path); });
    return 0;
}
