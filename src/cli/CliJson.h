#pragma once

#include "core/Currency.h"
#include "core/DateTime.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class TWelt;

// Streams one JSON document to a file. The members of the outermost object and the elements
// of the arrays in it stand on lines of their own; everything deeper stays on one line.
class JsonWriter
{
public:
    explicit JsonWriter(std::FILE *file);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(const char *name);

    void string(const QString &value);
    void string(const char *utf8);
    void null();
    void boolean(bool value);
    void integer(int64_t value);
    void number(double value);
    // Exactly four decimals and a full stop.
    void betrag(Currency value);
    // "YYYY-MM-DD", with "THH:MM:SS" when the value has a time of day.
    void datum(TDateTime value);

    // Ends the document with a line break and writes out what is left.
    void finish();

private:
    struct Ebene
    {
        bool zeilen;
        int anzahl;
    };

    void vorWert();
    void oeffne(char zeichen);
    void schliesse(char zeichen);
    void roh(const char *text, size_t laenge) { m_puffer.append(text, laenge); }
    void roh(const char *text) { m_puffer.append(text); }
    void escaped(const char *text, size_t laenge);
    void leere();

    std::FILE *m_file;
    std::string m_puffer;
    std::vector<Ebene> m_ebenen;
    bool m_nachKey = false;
};

// The whole world as the JSON document of `vusk-cli json`.
void SchreibeWeltAlsJson(TWelt &welt, std::FILE *file);
