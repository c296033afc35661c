#pragma once

#include <QByteArray>

// Windows-1252, the US-English ANSI code page: one byte a character. Every byte decodes to one
// character (the five bytes the code page leaves undefined to U+0081, U+008D, U+008F, U+0090
// and U+009D) and encoding is the exact inverse, so any file round-trips byte for byte.
//
// The conversions go straight between file bytes and UTF-8, the text panes' own form, with no
// UTF-16 copy of a big text on the way.
namespace Windows1252 {

// Decodes bytes and appends them to utf8.
void appendDecoded(QByteArrayView bytes, QByteArray &utf8);
// Encodes utf8 into bytes; returns the offset in utf8 of the first character that the code
// page cannot hold, or -1 when all of them could be stored.
qsizetype encodeUtf8(QByteArrayView utf8, QByteArray &bytes);
// The number of bytes utf8 takes in the code page, without encoding it; -1 when it holds a
// character the code page cannot store, whose offset in utf8 then goes to *unstorable.
qsizetype encodedLength(QByteArrayView utf8, qsizetype *unstorable);

} // namespace Windows1252
