#pragma once

#include "ByteSink.h"

#include <QString>
#include <QStringEncoder>

#include <string>
#include <vector>

// Writes the data document's text form: UTF-8 declaration line, one element per line indented by
// two blanks per level, attributes in the order given, elements without children closed in their
// own tag, CR LF after every line. In values the five markup characters become references, the
// control characters other than tab, CR and LF numeric references, and NUL is left out.
class TXmlTextWriter
{
public:
    explicit TXmlTextWriter(TByteSink &sink);
    ~TXmlTextWriter();

    void startElement(const char *name);
    void attribute(const char *name, const QString &value);
    void attribute(const char *name, const char *asciiValue);
    void endElement();
    // Ends open elements and hands the rest of the text to the sink.
    void finish();

private:
    void closeStartTag();
    void indent();
    void append(const char *text);
    void appendEscaped(const QString &value);
    void flushIfFull();

    TByteSink &m_sink;
    std::string m_buffer;
    std::string m_escaped;                             // the rest of a value being escaped
    std::vector<std::pair<const char *, bool>> m_open; // name, has children
    bool m_startTagOpen = false;
    // Stateless: a lone surrogate at the end of one value must not reach the next.
    QStringEncoder m_utf8;
};
