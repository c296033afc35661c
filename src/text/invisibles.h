#pragma once

#include <QChar>

// A character with no ink and no width of its own: a format character (a soft hyphen, a
// zero-width space or joiner, a direction mark, a byte-order mark) or a line or paragraph
// separator. Copied from a web page among codes, it hides there; a pane shows it in an empty
// cell of its own.
inline bool isInvisible(char32_t character)
{
    // The soft hyphen is the first of them: most characters need no look in Qt's tables.
    constexpr char32_t SoftHyphen = 0xAD;
    if (character < SoftHyphen)
        return false;
    const QChar::Category category = QChar::category(character);
    return category == QChar::Other_Format || category == QChar::Separator_Line
           || category == QChar::Separator_Paragraph;
}
