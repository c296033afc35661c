#pragma once

#include <QByteArray>
#include <QString>

class PlatformFiles;

// The text file store: whole-file reads and appending writes of Windows-1252 text files. Each
// operation opens, uses and closes its file within the call and returns what happened; the
// caller tells the user. Text comes and goes as UTF-8, the panes' own form.
class TextFileStore
{
public:
    // Files larger than this are neither read nor made by a save: the panes could not edit
    // them usefully.
    static constexpr qint64 MaxFileSize = qint64(256) * 1024 * 1024;

    enum class Outcome {
        Done,
        NoFile, // a read found no file under the name, or no file was there after a write
        Failed,
    };

    // What went wrong: the system's error number and a description for the user.
    struct Error
    {
        int number = 0;
        QString description;
    };

    struct ReadResult
    {
        Outcome outcome = Outcome::Done;
        QByteArray utf8; // the whole file when the read is done
        Error error;
    };

    struct WriteResult
    {
        Outcome outcome = Outcome::Done;
        Error error;
    };

    // The error of a failed system call, described as the system describes it.
    static Error systemError(int number);
    // The report of a text too big for the memory left.
    static Error outOfMemory();

    explicit TextFileStore(PlatformFiles &files);
    TextFileStore();

    // True when path names an existing file (a folder is not one).
    bool fileExists(const QString &path) const;

    // Reads the whole of a regular file. Pipes, devices and sockets are refused without waiting
    // on them.
    ReadResult read(const QString &path) const;

    // Adds utf8 and one CR LF at the end of a regular file, creating it when it is missing, and
    // flushes it to disk. Either the whole addition lands or the file is left as it was, and
    // the report says so when putting it back failed.
    WriteResult append(QByteArrayView utf8, const QString &path) const;

private:
    PlatformFiles &m_files;
};
