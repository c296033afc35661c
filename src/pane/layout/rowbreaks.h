#pragma once

#include <QString>

#include <vector>

class PaneText;

// Where a line of a pane's text may break between rows: the break opportunities of Unicode line
// breaking as QTextBoundaryFinder finds them, which Qt's text layout takes (after a blank, a
// hyphen or a slash, between CJK characters). They are found a piece of the line at a time,
// where the layout asks, so that a line of megabytes costs no more than the part laid out.
class RowBreaks
{
public:
    RowBreaks(const PaneText &text, qsizetype lineStart, qsizetype lineEnd);

    // Whether a row may start at position, a character's start inside the line.
    bool allowedBefore(qsizetype position)
    {
        if (position < m_from || position >= m_to)
            findFrom(position);
        return m_allowed[position - m_from];
    }

private:
    void findFrom(qsizetype position);

    const PaneText &m_text;
    qsizetype m_lineStart;
    qsizetype m_lineEnd;
    // The positions whose answer is known.
    qsizetype m_from = 0;
    qsizetype m_to = 0;
    std::vector<bool> m_allowed; // by byte from m_from
    // The piece's text, and a little on each side, as the finder is handed it (a stretch, as
    // PaneText::stretch makes one), and the position of each of its UTF-16 units.
    QString m_stretch;
    std::vector<qsizetype> m_positions;
};
