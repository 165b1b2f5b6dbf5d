#pragma once

#include <cstddef>

#include <sys/types.h>

// The system calls that replace a data file on disk, behind one interface, so that tests can make
// any of them fail the way a full disk, a read-only folder or a crash would.
class TDateiZugriff
{
public:
    virtual ~TDateiZugriff() = default;

    virtual ssize_t write(int fd, const char *data, size_t size);
    virtual int fsync(int fd);
    virtual int link(const char *from, const char *to);
    virtual int rename(const char *from, const char *to);

    static TDateiZugriff &current();
    // Puts a test's layer in place; nullptr restores the system's own.
    static void setCurrent(TDateiZugriff *layer);
};
