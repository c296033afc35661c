#include "textfilestore.h"

#include "text/linebreaks.h"
#include "platformfiles.h"
#include "text/utf8.h"
#include "windows1252.h"

#include <QList>

#include <algorithm>
#include <new>
#include <optional>

namespace {

using Error = TextFileStore::Error;
using Outcome = TextFileStore::Outcome;
using Handle = PlatformFiles::Handle;
using Kind = PlatformFiles::Kind;

// Pipes, devices and sockets can block a read or a write for ever, or never end.
const char *specialKind(Kind kind)
{
    switch (kind) {
    case Kind::Pipe:
        return "a named pipe";
    case Kind::Device:
        return "a device";
    case Kind::Socket:
        return "a socket";
    case Kind::Missing:
    case Kind::Regular:
    case Kind::Folder:
        break;
    }
    return nullptr;
}

Error notRegular(const char *kind, const char *what)
{
    return {PlatformFiles::NotAFile, QStringLiteral("Only regular files can be %1; this is %2.").arg(what, kind)};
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
    const QString rest = Utf8::toQString(utf8.sliced(offset, std::min<qsizetype>(4, utf8.size() - offset)));
    const char32_t character = rest.isEmpty() ? 0xFFFD : rest.toUcs4().constFirst();
    const QString code = QString::number(uint(character), 16).toUpper().rightJustified(4, u'0');
    return {PlatformFiles::CannotEncode,
            QStringLiteral("Character U+%1 on line %2 cannot be stored in a Windows-1252 text file")
                .arg(code)
                .arg(lineOf(utf8, offset))};
}

// Closes an open file when it goes out of scope, keeping the first error of the operation.
class OpenFile
{
public:
    explicit OpenFile(PlatformFiles &files) : m_files(files) {}
    ~OpenFile()
    {
        if (m_handle != PlatformFiles::NoHandle)
            m_files.close(m_handle);
    }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    Handle get() const { return m_handle; }
    Handle &handle() { return m_handle; }
    // 0, or the error of a failed close.
    int close()
    {
        const int error = m_files.close(m_handle);
        m_handle = PlatformFiles::NoHandle;
        return error;
    }

private:
    PlatformFiles &m_files;
    Handle m_handle = PlatformFiles::NoHandle;
};

} // namespace

TextFileStore::Error TextFileStore::systemError(int number)
{
    return {number, PlatformFiles::describe(number)};
}

TextFileStore::Error TextFileStore::outOfMemory()
{
    return systemError(PlatformFiles::OutOfMemory);
}

TextFileStore::TextFileStore(PlatformFiles &files)
    : m_files(files)
{
}

TextFileStore::TextFileStore()
    : TextFileStore(PlatformFiles::system())
{
}

bool TextFileStore::fileExists(const QString &path) const
{
    const Kind kind = path.isEmpty() ? Kind::Missing : m_files.kindOf(path);
    return kind != Kind::Missing && kind != Kind::Folder;
}

namespace {

// Reads to the end of the file a piece at a time, decoding as it goes, and never more than the
// store accepts: a file whose size reads 0 (as in /proc) or that grows meanwhile is read to its
// real end.
int readDecoded(PlatformFiles &files, Handle file, qint64 likelySize, QByteArray &utf8)
{
    utf8.reserve(likelySize);
    constexpr qsizetype PieceSize = 1 << 20;
    QByteArray piece(PieceSize, Qt::Uninitialized);
    for (qint64 total = 0;;) {
        // One byte past the limit tells a file that is too large from one that just fits.
        const qint64 wanted = std::min<qint64>(PieceSize, TextFileStore::MaxFileSize + 1 - total);
        qint64 count = 0;
        if (const int error = files.read(file, piece.data(), wanted, count))
            return error;
        if (count == 0)
            return 0;
        total += count;
        if (total > TextFileStore::MaxFileSize)
            return PlatformFiles::FileTooLarge;
        Windows1252::appendDecoded(QByteArrayView(piece).first(count), utf8);
    }
}

} // namespace

