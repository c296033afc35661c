#pragma once

#include <QString>
#include <QStringDecoder>
#include <QtGlobal>

// UTF-8, the form the panes hold their text in and the code page converts from, read one
// sequence at a time.
namespace Utf8 {

// Whether byte continues a sequence rather than starting one.
constexpr bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The code point of the sequence whose bytes byteAt(0), byteAt(1), ... gives, of which available
// are there, with the bytes it takes in *length; U+FFFD taking one byte for a broken sequence.
template <typename ByteAt>
constexpr char32_t decode(ByteAt byteAt, qsizetype available, qsizetype *length)
{
    const auto lead = static_cast<unsigned char>(byteAt(0));
    *length = 1;
    if (lead < 0x80)
        return lead;
    const qsizetype needed = lead < 0xC2 || lead > 0xF4 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (needed == 0 || needed > available)
        return 0xFFFD;
    char32_t codePoint = lead & (0x7F >> needed);
    for (qsizetype k = 1; k < needed; ++k) {
        const char next = byteAt(k);
        if (!isContinuation(next))
            return 0xFFFD;
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(next) & 0x3F);
    }
    *length = needed;
    return codePoint;
}

// The UTF-16 units of the character whose sequence starts with lead: two for one of four bytes.
constexpr int utf16Units(char lead)
{
    return static_cast<unsigned char>(lead) >= 0xF0 ? 2 : 1;
}

// UTF-8 as Qt's string, every character kept: QString::fromUtf8 drops a U+FEFF at the start,
// which in a pane is a character like any other, so positions counted in the string would be off.
inline QString toQString(QByteArrayView utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(utf8);
}

} // namespace Utf8
