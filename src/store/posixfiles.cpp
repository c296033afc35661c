// The file calls on Linux and other POSIX systems.

#include "platformfiles.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Each refusal of the store is given a real errno value, so describe() finds the system's own
// words for it.
const int PlatformFiles::FileTooLarge = EFBIG;
const int PlatformFiles::OutOfMemory = ENOMEM;
const int PlatformFiles::NotAFile = EINVAL;
const int PlatformFiles::CannotEncode = EILSEQ;

namespace {

// Reads errno only when the call failed, so it must come straight after that call, before anything
// else can change errno.
int lastError(bool failed)
{
    return failed ? errno : 0;
}

// Any mode not matched below counts as Regular, because the store's checks only treat folders and
// special files differently.
PlatformFiles::Kind kindOfMode(mode_t mode)
{
    using Kind = PlatformFiles::Kind;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::Pipe;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Kind::Device;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    return Kind::Regular;
}

int openFile(const QString &path, int flags, int &fd)
{
    // A call cut short by a signal (EINTR) is retried. O_CLOEXEC keeps the descriptor out of
    // programs this process starts. The 0666 mode counts only when O_CREAT is set, and the umask
    // trims it.
    do
        fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return lastError(fd < 0);
}

// The name under which fd's file is now, following symbolic links and renames; empty when the
// system cannot tell. Linux names every open descriptor's file under /proc.
QByteArray nameOf(int fd)
{
    QByteArray path(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(),
                                      path.data(), path.size());
    // readlink adds no terminating zero, and a result that fills the whole buffer may have been
    // cut short, so both count as unknown.
    if (length <= 0 || length >= path.size())
        return {};
    path.truncate(length);
    return path;
}

// Makes a new file's name durable: the file's own fsync does not cover its folder's entry.
int syncFolderOf(const QByteArray &file)
{
    const QString folder = QFileInfo(QFile::decodeName(file)).absolutePath();
    int fd = -1;
    if (const int error = openFile(folder, O_RDONLY | O_DIRECTORY, fd))
        return error;
    // The fsync error wins over the close error, but the folder is closed either way.
    const int error = lastError(::fsync(fd) != 0);
    const int closeError = lastError(::close(fd) != 0);
    return error != 0 ? error : closeError;
}

} // namespace

PlatformFiles::Kind PlatformFiles::kindOf(const QString &path)
{
    struct stat info {};
    // stat follows symbolic links, so a link reports its target's kind and a dangling link counts
    // as Missing.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return Kind::Missing;
    return kindOfMode(info.st_mode);
}

int PlatformFiles::openToRead(const QString &path, Handle &file)
{
    int fd = -1;
    const int error = openFile(path, O_RDONLY | O_NONBLOCK, fd);
    file = fd;
    return error;
}

// No O_EXCL: a save through a dangling symbolic link creates the link's target, as a shell does.
int PlatformFiles::openToAppend(const QString &path, Handle &file, bool &created)
{
    const int flags = O_WRONLY | O_APPEND | O_NONBLOCK;
    int fd = -1;
    int error = openFile(path, flags, fd);
    created = false;
    // The file is created only when the first open found nothing. created is true only if that
    // second open succeeded. Another program can make the file between the two opens.
    if (error == ENOENT) {
        error = openFile(path, flags | O_CREAT, fd);
        created = error == 0;
    }
    file = fd;
    return error;
}

int PlatformFiles::status(Handle file, Kind &kind, qint64 &size)
{
    struct stat info {};
    if (::fstat(int(file), &info) != 0)
        return errno;
    kind = kindOfMode(info.st_mode);
    size = info.st_size;
    return 0;
}

int PlatformFiles::read(Handle file, char *buffer, qint64 count, qint64 &done)
{
    ssize_t result;
    do
        result = ::read(int(file), buffer, size_t(count));
    while (result < 0 && errno == EINTR);
    // On failure done is 0, and a read at the end of the file also returns 0 with done 0.
    done = std::max<ssize_t>(result, 0);
    return lastError(result < 0);
}

int PlatformFiles::write(Handle file, const char *bytes, qint64 count, qint64 &done)
{
    ssize_t result;
    do
        result = ::write(int(file), bytes, size_t(count));
    while (result < 0 && errno == EINTR);
    done = std::max<ssize_t>(result, 0);
    return lastError(result < 0);
}

int PlatformFiles::flush(Handle file, const QString &path, bool created)
{
    // The file's data is synced first; its folder entry is synced only for a file this save made.
    if (::fsync(int(file)) != 0)
        return errno;
    if (!created)
        return 0;
    const QByteArray name = nameOf(int(file));
    // The path as given is the fallback when /proc cannot name the file.
    return syncFolderOf(name.isEmpty() ? QFile::encodeName(path) : name);
}

int PlatformFiles::truncate(Handle file, qint64 size)
{
    return lastError(::ftruncate(int(file), off_t(size)) != 0);
}

int PlatformFiles::close(Handle file)
{
    return lastError(::close(int(file)) != 0);
}

int PlatformFiles::removeCreated(Handle file, const QString &path)
{
    QByteArray name = nameOf(int(file));
    if (name.isEmpty())
        name = QFile::encodeName(path);
    // The name found through /proc removes the file even after a rename; without it, the given
    // path is removed.
    return lastError(::unlink(name.constData()) != 0);
}

QString PlatformFiles::describe(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

PlatformFiles &PlatformFiles::system()
{
    // One shared instance, built on the first call.
    static PlatformFiles calls;
    return calls;
}
