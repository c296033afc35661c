#pragma once

#include "document/panemarks.h"

class PaneText;

// The blanks that stop cheats loading, which the panes mark: spaces and tabs before a line's
// first other character or after its last (all of a blank-only line), and the characters a web
// page leaves among codes that hide from the eye wherever they stand: every space other than the
// plain one (no-break, narrow, em, ideographic, ...), which looks like a space and is not one, and
// every invisible character (soft hyphens, zero-width spaces and joiners, direction marks,
// byte-order marks). Blanks between codes are not unwanted; letters and digits beyond ASCII,
// fullwidth ones too, show for what they are.
//
// Marked for a pane: a dot on a space, an arrow on a tab, a ring on any other space, a box on an
// invisible character. Asked about the characters on screen, a line's in the order they show, a
// line is read from its start no further than the characters asked about, and from a blank on
// only until the next other character, so a line of blanks costs what is shown of it. What was read of the line last asked
// about is kept until the text changes.
class UnwantedBlanks final : public PaneMarks
{
public:
    explicit UnwantedBlanks(const PaneText &text);

    Mark markAt(qsizetype line, qsizetype position) override;
    void linesChanged(qsizetype, qsizetype) override { m_line = -1; }

private:
    // Whether only blanks stand between the line's start and position, and between position and
    // the line's end.
    bool onlyBlanksBefore(qsizetype position);
    bool onlyBlanksAfter(qsizetype position);

    const PaneText &m_text;
    // The line last asked about, and where it ends.
    qsizetype m_line = -1;
    qsizetype m_lineEnd = 0;
    // The line holds only blanks from its start up to m_blanksUpTo, where it holds another
    // character if m_otherFound.
    qsizetype m_blanksUpTo = 0;
    bool m_otherFound = false;
    // The first character other than a blank from m_searchedFrom on is at m_nextOther, or the
    // line's end if there is none.
    qsizetype m_searchedFrom = 0;
    qsizetype m_nextOther = -1;
};
