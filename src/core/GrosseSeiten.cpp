#include "GrosseSeiten.h"

#include <QFile>
#include <QStringDecoder>

#include <cstdint>

#include <sys/mman.h>

namespace {

constexpr size_t GrosseSeite = size_t(2) << 20;

} // namespace

void GrosseSeitenErbitten(void *ADaten, size_t AGroesse)
{
#ifdef MADV_HUGEPAGE
    const auto anfang = reinterpret_cast<uintptr_t>(ADaten);
    const uintptr_t von = (anfang + GrosseSeite - 1) & ~(GrosseSeite - 1);
    const uintptr_t bis = (anfang + AGroesse) & ~(GrosseSeite - 1);
    // Only advice: without huge pages the memory simply stays in small ones.
    if (bis > von)
        madvise(reinterpret_cast<void *>(von), bis - von, MADV_HUGEPAGE);
#else
    (void)ADaten;
    (void)AGroesse;
#endif
}

void *GrosserBereich(size_t &AGroesse)
{
    AGroesse = (AGroesse + GrosseSeite - 1) & ~(GrosseSeite - 1);
    // Mapped with room to cut it to a boundary of a huge page.
    void *roh = mmap(nullptr, AGroesse + GrosseSeite, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (roh == MAP_FAILED)
        return nullptr;
    const auto anfang = reinterpret_cast<uintptr_t>(roh);
    const uintptr_t ausgerichtet = (anfang + GrosseSeite - 1) & ~(GrosseSeite - 1);
    if (ausgerichtet > anfang)
        munmap(roh, ausgerichtet - anfang);
    if (const size_t rest = anfang + GrosseSeite - ausgerichtet; rest > 0)
        munmap(reinterpret_cast<void *>(ausgerichtet + AGroesse), rest);
    GrosseSeitenErbitten(reinterpret_cast<void *>(ausgerichtet), AGroesse);
    return reinterpret_cast<void *>(ausgerichtet);
}

void GrosserBereichFreigeben(void *ABereich, size_t AGroesse)
{
    munmap(ABereich, AGroesse);
}

QByteArray GrosserPuffer(qsizetype AGroesse)
{
    QByteArray puffer(AGroesse, Qt::Uninitialized);
    GrosseSeitenErbitten(puffer.data(), size_t(puffer.size()));
    return puffer;
}

QString DekodiereGross(QStringDecoder &ADecoder, QByteArrayView ABytes)
{
    QString text(ADecoder.requiredSpace(ABytes.size()), Qt::Uninitialized);
    GrosseSeitenErbitten(text.data(), size_t(text.size()) * sizeof(QChar));
    const QChar *ende = ADecoder.appendToBuffer(text.data(), ABytes);
    text.truncate(ende - text.constData());
    return text;
}

QByteArray LiesGanzeDatei(QFile &ADatei)
{
    const qsizetype erwartet = ADatei.size() - ADatei.pos();
    if (erwartet <= qsizetype(GrosseSeite))
        return ADatei.readAll();
    QByteArray inhalt = GrosserPuffer(erwartet);
    qsizetype gelesen = 0;
    while (gelesen < erwartet) {
        const qint64 n = ADatei.read(inhalt.data() + gelesen, erwartet - gelesen);
        if (n <= 0)
            break;
        gelesen += qsizetype(n);
    }
    inhalt.truncate(gelesen);
    // A file that grew while it was read is read to its end, as readAll would.
    if (gelesen == erwartet)
        inhalt += ADatei.readAll();
    return inhalt;
}
