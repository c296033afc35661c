// The file calls on Windows. Paths go to the system as UTF-16, so any name the file dialog gives
// works; errors are GetLastError's numbers, worded by FormatMessageW.

#include "platformfiles.h"

#include <QDir>

#include <windows.h>

const int PlatformFiles::FileTooLarge = ERROR_FILE_TOO_LARGE;
const int PlatformFiles::OutOfMemory = ERROR_NOT_ENOUGH_MEMORY;
const int PlatformFiles::NotAFile = ERROR_INVALID_PARAMETER;
const int PlatformFiles::CannotEncode = ERROR_NO_UNICODE_TRANSLATION;

namespace {

int lastError(bool failed)
{
    return failed ? int(GetLastError()) : 0;
}

HANDLE handleOf(PlatformFiles::Handle file)
{
    return reinterpret_cast<HANDLE>(file);
}

// Names past MAX_PATH need the prefix that turns off the system's own limit on path length.
std::wstring systemPath(const QString &path)
{
    QString native = QDir::toNativeSeparators(path);
    if (native.size() >= MAX_PATH && !native.startsWith(u"\\\\?\\")) {
        if (native.startsWith(u"\\\\"))
            native = QStringLiteral("\\\\?\\UNC\\") + native.mid(2);
        else if (native.size() > 2 && native.at(1) == u':')
            native = QStringLiteral("\\\\?\\") + native;
    }
    return native.toStdWString();
}

int createFile(const QString &path, DWORD access, DWORD share, DWORD disposition, DWORD flags, HANDLE &file)
{
    file = CreateFileW(systemPath(path).c_str(), access, share, nullptr, disposition, flags, nullptr);
    return lastError(file == INVALID_HANDLE_VALUE);
}

} // namespace

PlatformFiles::Kind PlatformFiles::kindOf(const QString &path)
{
    if (path.isEmpty())
        return Kind::Missing;
    const DWORD attributes = GetFileAttributesW(systemPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return Kind::Missing;
    // Devices and pipes show as files here; the type of the open handle tells them apart.
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? Kind::Folder : Kind::Regular;
}

int PlatformFiles::openToRead(const QString &path, Handle &file)
{
    HANDLE handle = INVALID_HANDLE_VALUE;
    const int error = createFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, handle);
    file = reinterpret_cast<Handle>(handle);
    return error;
}

// Writing needs more than FILE_APPEND_DATA: cutting a failed save off again (SetEndOfFile) takes
// write access. Nobody else may write while the save holds the file, so starting at its end is
// adding to it. Only a file this call creates is opened for deleting, so that a failed first
// save can remove it through the same handle.
int PlatformFiles::openToAppend(const QString &path, Handle &file, bool &created)
{
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_DELETE;
    HANDLE handle = INVALID_HANDLE_VALUE;
    created = false;
    int error = createFile(path, GENERIC_WRITE, share, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, handle);
    if (error == ERROR_FILE_NOT_FOUND) {
        error = createFile(path, GENERIC_WRITE | DELETE, share, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, handle);
        created = error == 0;
        if (error == ERROR_FILE_EXISTS) // another program made it meanwhile
            error = createFile(path, GENERIC_WRITE, share, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, handle);
    }
    if (error == 0 && GetFileType(handle) == FILE_TYPE_DISK) {
        LARGE_INTEGER end{};
        error = lastError(!SetFilePointerEx(handle, end, nullptr, FILE_END));
    }
    file = reinterpret_cast<Handle>(handle);
    return error;
}

int PlatformFiles::status(Handle file, Kind &kind, qint64 &size)
{
    size = 0;
    SetLastError(NO_ERROR);
    switch (GetFileType(handleOf(file))) {
    case FILE_TYPE_DISK: {
        LARGE_INTEGER length{};
        if (!GetFileSizeEx(handleOf(file), &length))
            return int(GetLastError());
        kind = Kind::Regular;
        size = length.QuadPart;
        return 0;
    }
    case FILE_TYPE_PIPE:
        kind = Kind::Pipe;
        return 0;
    case FILE_TYPE_UNKNOWN:
        if (const DWORD error = GetLastError(); error != NO_ERROR)
            return int(error);
        break;
    default:
        break;
    }
    kind = Kind::Device;
    return 0;
}

int PlatformFiles::read(Handle file, char *buffer, qint64 count, qint64 &done)
{
    DWORD got = 0;
    const bool ok = ReadFile(handleOf(file), buffer, DWORD(count), &got, nullptr);
    done = got;
    return lastError(!ok);
}

int PlatformFiles::write(Handle file, const char *bytes, qint64 count, qint64 &done)
{
    DWORD put = 0;
    const bool ok = WriteFile(handleOf(file), bytes, DWORD(count), &put, nullptr);
    done = put;
    return lastError(!ok);
}

// NTFS logs a new file's entry with the file's own metadata, which this flush writes too.
int PlatformFiles::flush(Handle file, const QString &, bool)
{
    return lastError(!FlushFileBuffers(handleOf(file)));
}

int PlatformFiles::truncate(Handle file, qint64 size)
{
    LARGE_INTEGER place{};
    place.QuadPart = size;
    if (!SetFilePointerEx(handleOf(file), place, nullptr, FILE_BEGIN))
        return int(GetLastError());
    return lastError(!SetEndOfFile(handleOf(file)));
}

int PlatformFiles::close(Handle file)
{
    return lastError(!CloseHandle(handleOf(file)));
}

// Deleted when the store closes it, under whatever name it has by then.
int PlatformFiles::removeCreated(Handle file, const QString &)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return lastError(!SetFileInformationByHandle(handleOf(file), FileDispositionInfo, &disposition, sizeof disposition));
}

QString PlatformFiles::describe(int number)
{
    wchar_t *words = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, DWORD(number), 0, reinterpret_cast<wchar_t *>(&words), 0, nullptr);
    QString description = length > 0 ? QString::fromWCharArray(words, int(length)).trimmed()
                                      : QStringLiteral("Unknown error %1").arg(number);
    LocalFree(words);
    return description;
}

PlatformFiles &PlatformFiles::system()
{
    static PlatformFiles calls;
    return calls;
}
