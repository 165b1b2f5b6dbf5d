#include "DateiZugriff.h"

#include <unistd.h>

#include <cstdio>

namespace {

TDateiZugriff *&installed()
{
    static TDateiZugriff *layer = nullptr;
    return layer;
}

} // namespace

ssize_t TDateiZugriff::write(int fd, const char *data, size_t size)
{
    return ::write(fd, data, size);
}

int TDateiZugriff::fsync(int fd)
{
    return ::fsync(fd);
}

int TDateiZugriff::link(const char *from, const char *to)
{
    return ::link(from, to);
}

int TDateiZugriff::rename(const char *from, const char *to)
{
    return std::rename(from, to);
}

TDateiZugriff &TDateiZugriff::current()
{
    static TDateiZugriff system;
    return installed() ? *installed() : system;
}

void TDateiZugriff::setCurrent(TDateiZugriff *layer)
{
    installed() = layer;
}
