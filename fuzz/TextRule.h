#pragma once

// Checks the fuzz targets share: whatever a bank file or a data file puts into the world holds no
// control character that a data file could not carry, and saves to a document that reads back.

#include "core/VuskError.h"
#include "datafile/ByteSink.h"
#include "datafile/WeltU.h"
#include "model/BuchungU.h"
#include "model/BuchungenU.h"
#include "model/KategorienU.h"
#include "model/KontoU.h"

#include <QByteArray>
#include <QStringView>

#include <cstdio>
#include <cstdlib>

namespace FuzzTextRule {

inline void requireNoControlChars(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') {
            std::fprintf(stderr, "control character U+%04X reached the world\n", c.unicode());
            std::abort();
        }
    }
}

inline void requireNoControlCharsInWorld(TWelt &welt)
{
    for (TKonto *k : welt.Kontos())
        requireNoControlChars(k->Name());
    for (TKategorie *k : welt.Kategorien()) {
        requireNoControlChars(k->Name());
        for (TUnterkategorie *u : k->UnterKategorien())
            requireNoControlChars(u->Name());
    }
    for (int i = 0; i < welt.Buchungen().Count(); ++i) {
        TBuchung *b = welt.Buchungen().Items(i);
        requireNoControlChars(b->VZweck());
        requireNoControlChars(b->Empfaenger());
    }
}

inline QByteArray documentOf(TWelt &welt)
{
    TBufferSink sink;
    welt.WriteToXML(sink);
    return sink.buffer();
}

// Reads a document the program wrote into a fresh world; any failure is a finding.
inline void requireReadsBack(QByteArray document, int buchungen)
{
    TWelt welt;
    welt.SetOnLoadQuestion([](TWelt *, const QString &, bool &ok) { ok = true; });
    try {
        welt.ReadFromXML(document);
    } catch (const EVuskError &e) {
        std::fprintf(stderr, "a written document does not read back: %s\n", e.what());
        std::abort();
    }
    if (welt.Buchungen().Count() != buchungen) {
        std::fprintf(stderr, "%d bookings written, %d read back\n", buchungen, welt.Buchungen().Count());
        std::abort();
    }
}

} // namespace FuzzTextRule
