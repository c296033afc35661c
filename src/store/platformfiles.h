#pragma once

#include <QString>

#include <cstdint>

// The operating system's file calls that the text file store makes, in one file per platform:
// posixfiles.cpp on Linux, windowsfiles.cpp on Windows. Every call returns 0 or the system's own
// error number (errno, GetLastError), so that a report carries the platform's numbers and words.
// Tests derive from it to make one call fail where no real fault can be arranged.
class PlatformFiles
{
public:
    // A descriptor or a HANDLE.
    using Handle = std::intptr_t;
    static constexpr Handle NoHandle = -1;

    enum class Kind { Missing, Regular, Folder, Pipe, Device, Socket };

    // The system's numbers for what the store itself refuses.
    static const int FileTooLarge;
    static const int OutOfMemory;
    static const int NotAFile;
    static const int CannotEncode;

    virtual ~PlatformFiles() = default;

    // What path names, without opening it; Missing when it cannot be looked up.
    virtual Kind kindOf(const QString &path);
    // Opens without waiting: a pipe with nobody at its other end must not block.
    virtual int openToRead(const QString &path, Handle &file);
    // Opens for adding at the end, creating the file when it is missing; created says whether
    // this call made it.
    virtual int openToAppend(const QString &path, Handle &file, bool &created);
    virtual int status(Handle file, Kind &kind, qint64 &size);
    virtual int read(Handle file, char *buffer, qint64 count, qint64 &done);
    virtual int write(Handle file, const char *bytes, qint64 count, qint64 &done);
    // Puts what was written on the disk; for a file the append created, its name too.
    virtual int flush(Handle file, const QString &path, bool created);
    virtual int truncate(Handle file, qint64 size);
    virtual int close(Handle file);
    // Removes the file that an append created and still holds open, wherever its name now is.
    virtual int removeCreated(Handle file, const QString &path);

    // The system's words for an error number, without a trailing line break.
    static QString describe(int number);

    // The calls as the system makes them.
    static PlatformFiles &system();
};
