#include "core/textfilestore.h"

#include "ui/messagebox.h"
#include "windows1252.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Module1 {

namespace {

QByteArray NativePath(const QString &path)
{
    return QFile::encodeName(path);
}

void ShowError(MsgBox &boxes, const QString &title, int number, const QString &description)
{
    boxes.show(MsgBox::Icon::Critical, title, QStringLiteral("Error %1\r\n%2").arg(number).arg(description));
}

QString Describe(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

// Names the first character that Windows-1252 cannot store, and its line.
QString DescribeUnstorable(QByteArrayView utf8, qsizetype offset)
{
    const QString rest = QString::fromUtf8(utf8.sliced(offset, std::min<qsizetype>(4, utf8.size() - offset)));
    const char32_t character = rest.isEmpty() ? 0xFFFD : rest.toUcs4().constFirst();
    const qsizetype line = utf8.first(offset).count('\n') + 1;
    const QString code = QString::number(uint(character), 16).toUpper().rightJustified(4, u'0');
    return QStringLiteral("Character U+%1 on line %2 cannot be stored in a Windows-1252 text file")
        .arg(code)
        .arg(line);
}

// Reads the whole open file into sink, a piece at a time, so that no copy of a big file is
// made; returns 0 or the errno of the failure.
int ReadAll(int fd, TextSink &sink)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return errno;
    if (info.st_size > MaxFileSize)
        return EFBIG;
    sink.reserve(info.st_size);
    constexpr qsizetype PieceSize = 1 << 20;
    QByteArray piece(PieceSize, Qt::Uninitialized);
    QByteArray utf8;
    for (qint64 left = info.st_size; left > 0;) {
        const ssize_t count = ::read(fd, piece.data(), std::min<qint64>(left, PieceSize));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        if (count == 0)
            break; // the file shrank while it was read
        Windows1252::DecodeToUtf8(QByteArrayView(piece).first(count), utf8);
        sink.append(utf8);
        left -= count;
    }
    return 0;
}

int ReadWholeFile(const QByteArray &path, TextSink &sink)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = ReadAll(fd, sink);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

class StringSink final : public TextSink
{
public:
    void reserve(qsizetype utf8Bytes) override { utf8.reserve(utf8Bytes); }
    void append(QByteArrayView piece) override { utf8.append(piece); }

    QByteArray utf8;
};

int WriteAll(int fd, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        bytes = bytes.sliced(count);
    }
    return 0;
}

// Appends bytes and flushes them to disk. On a failure the file is put back as it was: cut to
// its old length, or removed when this call created it. Returns 0 or the errno of the failure.
int AppendDurably(const QByteArray &path, QByteArrayView bytes)
{
    bool created = false;
    int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        created = fd >= 0;
    }
    if (fd < 0)
        return errno;

    struct stat before {};
    int error = ::fstat(fd, &before) != 0 ? errno : 0;
    if (error == 0)
        error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;

    if (error != 0 && S_ISREG(before.st_mode)) {
        if (created)
            ::unlink(path.constData());
        else
            (void)::truncate(path.constData(), before.st_size);
    }
    return error;
}

} // namespace

bool FileExists(const QString &path)
{
    struct stat info {};
    return !path.isEmpty() && ::stat(NativePath(path).constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void ShowOpeningCanceled(MsgBox &boxes)
{
    boxes.show(MsgBox::Icon::Information, "Confirmation", "Opening file canceled");
}

bool ReadTextFileInto(const QString &path, TextSink &sink, MsgBox &boxes)
{
    if (!FileExists(path)) {
        ShowOpeningCanceled(boxes);
        return false;
    }
    if (const int error = ReadWholeFile(NativePath(path), sink)) {
        ShowError(boxes, "Error", error, Describe(error));
        return false;
    }
    return true;
}

QString ReadTextFile(const QString &path, MsgBox &boxes)
{
    StringSink sink;
    return ReadTextFileInto(path, sink, boxes) ? QString::fromUtf8(sink.utf8) : QString();
}

bool WriteTextFileUtf8(QByteArrayView utf8, const QString &path, MsgBox &boxes)
{
    QByteArray bytes;
    if (const qsizetype unstorable = Windows1252::EncodeUtf8(utf8, bytes); unstorable >= 0) {
        ShowError(boxes, "Trickpack Error", EILSEQ, DescribeUnstorable(utf8, unstorable));
        return false;
    }
    bytes.append("\r\n");
    if (const int error = AppendDurably(NativePath(path), bytes)) {
        ShowError(boxes, "Trickpack Error", error, Describe(error));
        return false;
    }
    if (FileExists(path))
        return true;
    boxes.show(MsgBox::Icon::Information, "Confirmation", "File was not saved");
    return false;
}

bool WriteTextFile(const QString &text, const QString &path, MsgBox &boxes)
{
    return WriteTextFileUtf8(text.toUtf8(), path, boxes);
}

} // namespace Module1
