/*
 * Forwards each file call unchanged to the POSIX call of the same name, so a test subclass can
 * override any single one; pathOf resolves a descriptor's name through a /proc link, and system
 * hands out one shared instance.
 */
#include "posixfiles.h"

#include <climits>
#include <fcntl.h>
#include <unistd.h>

int PosixFiles::open(const char *path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

int PosixFiles::close(int fd)
{
    return ::close(fd);
}

int PosixFiles::stat(const char *path, struct stat *info)
{
    return ::stat(path, info);
}

int PosixFiles::fstat(int fd, struct stat *info)
{
    return ::fstat(fd, info);
}

ssize_t PosixFiles::read(int fd, void *buffer, size_t count)
{
    return ::read(fd, buffer, count);
}

ssize_t PosixFiles::write(int fd, const void *buffer, size_t count)
{
    return ::write(fd, buffer, count);
}

int PosixFiles::fsync(int fd)
{
    return ::fsync(fd);
}

int PosixFiles::ftruncate(int fd, off_t length)
{
    return ::ftruncate(fd, length);
}

int PosixFiles::unlink(const char *path)
{
    return ::unlink(path);
}

QByteArray PosixFiles::pathOf(int fd)
{
    // Linux names every open descriptor's file under /proc.
    QByteArray path(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(),
                                      path.data(), path.size());
    // readlink writes no terminating null and silently truncates, so a length that fills the whole
    // buffer may be a cut-off name and is treated as unknown.
    if (length <= 0 || length >= path.size())
        return {};
    path.truncate(length);
    return path;
}

PosixFiles &PosixFiles::system()
{
    // A function-local static, built on the first call and then shared by every caller.
    static PosixFiles calls;
    return calls;
}
