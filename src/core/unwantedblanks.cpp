/*
 * Decides which characters of a pane's lines to mark as unwanted blanks. The constructor finds
 * once where the text's last character other than a blank or line break ends, from the first line
 * asked about onward. markAt caches the current line's first and last non-blank bounds, so asking
 * about many positions of one line scans that line once. marksBreakOf compares a line's start with
 * that end to flag the trailing breaks.
 */
#include "unwantedblanks.h"

#include "panetext.h"

namespace {

// Only space and tab count here; the no-break space takes two bytes in UTF-8 and is checked in
// markAt.
bool isBlank(char byte)
{
    return byte == ' ' || byte == '\t';
}

} // namespace

// Scanning back only to firstLine's start keeps the search within the lines on screen.
UnwantedBlanks::UnwantedBlanks(const PaneText &text, qsizetype firstLine)
    : m_text(text), m_othersEnd(othersEnd(text, text.lineStart(firstLine)))
{
}

qsizetype UnwantedBlanks::othersEnd(const PaneText &text, qsizetype from)
{
    qsizetype end = text.size();
    // Example: "ab \r\n\r\n" has size 7; the loop stops at 2, just after "b".
    while (end > from && (isBlank(text.at(end - 1)) || text.at(end - 1) == '\r' || text.at(end - 1) == '\n'))
        --end;
    return end;
}

qsizetype UnwantedBlanks::lastLineWithOthers(const PaneText &text)
{
    const qsizetype end = othersEnd(text, 0);
    // An end of 0 means the text is empty or holds only blanks and breaks.
    return end == 0 ? -1 : text.lineOf(end - 1);
}

UnwantedBlanks::Mark UnwantedBlanks::markAt(qsizetype line, qsizetype position)
{
    if (line != m_line) {
        m_line = line;
        const qsizetype start = m_text.lineStart(line);
        const qsizetype end = m_text.lineEnd(line);
        m_firstOther = start;
        while (m_firstOther < end && isBlank(m_text.at(m_firstOther)))
            ++m_firstOther;
        m_lastOtherEnd = end;
        // Stopping at m_firstOther makes a blank-only line's bounds meet at its end, so all its
        // blanks are marked; in "  a b  " positions 0, 1, 5 and 6 are marked and 3 is not.
        while (m_lastOtherEnd > m_firstOther && isBlank(m_text.at(m_lastOtherEnd - 1)))
            --m_lastOtherEnd;
    }
    const char byte = m_text.at(position);
    if (isBlank(byte))
        return position < m_firstOther || position >= m_lastOtherEnd ? (byte == ' ' ? Mark::Space : Mark::Tab)
                                                                       : Mark::None;
    // U+00A0 in UTF-8.
    if (byte == '\xC2' && position + 1 < m_text.size() && m_text.at(position + 1) == '\xA0')
        return Mark::NoBreakSpace;
    return Mark::None;
}

bool UnwantedBlanks::marksBreakOf(qsizetype line) const
{
    // The last line has no break to mark, and a line starting at or after m_othersEnd holds only
    // blanks and breaks.
    return line + 1 < m_text.lineCount() && m_text.lineStart(line) >= m_othersEnd;
}
