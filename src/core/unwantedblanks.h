#pragma once

#include <QtGlobal>

class PaneText;

// The blanks that stop cheats loading, which the panes mark: spaces and tabs before a line's
// first other character or after its last (all of a blank-only line), every no-break space,
// which looks like a space and is not one, and the line breaks of the empty and blank-only lines
// after the last line that holds something else. Blanks between codes are not unwanted.
//
// Asked about the lines on screen only: the text is read from the first line asked about on.
class UnwantedBlanks
{
public:
    enum class Mark { None, Space, Tab, NoBreakSpace };

    // Lines before firstLine are never asked about.
    UnwantedBlanks(const PaneText &text, qsizetype firstLine);

    // The last line that holds something other than blanks, or -1 when none does.
    static qsizetype lastLineWithOthers(const PaneText &text);

    Mark markAt(qsizetype line, qsizetype position);
    // Whether the line's break is one of those after the last line that holds something else.
    bool marksBreakOf(qsizetype line) const;

private:
    // Where the last character other than a blank or a line break ends, looking back from the
    // text's end no further than from.
    static qsizetype othersEnd(const PaneText &text, qsizetype from);

    const PaneText &m_text;
    // Where the last character other than a blank or a line break ends, or the first line's start
    // when there is none from there on.
    qsizetype m_othersEnd = 0;
    // The line last asked about: where its other characters start and end.
    qsizetype m_line = -1;
    qsizetype m_firstOther = 0;
    qsizetype m_lastOtherEnd = 0;
};
