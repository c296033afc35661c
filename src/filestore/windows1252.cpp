#include "windows1252.h"

#include <algorithm>
#include <array>

namespace Windows1252 {

namespace {

// The characters of the bytes 0x80 to 0x9F; the other bytes stand for U+0000 to U+00FF.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr bool IsHighControl(unsigned byte)
{
    return byte >= 0x80 && byte < 0xA0;
}

// The byte for a character, or -1 when the code page has none.
int ByteFor(char16_t character)
{
    if (character < 0x100 && !IsHighControl(character))
        return character;
    const auto found = std::find(HighControls.begin(), HighControls.end(), character);
    return found == HighControls.end() ? -1 : int(0x80 + (found - HighControls.begin()));
}

} // namespace

QString Decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = IsHighControl(byte) ? HighControls[byte - 0x80] : char16_t(byte);
    }
    return text;
}

qsizetype Encode(QStringView text, QByteArray &bytes)
{
    bytes.resize(text.size());
    char *out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = ByteFor(text[i].unicode());
        if (byte < 0) {
            bytes.clear();
            return i;
        }
        *out++ = char(byte);
    }
    return -1;
}

} // namespace Windows1252
