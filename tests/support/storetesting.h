#pragma once

// What the store's tests share: comparing reports, the platform's error numbers, and the
// system's calls with one of them made to fail.

#include "store/platformfiles.h"
#include "store/textfilestore.h"

#include <QtTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#endif

inline bool operator==(const TextFileStore::Error &a, const TextFileStore::Error &b)
{
    return a.number == b.number && a.description == b.description;
}

inline char *toString(const TextFileStore::Error &error)
{
    return qstrdup(QStringLiteral("Error %1: %2").arg(error.number).arg(error.description).toUtf8());
}

inline TextFileStore::Error systemError(int number)
{
    return TextFileStore::systemError(number);
}

#ifdef Q_OS_WIN
// Whether the tests run under Wine, whose answers differ from Windows' in a few places.
inline const bool UnderWine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
#endif

// The numbers each system gives for failures the tests arrange or pretend.
namespace SystemErrors {
#ifdef Q_OS_WIN
constexpr int MissingFolder = ERROR_PATH_NOT_FOUND;
constexpr int ThroughAFile = ERROR_PATH_NOT_FOUND;
constexpr int FolderAsTarget = ERROR_ACCESS_DENIED;
// Wine looks a name up on Linux, which finds no file where Windows finds the name invalid.
inline const int NameTooLong = UnderWine ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_NAME;
constexpr int EmptyPath = ERROR_PATH_NOT_FOUND;
constexpr int DiskFull = ERROR_DISK_FULL;
constexpr int DeviceFault = ERROR_WRITE_FAULT;
#else
constexpr int MissingFolder = ENOENT;
constexpr int ThroughAFile = ENOTDIR;
constexpr int FolderAsTarget = EISDIR;
constexpr int NameTooLong = ENAMETOOLONG;
constexpr int EmptyPath = ENOENT;
constexpr int DiskFull = ENOSPC;
constexpr int DeviceFault = EIO;
#endif
} // namespace SystemErrors

// The system's calls, with the ones a test names failing with its error number.
class FailingFiles : public PlatformFiles
{
public:
    int failWrite = 0;
    int failTruncate = 0;
    int failStatus = 0;
    QList<bool> flushes; // for each flush, whether the save created the file

    int write(Handle file, const char *bytes, qint64 count, qint64 &done) override
    {
        if (failWrite == 0)
            return PlatformFiles::write(file, bytes, count, done);
        // As on a disk that fills up: half of it lands, then the next write fails.
        if (!halfWritten) {
            halfWritten = true;
            return PlatformFiles::write(file, bytes, count / 2, done);
        }
        done = 0;
        return failWrite;
    }
    bool halfWritten = false;
    int truncate(Handle file, qint64 size) override
    {
        return failTruncate == 0 ? PlatformFiles::truncate(file, size) : failTruncate;
    }
    int status(Handle file, Kind &kind, qint64 &size) override
    {
        return failStatus == 0 ? PlatformFiles::status(file, kind, size) : failStatus;
    }
    int flush(Handle file, const QString &path, bool created) override
    {
        flushes << created;
        return PlatformFiles::flush(file, path, created);
    }
};
