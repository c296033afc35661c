#include "textfilestore.h"

#include "linebreaks.h"
#include "posixfiles.h"
#include "utf8.h"
#include "windows1252.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <optional>

namespace {

using Error = TextFileStore::Error;
using Outcome = TextFileStore::Outcome;

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

QString describe(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

// Pipes, devices and sockets can block a read or a write for ever, or never end.
const char *specialKind(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return nullptr;
}

Error notRegular(const char *kind, const char *what)
{
    return {EINVAL, QStringLiteral("Only regular files can be %1; this is %2.").arg(what, kind)};
}

// The line of offset, counted from 1, as the panes show it.
qsizetype lineOf(QByteArrayView utf8, qsizetype offset)
{
    qsizetype line = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        if (lineEndsAfter(utf8[i], i + 1 < utf8.size() ? utf8[i + 1] : '\0'))
            ++line;
    }
    return line;
}

// Names the first character that Windows-1252 cannot store, and its line.
Error unstorable(QByteArrayView utf8, qsizetype offset)
{
    const QString rest = QString::fromUtf8(utf8.sliced(offset, std::min<qsizetype>(4, utf8.size() - offset)));
    const char32_t character = rest.isEmpty() ? 0xFFFD : rest.toUcs4().constFirst();
    const QString code = QString::number(uint(character), 16).toUpper().rightJustified(4, u'0');
    return {EILSEQ, QStringLiteral("Character U+%1 on line %2 cannot be stored in a Windows-1252 text file")
                        .arg(code)
                        .arg(lineOf(utf8, offset))};
}

// Closes fd when it goes out of scope, keeping the first error of the operation.
class Descriptor
{
public:
    Descriptor(PosixFiles &posix, int fd) : m_posix(posix), m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            m_posix.close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    void reset(int fd) { m_fd = fd; }
    // 0, or the errno of a failed close.
    int close()
    {
        const int result = m_posix.close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    PosixFiles &m_posix;
    int m_fd;
};

} // namespace

TextFileStore::Error TextFileStore::systemError(int number)
{
    return {number, describe(number)};
}

TextFileStore::TextFileStore(PosixFiles &posix)
    : m_posix(posix)
{
}

TextFileStore::TextFileStore()
    : TextFileStore(PosixFiles::system())
{
}

bool TextFileStore::fileExists(const QString &path) const
{
    struct stat info {};
    return !path.isEmpty() && m_posix.stat(nativePath(path).constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

namespace {

// Reads to the end of the file a piece at a time, decoding as it goes, and never more than the
// store accepts: a file whose size reads 0 (as in /proc) or that grows meanwhile is read to its
// real end.
int readDecoded(PosixFiles &posix, int fd, qint64 likelySize, QByteArray &utf8)
{
    utf8.reserve(likelySize);
    constexpr qsizetype PieceSize = 1 << 20;
    QByteArray piece(PieceSize, Qt::Uninitialized);
    for (qint64 total = 0;;) {
        // One byte past the limit tells a file that is too large from one that just fits.
        const qint64 wanted = std::min<qint64>(PieceSize, TextFileStore::MaxFileSize + 1 - total);
        const ssize_t count = posix.read(fd, piece.data(), size_t(wanted));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        if (count == 0)
            return 0;
        total += count;
        if (total > TextFileStore::MaxFileSize)
            return EFBIG;
        Windows1252::appendDecoded(QByteArrayView(piece).first(count), utf8);
    }
}

} // namespace

TextFileStore::ReadResult TextFileStore::read(const QString &path) const
{
    if (!fileExists(path))
        return {Outcome::NoFile, {}, {}};
    // Opening without waiting: a named pipe with no writer would otherwise block here.
    Descriptor file(m_posix, m_posix.open(nativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return {Outcome::Failed, {}, TextFileStore::systemError(errno)};
    struct stat info {};
    if (m_posix.fstat(file.get(), &info) != 0)
        return {Outcome::Failed, {}, TextFileStore::systemError(errno)};
    if (const char *kind = specialKind(info.st_mode))
        return {Outcome::Failed, {}, notRegular(kind, "opened")};
    if (info.st_size > MaxFileSize)
        return {Outcome::Failed, {}, TextFileStore::systemError(EFBIG)};

    ReadResult result;
    int error = 0;
    try {
        error = readDecoded(m_posix, file.get(), info.st_size, result.utf8);
    } catch (const std::bad_alloc &) {
        error = ENOMEM;
    }
    if (const int closeError = file.close(); error == 0)
        error = closeError;
    if (error != 0)
        return {Outcome::Failed, {}, TextFileStore::systemError(error)};
    return result;
}

namespace {

// Writes all of bytes, counting in written what reached the file.
int writeAll(PosixFiles &posix, int fd, QByteArrayView bytes, qint64 &written)
{
    while (!bytes.isEmpty()) {
        const ssize_t count = posix.write(fd, bytes.data(), size_t(bytes.size()));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        written += count;
        bytes = bytes.sliced(count);
    }
    return 0;
}

// Makes a new file's name durable: the file's own fsync does not cover its folder's entry.
int syncFolderOf(PosixFiles &posix, const QByteArray &file)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
    Descriptor directory(posix, posix.open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0)
        return errno;
    const int error = posix.fsync(directory.get()) == 0 ? 0 : errno;
    const int closeError = directory.close();
    return error != 0 ? error : closeError;
}

// One appending save: the open file, whether this save created it, and how to undo it.
class Append
{
public:
    Append(PosixFiles &posix, const QByteArray &path) : m_posix(posix), m_path(path), m_file(posix, -1) {}

    // Appends utf8, encoded, and a CR LF: length bytes in all.
    TextFileStore::WriteResult run(QByteArrayView utf8, qsizetype length)
    {
        if (const std::optional<Error> error = open())
            return {Outcome::Failed, *error};
        struct stat info {};
        if (m_posix.fstat(m_file.get(), &info) != 0)
            return failed(TextFileStore::systemError(errno));
        if (const char *kind = specialKind(info.st_mode))
            return failed(notRegular(kind, "saved to"));
        if (m_created && info.st_size != 0)
            m_created = false; // another program made it between the two opens
        m_oldSize = info.st_size;
        if (m_oldSize + length > TextFileStore::MaxFileSize)
            return failed(TextFileStore::systemError(EFBIG));

        int error = writeEncoded(utf8);
        if (error == 0 && m_posix.fsync(m_file.get()) != 0)
            error = errno;
        if (error != 0)
            return failed(TextFileStore::systemError(error));
        if (m_created && (error = syncFolderOf(m_posix, m_createdName)) != 0)
            return failed(TextFileStore::systemError(error));
        if ((error = m_file.close()) != 0)
            return {Outcome::Failed, TextFileStore::systemError(error)};
        return {};
    }

private:
    // Encodes and writes a piece at a time, the CR LF with the last, so that a big text costs one
    // piece of memory more and a small one goes in one write.
    int writeEncoded(QByteArrayView utf8)
    {
        constexpr qsizetype Piece = 1 << 20;
        QByteArray bytes;
        try {
            bytes.reserve(std::min(Piece, utf8.size()) + 8);
        } catch (const std::bad_alloc &) {
            return ENOMEM;
        }
        do {
            qsizetype end = std::min(Piece, utf8.size());
            // A piece ends on a character's first byte.
            while (end < utf8.size() && Utf8::isContinuation(utf8[end]))
                ++end;
            Windows1252::encodeUtf8(utf8.first(end), bytes);
            utf8 = utf8.sliced(end);
            if (utf8.isEmpty())
                bytes.append("\r\n");
            if (const int error = writeAll(m_posix, m_file.get(), bytes, m_written); error != 0)
                return error;
        } while (!utf8.isEmpty());
        return 0;
    }

    // Opens for appending without waiting on a pipe, creating the file when it is missing. No
    // O_EXCL: a save through a dangling symbolic link creates the link's target, as a shell does.
    std::optional<Error> open()
    {
        const int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC;
        struct stat info {};
        if (m_posix.stat(m_path.constData(), &info) == 0) {
            if (const char *kind = specialKind(info.st_mode))
                return notRegular(kind, "saved to");
        }
        int fd = m_posix.open(m_path.constData(), flags);
        if (fd < 0 && errno == ENOENT) {
            fd = m_posix.open(m_path.constData(), flags | O_CREAT, 0666);
            m_created = fd >= 0;
        }
        if (fd < 0)
            return TextFileStore::systemError(errno);
        m_file.reset(fd);
        if (m_created) {
            m_createdName = m_posix.pathOf(fd);
            if (m_createdName.isEmpty())
                m_createdName = m_path;
        }
        return std::nullopt;
    }

    // Puts the file back as it was: a file this save made goes, another is cut to its old size
    // through the open descriptor, so that a file renamed meanwhile is the one put back. When
    // another program added to the file meanwhile, its text stays and the report says so.
    TextFileStore::WriteResult failed(Error error)
    {
        if (othersAdded()) {
            error.description += QStringLiteral("\r\nAnother program added to the file meanwhile, so it was "
                                                "left as it is; it may hold part of this save.");
            return {Outcome::Failed, error};
        }
        int undoError = 0;
        if (m_created)
            undoError = m_posix.unlink(m_createdName.constData()) == 0 ? 0 : errno;
        else if (m_oldSize >= 0)
            undoError = m_posix.ftruncate(m_file.get(), m_oldSize) == 0 ? 0 : errno;
        if (undoError != 0) {
            error.description += QStringLiteral("\r\nPutting the file back failed too (Error %1: %2); "
                                                "it may hold part of this save.")
                                     .arg(undoError)
                                     .arg(describe(undoError));
        }
        return {Outcome::Failed, error};
    }

    // Whether the file holds more than it had and what this save wrote.
    bool othersAdded() const
    {
        struct stat info {};
        if (m_written == 0 || m_posix.fstat(m_file.get(), &info) != 0)
            return false;
        return info.st_size > std::max<off_t>(m_oldSize, 0) + m_written;
    }

    PosixFiles &m_posix;
    QByteArray m_path;
    Descriptor m_file;
    bool m_created = false;
    QByteArray m_createdName;
    off_t m_oldSize = -1;
    qint64 m_written = 0;
};

} // namespace

TextFileStore::WriteResult TextFileStore::append(QByteArrayView utf8, const QString &path) const
{
    // Every character is checked before the file is touched, so a text that cannot be stored
    // leaves the file as it was.
    qsizetype unstorableAt = -1;
    const qsizetype length = Windows1252::encodedLength(utf8, &unstorableAt);
    if (length < 0)
        return {Outcome::Failed, unstorable(utf8, unstorableAt)};
    if (const WriteResult result = Append(m_posix, nativePath(path)).run(utf8, length + 2);
        result.outcome != Outcome::Done)
        return result;
    if (!fileExists(path))
        return {Outcome::NoFile, {}};
    return {};
}
