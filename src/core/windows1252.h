#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the US-English ANSI code page: one byte a character. Every byte decodes to one
// character (the five bytes the code page leaves undefined to U+0081, U+008D, U+008F, U+0090
// and U+009D) and encoding is the exact inverse, so any file round-trips byte for byte.
namespace Windows1252 {

QString Decode(QByteArrayView bytes);

// Encodes text into bytes; returns the index of the first character that the code page cannot
// hold, or -1 when all of them could be stored.
qsizetype Encode(QStringView text, QByteArray &bytes);

// The same conversions straight between file bytes and UTF-8, the text panes' own form, with
// no UTF-16 copy of a big text on the way.
QByteArray DecodeToUtf8(QByteArrayView bytes);
// Decodes bytes into utf8, replacing what it held; reuses its memory.
void DecodeToUtf8(QByteArrayView bytes, QByteArray &utf8);
// Returns the offset in utf8 of the first character that the code page cannot hold, or -1.
qsizetype EncodeUtf8(QByteArrayView utf8, QByteArray &bytes);

} // namespace Windows1252
