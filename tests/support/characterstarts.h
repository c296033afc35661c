#pragma once

#include <QtGlobal>

// The start of the UTF-8 character at a position in a text (a QByteArray or the pane's text),
// found by stepping back or forward over continuation bytes. Reads only inside the text: the
// text's end is a start too.
template <typename Text>
qsizetype characterStartBefore(const Text &text, qsizetype position)
{
    while (position > 0 && position < text.size() && (static_cast<unsigned char>(text.at(position)) & 0xC0) == 0x80)
        --position;
    return position;
}

template <typename Text>
qsizetype characterStartAfter(const Text &text, qsizetype position)
{
    while (position < text.size() && (static_cast<unsigned char>(text.at(position)) & 0xC0) == 0x80)
        ++position;
    return position;
}