TextFileStore::ReadResult TextFileStore::read(const QString &path) const
{
    if (!fileExists(path))
        return {Outcome::NoFile, {}, {}};
    OpenFile file(m_files);
    if (const int error = m_files.openToRead(path, file.handle()))
        return {Outcome::Failed, {}, systemError(error)};
    Kind kind = Kind::Regular;
    qint64 size = 0;
    if (const int error = m_files.status(file.get(), kind, size))
        return {Outcome::Failed, {}, systemError(error)};
    if (const char *special = specialKind(kind))
        return {Outcome::Failed, {}, notRegular(special, "opened")};
    if (size > MaxFileSize)
        return {Outcome::Failed, {}, systemError(PlatformFiles::FileTooLarge)};

    ReadResult result;
    int error = 0;
    try {
        error = readDecoded(m_files, file.get(), size, result.utf8);
    } catch (const std::bad_alloc &) {
        error = PlatformFiles::OutOfMemory;
    }
    if (const int closeError = file.close(); error == 0)
        error = closeError;
    if (error != 0)
        return {Outcome::Failed, {}, systemError(error)};
    return result;
}

namespace {

// One appending save: the open file, whether this save created it, and how to undo it.
class Append
{
public:
    Append(PlatformFiles &files, const QString &path) : m_files(files), m_path(path), m_file(files) {}

    // Appends utf8, encoded, and a CR LF: length bytes in all.
    TextFileStore::WriteResult run(QByteArrayView utf8, qsizetype length)
    {
        if (const std::optional<Error> error = open())
            return {Outcome::Failed, *error};
        Kind kind = Kind::Regular;
        qint64 size = 0;
        if (const int error = m_files.status(m_file.get(), kind, size))
            return failed(TextFileStore::systemError(error));
        if (const char *special = specialKind(kind))
            return failed(notRegular(special, "saved to"));
        if (m_created && size != 0)
            m_created = false; // another program made it between the two opens
        m_oldSize = size;
        if (m_oldSize + length > TextFileStore::MaxFileSize)
            return failed(TextFileStore::systemError(PlatformFiles::FileTooLarge));

        int error = writeEncoded(utf8);
        if (error == 0)
            error = m_files.flush(m_file.get(), m_path, m_created);
        if (error != 0)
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
            return PlatformFiles::OutOfMemory;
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
            if (const int error = writeAll(bytes); error != 0)
                return error;
        } while (!utf8.isEmpty());
        return 0;
    }

    // Writes all of bytes, counting in m_written what reached the file.
    int writeAll(QByteArrayView bytes)
    {
        while (!bytes.isEmpty()) {
            qint64 count = 0;
            const int error = m_files.write(m_file.get(), bytes.data(), bytes.size(), count);
            m_written += count;
            if (error != 0)
                return error;
            bytes = bytes.sliced(count);
        }
        return 0;
    }

    // Refuses a special file before opening it: opening some of them has effects of its own.
    std::optional<Error> open()
    {
        if (const char *special = specialKind(m_files.kindOf(m_path)))
            return notRegular(special, "saved to");
        if (const int error = m_files.openToAppend(m_path, m_file.handle(), m_created))
            return TextFileStore::systemError(error);
        return std::nullopt;
    }

    // Puts the file back as it was: a file this save made goes, another is cut to its old size
    // through the open file, so that a file renamed meanwhile is the one put back. When another
    // program added to the file meanwhile, its text stays and the report says so.
    TextFileStore::WriteResult failed(Error error)
    {
        if (othersAdded()) {
            error.description += QStringLiteral("\r\nAnother program added to the file meanwhile, so it was "
                                                "left as it is; it may hold part of this save.");
            return {Outcome::Failed, error};
        }
        int undoError = 0;
        if (m_created)
            undoError = m_files.removeCreated(m_file.get(), m_path);
        else if (m_oldSize >= 0)
            undoError = m_files.truncate(m_file.get(), m_oldSize);
        if (undoError != 0) {
            error.description += QStringLiteral("\r\nPutting the file back failed too (Error %1: %2); "
                                                "it may hold part of this save.")
                                     .arg(undoError)
                                     .arg(PlatformFiles::describe(undoError));
        }
        return {Outcome::Failed, error};
    }

    // Whether the file holds more than it had and what this save wrote.
    bool othersAdded() const
    {
        Kind kind = Kind::Regular;
        qint64 size = 0;
        if (m_written == 0 || m_files.status(m_file.get(), kind, size) != 0)
            return false;
        return size > std::max<qint64>(m_oldSize, 0) + m_written;
    }

    PlatformFiles &m_files;
    QString m_path;
    OpenFile m_file;
    bool m_created = false;
    qint64 m_oldSize = -1;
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
    if (const WriteResult result = Append(m_files, path).run(utf8, length + 2); result.outcome != Outcome::Done)
        return result;
    if (!fileExists(path))
        return {Outcome::NoFile, {}};
    return {};
}
