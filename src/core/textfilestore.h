#pragma once

#include <QByteArray>
#include <QString>

class MsgBox;

// The text file store: whole-file reads and appending writes of Windows-1252 text files. Each
// operation opens, uses and closes its file within the call, reports every problem to the user
// itself and returns a neutral result, so its callers need no error handling of their own.
namespace Module1 {

// Files larger than this are refused: the panes could not edit them usefully.
inline constexpr qint64 MaxFileSize = qint64(256) * 1024 * 1024;

// True when path names an existing file (a folder is not one); never shows a message.
bool FileExists(const QString &path);

// The whole file as one string; the empty string after a notice or an error report.
QString ReadTextFile(const QString &path, MsgBox &boxes);

// Adds text and one CR LF at the end of the file, creating it when it is missing, and flushes
// it to disk. Either the whole addition lands or the file is left as it was. True when the file
// exists afterwards.
bool WriteTextFile(const QString &text, const QString &path, MsgBox &boxes);

// Takes a file's text, decoded to UTF-8, piece by piece as it is read.
class TextSink
{
public:
    virtual ~TextSink() = default;
    // Called once before the first piece with the size the text will likely have.
    virtual void reserve(qsizetype utf8Bytes) = 0;
    virtual void append(QByteArrayView utf8) = 0;
};

// The same two operations on UTF-8 text, the panes' own form: big files go straight between
// the disk and the panes, with no copy of the whole file on the way. ReadTextFileInto returns
// false after a notice or an error report; the sink may then hold part of the file.
bool ReadTextFileInto(const QString &path, TextSink &sink, MsgBox &boxes);
bool WriteTextFileUtf8(QByteArrayView utf8, const QString &path, MsgBox &boxes);

// The notice of an open that found no file to read.
void ShowOpeningCanceled(MsgBox &boxes);

} // namespace Module1
