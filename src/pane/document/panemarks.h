#pragma once

#include <QtGlobal>

// Marks drawn over a pane's characters by what decorates the pane from outside, as a highlighter
// decorates Qt's text box: the pane asks for the marks of the characters it shows, and says
// which lines each change of its text touched. A line's marks depend on that line alone, so an
// edit changes the marks of the lines it touched and of no other.
class PaneMarks
{
public:
    // How a marked character is drawn over its own cell: a centred dot, an arrow across it, a
    // small raised ring, a narrow box standing on the baseline.
    enum class Mark { None, Dot, Arrow, Ring, Box };

    virtual ~PaneMarks() = default;

    // The mark on the character that starts at position in line. The pane asks about the
    // characters it shows, a line's in the order they show.
    virtual Mark markAt(qsizetype line, qsizetype position) = 0;
    // The text of lines first to last, counted as they are now, changed; after the whole text is
    // replaced, first is 0 and last the last line.
    virtual void linesChanged(qsizetype first, qsizetype last) = 0;
};
