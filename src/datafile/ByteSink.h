#pragma once

#include <QByteArray>

#include <cstddef>

// Where a writer's bytes go: a file, a compressor, memory.
class TByteSink
{
public:
    virtual ~TByteSink() = default;
    virtual void write(const char *data, size_t size) = 0;
};

class TBufferSink : public TByteSink
{
public:
    void write(const char *data, size_t size) override { m_buffer.append(data, qsizetype(size)); }
    QByteArray &buffer() { return m_buffer; }

private:
    QByteArray m_buffer;
};
