#include "windows1252.h"

#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace Windows1252 {

namespace {

// The characters of the bytes 0x80 to 0x9F; the other bytes stand for U+0000 to U+00FF.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr bool isHighControl(unsigned byte)
{
    return byte >= 0x80 && byte < 0xA0;
}

// The byte for a character, or -1 when the code page has none.
int byteFor(char16_t character)
{
    if (character < 0x100 && !isHighControl(character))
        return character;
    const auto found = std::find(highControls.begin(), highControls.end(), character);
    return found == highControls.end() ? -1 : int(0x80 + (found - highControls.begin()));
}

// The character of a byte.
char16_t characterOf(unsigned char byte)
{
    return isHighControl(byte) ? highControls[byte - 0x80] : char16_t(byte);
}

// The UTF-8 sequence at utf8[i] as one code point and its length; U+FFFD for a broken one.
char32_t nextCodePoint(QByteArrayView utf8, qsizetype i, qsizetype &length)
{
    return Utf8::decode([&](qsizetype k) { return utf8[i + k]; }, utf8.size() - i, &length);
}

} // namespace

void appendDecoded(QByteArrayView bytes, QByteArray &utf8)
{
    const qsizetype start = utf8.size();
    qsizetype size = bytes.size();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80)
            size += characterOf(byte) < 0x800 ? 1 : 2;
    }
    utf8.resize(start + size);
    char *out = utf8.data() + start;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            *out++ = c;
            continue;
        }
        const char16_t character = characterOf(byte);
        if (character < 0x800) {
            *out++ = char(0xC0 | (character >> 6));
        } else {
            *out++ = char(0xE0 | (character >> 12));
            *out++ = char(0x80 | ((character >> 6) & 0x3F));
        }
        *out++ = char(0x80 | (character & 0x3F));
    }
}

qsizetype encodeUtf8(QByteArrayView utf8, QByteArray &bytes)
{
    bytes.resize(utf8.size());
    char *out = bytes.data();
    for (qsizetype i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            *out++ = utf8[i++];
            continue;
        }
        qsizetype length = 1;
        const char32_t codePoint = nextCodePoint(utf8, i, length);
        const int byte = codePoint < 0x10000 ? byteFor(char16_t(codePoint)) : -1;
        if (byte < 0) {
            bytes.clear();
            return i;
        }
        *out++ = char(byte);
        i += length;
    }
    bytes.truncate(out - bytes.constData());
    return -1;
}

qsizetype encodedLength(QByteArrayView utf8, qsizetype *unstorable)
{
    qsizetype length = 0;
    for (qsizetype i = 0; i < utf8.size(); ++length) {
        // Cheat lists are almost all ASCII: eight bytes at a time while none has its top bit.
        std::uint64_t eight = 0;
        if (i + 8 <= utf8.size() && (std::memcpy(&eight, utf8.data() + i, 8), (eight & 0x8080808080808080u) == 0)) {
            i += 8;
            length += 7;
            continue;
        }
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        qsizetype size = 1;
        const char32_t codePoint = nextCodePoint(utf8, i, size);
        if (codePoint >= 0x10000 || byteFor(char16_t(codePoint)) < 0) {
            *unstorable = i;
            return -1;
        }
        i += size;
    }
    return length;
}

} // namespace Windows1252
