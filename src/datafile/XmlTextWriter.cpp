#include "XmlTextWriter.h"

namespace {
constexpr size_t FlushSize = 1 << 16;
}

TXmlTextWriter::TXmlTextWriter(TByteSink &sink) : m_sink(sink), m_utf8(QStringEncoder::Utf8)
{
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
    if (m_startTagOpen) {
        m_buffer += ">\r\n";
        m_startTagOpen = false;
    }
}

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

void TXmlTextWriter::appendEscaped(const QString &value)
{
    const size_t start = m_buffer.size();
    m_buffer.resize(start + size_t(m_utf8.requiredSpace(value.size())));
    char *end = m_utf8.appendToBuffer(m_buffer.data() + start, value);
    m_buffer.resize(size_t(end - m_buffer.data()));
    if (m_buffer.find_first_of("\"&'<>", start) == std::string::npos)
        return;
    std::string escaped;
    escaped.reserve(m_buffer.size() - start + 16);
    for (size_t i = start; i < m_buffer.size(); ++i) {
        switch (m_buffer[i]) {
        case '"': escaped += "&quot;"; break;
        case '&': escaped += "&amp;"; break;
        case '\'': escaped += "&apos;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += m_buffer[i]; break;
        }
    }
    m_buffer.resize(start);
    m_buffer += escaped;
}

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

void TXmlTextWriter::flushIfFull()
{
    if (m_buffer.size() >= FlushSize) {
        m_sink.write(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }
}

void TXmlTextWriter::finish()
{
    while (!m_open.empty())
        endElement();
    if (!m_buffer.empty())
        m_sink.write(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
}
