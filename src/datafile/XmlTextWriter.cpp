/*
 * Builds the data document's text in a growing byte buffer and hands it to the sink in chunks.
 * startElement pushes the element onto a stack of open names and leaves its start tag open, so
 * attribute() calls append straight into it. The next startElement or endElement then decides
 * whether the tag ends with ">" or "/>". The buffer goes to the sink only after an element ends
 * and once it holds at least FlushSize bytes; finish() closes whatever is still open and passes on
 * the rest. Values are encoded to UTF-8 and escaped through one shared byte table.
 */
#include "XmlTextWriter.h"

#include <cstdio>

namespace {
// The flush threshold is 64 KiB. The buffer may grow past it, since the size is checked only when
// an element ends.
constexpr size_t FlushSize = 1 << 16;
}

TXmlTextWriter::TXmlTextWriter(TByteSink &sink)
    : m_sink(sink), m_utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless)
{
    // The extra room beyond the threshold covers the element whose end triggers the flush.
    m_buffer.reserve(FlushSize + 4096);
    append("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
}

TXmlTextWriter::~TXmlTextWriter() = default;

void TXmlTextWriter::append(const char *text)
{
    m_buffer += text;
}

void TXmlTextWriter::indent()
{
    m_buffer.append(2 * m_open.size(), ' ');
}

void TXmlTextWriter::closeStartTag()
{
    // Only an open start tag needs ending. This is called from startElement, when the new element
    // becomes the first content of its parent.
    if (m_startTagOpen) {
        m_buffer += ">\r\n";
        m_startTagOpen = false;
    }
}

// Marks the parent as having children, so its endElement writes a full end tag. Indentation uses
// the depth before the push: the root sits at column 0 and its children at 2. The name pointer
// stays on the stack until endElement, so it must remain valid that long; callers here pass string
// literals.
void TXmlTextWriter::startElement(const char *name)
{
    closeStartTag();
    if (!m_open.empty())
        m_open.back().second = true;
    indent();
    m_buffer += '<';
    m_buffer += name;
    m_open.emplace_back(name, false);
    m_startTagOpen = true;
}

// Appends to the start tag that is still open, so it must follow startElement before any child is
// started.
void TXmlTextWriter::attribute(const char *name, const QString &value)
{
    m_buffer += ' ';
    m_buffer += name;
    m_buffer += "=\"";
    appendEscaped(value);
    m_buffer += '"';
}

void TXmlTextWriter::attribute(const char *name, const char *asciiValue)
{
    attribute(name, QString::fromLatin1(asciiValue));
}

namespace {

// What a byte of a UTF-8 value becomes in the document: the five references for the markup
// characters, a numeric reference for the control characters the reader would refuse as they
// stand, nothing for NUL (no XML document can carry it), itself for everything else.
struct EscapeTable
{
    const char *replacement[128] = {};
    char numeric[32][8] = {};

    // Bytes 1 to 31 get a numeric reference, written once into numeric. Tab, CR and LF are then
    // reset to nullptr, which means they pass unchanged. NUL maps to an empty replacement, so it
    // vanishes.
    EscapeTable()
    {
        for (int c = 1; c < 32; ++c) {
            std::snprintf(numeric[c], sizeof numeric[c], "&#%d;", c);
            replacement[c] = numeric[c];
        }
        replacement[0] = "";
        replacement[int('\t')] = nullptr;
        replacement[int('\r')] = nullptr;
        replacement[int('\n')] = nullptr;
        replacement[int('"')] = "&quot;";
        replacement[int('&')] = "&amp;";
        replacement[int('\'')] = "&apos;";
        replacement[int('<')] = "&lt;";
        replacement[int('>')] = "&gt;";
    }

    // Bytes from 128 up belong to UTF-8 sequences and always pass unchanged.
    const char *operator[](unsigned char c) const { return c < 128 ? replacement[c] : nullptr; }
};

const EscapeTable &escapeTable()
{
    // A function-local static, built on first use and shared by every writer.
    static const EscapeTable table;
    return table;
}

} // namespace

void TXmlTextWriter::appendEscaped(const QString &value)
{
    // Encoded into the buffer first; only a value holding a byte to replace is rewritten.
    const size_t start = m_buffer.size();
    // requiredSpace gives an upper bound; the buffer is then cut back to the bytes actually
    // written.
    m_buffer.resize(start + size_t(m_utf8.requiredSpace(value.size())));
    char *end = m_utf8.appendToBuffer(m_buffer.data() + start, value);
    m_buffer.resize(size_t(end - m_buffer.data()));
    const EscapeTable &table = escapeTable();
    size_t i = start;
    while (i < m_buffer.size() && !table[static_cast<unsigned char>(m_buffer[i])])
        ++i;
    // Most values contain no byte to replace and end here without any copying.
    if (i == m_buffer.size())
        return;
    // Example: for "a<b" the scan stops at '<'. "<b" is copied into m_escaped, the buffer is cut
    // back to "a", and the loop appends "&lt;" and then "b", giving "a&lt;b". m_escaped is a
    // member so its capacity is reused.
    m_escaped.assign(m_buffer, i, std::string::npos);
    m_buffer.resize(i);
    const char *plain = m_escaped.data();
    const char *const stop = plain + m_escaped.size();
    for (const char *p = plain; p != stop; ++p) {
        if (const char *replacement = table[static_cast<unsigned char>(*p)]) {
            m_buffer.append(plain, size_t(p - plain));
            m_buffer.append(replacement);
            plain = p + 1;
        }
    }
    m_buffer.append(plain, size_t(stop - plain));
}

// An element without children still has its start tag open and is closed as "/>". Otherwise its
// end tag is indented at the element's own depth, which is the stack size after the pop.
void TXmlTextWriter::endElement()
{
    const auto [name, hasChildren] = m_open.back();
    m_open.pop_back();
    if (!hasChildren) {
        m_buffer += "/>\r\n";
        m_startTagOpen = false;
    } else {
        indent();
        m_buffer += "</";
        m_buffer += name;
        m_buffer += ">\r\n";
    }
    flushIfFull();
}

// This runs only after an element ends, so the sink always receives whole lines.
void TXmlTextWriter::flushIfFull()
{
    if (m_buffer.size() >= FlushSize) {
        m_sink.write(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }
}

// Leaves the writer with an empty buffer and an empty stack of open elements.
void TXmlTextWriter::finish()
{
    while (!m_open.empty())
        endElement();
    if (!m_buffer.empty())
        m_sink.write(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
}
