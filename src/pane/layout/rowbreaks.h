#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class PaneText;

// Where a line of a pane's text may break between rows: the break opportunities of Unicode line
// breaking as QTextBoundaryFinder finds them, which Qt's text layout takes (after a blank, a
// hyphen or a slash, between CJK characters). They are found a piece of the line at a time,
// where the layout asks, so that a line of megabytes costs no more than the part laid out; in a
// piece whose characters are all below U+0100 from a table of their own (findLatin1Breaks), with
// the same answers, at a small part of the cost.
class RowBreaks
{
public:
    RowBreaks(const PaneText &text, qsizetype lineStart, qsizetype lineEnd);

    // The first offset in a line whose answer may differ after a change at offset: the start of
    // the first piece whose text and context reach the change. Not only the characters beside a
    // change count: Qt's rule for numbers withdraws breaks back to where a run of digits, signs
    // and brackets began, when it sees how the run ends.
    static qsizetype firstAnswerChangedAt(qsizetype offset);

    // Whether a row may start at position, a character's start inside the line.
    bool allowedBefore(qsizetype position)
    {
        if (position < m_from || position >= m_to)
            findFrom(position);
        return m_allowed[position - m_stretchStart];
    }

    // The bytes from position (a character's start inside the line) to the end of the piece that
    // holds it, and whether a row may start before each of them, for a caller that walks the line
    // a piece at a time.
    struct Span
    {
        const char *bytes;
        const std::uint8_t *allowed;
        qsizetype length;
    };
    Span spanFrom(qsizetype position)
    {
        if (position < m_from || position >= m_to)
            findFrom(position);
        const qsizetype offset = position - m_stretchStart;
        return {m_bytes.constData() + offset, m_allowed.data() + offset, m_to - position};
    }

private:
    void findFrom(qsizetype position);
    // Qt's finder on the stretch, for what the table does not hold.
    void findWithQt();

    const PaneText &m_text;
    qsizetype m_lineStart;
    qsizetype m_lineEnd;
    // The positions whose answer is known.
    qsizetype m_from = 0;
    qsizetype m_to = 0;
    // The answers by byte of the piece's text and a little on each side (a stretch, as
    // PaneText::stretch makes one), as the finder is handed it, from where the stretch starts.
    std::vector<std::uint8_t> m_allowed;
    QByteArray m_bytes;
    qsizetype m_stretchStart = 0;
    // For Qt's finder: the stretch as Qt's string, and the position of each of its UTF-16 units.
    QString m_units;
    std::vector<qsizetype> m_positions;
};
