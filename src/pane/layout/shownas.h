#pragma once

// What a character looks like in a pane: control characters show as their pictures, and
// invisible characters (text/invisibles.h) as empty cells, so that nothing the text holds hides.
constexpr char32_t shownAs(char32_t character)
{
    if (character < 0x20)
        return 0x2400 + character;
    if (character == 0x7F)
        return 0x2421;
    if (character >= 0x80 && character < 0xA0)
        return 0xFFFD;
    return character;
}

