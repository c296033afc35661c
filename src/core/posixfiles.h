#pragma once

#include <QByteArray>

#include <sys/stat.h>
#include <sys/types.h>

// The operating system's file calls that the text file store makes, in one place. Each returns
// what the POSIX call returns and leaves errno set on failure. Tests derive from it to make one
// call fail where no real fault can be arranged.
class PosixFiles
{
public:
    virtual ~PosixFiles() = default;

    virtual int open(const char *path, int flags, mode_t mode = 0);
    virtual int close(int fd);
    virtual int stat(const char *path, struct stat *info);
    virtual int fstat(int fd, struct stat *info);
    virtual ssize_t read(int fd, void *buffer, size_t count);
    virtual ssize_t write(int fd, const void *buffer, size_t count);
    virtual int fsync(int fd);
    virtual int ftruncate(int fd, off_t length);
    virtual int unlink(const char *path);
    // The name under which fd's file was opened, following symbolic links; empty when the
    // system cannot tell.
    virtual QByteArray pathOf(int fd);

    // The calls as the system makes them.
    static PosixFiles &system();
};
