#pragma once

#include <QtGlobal>

#include <vector>

// Where each line of a text starts, ascending, the first being 0. Held as a gap buffer of
// positions whose entries after the gap are all stored short by one shift, so that an edit
// costs what lies between it and the edit before, not what follows it: typing in one place of
// a big text touches no other line.
class LineStarts
{
public:
    // Back to one line, keeping the memory for the next text's starts.
    void clear();
    // Adds a start after the last; only while building the starts of a new text after clear,
    // when the gap is empty and nothing is stored short.
    void append(qsizetype start) { m_starts.push_back(start); }
    // Room for lines more lines, so that appending them never moves the starts.
    void reserve(qsizetype lines) { m_starts.reserve(m_starts.size() + size_t(lines)); }

    qsizetype count() const { return qsizetype(m_starts.size()) - gapLength(); }
    qsizetype at(qsizetype index) const
    {
        return index < m_gapStart ? m_starts[size_t(index)] : m_starts[size_t(index + gapLength())] + m_shift;
    }
    // The number of starts before position, and up to and including it.
    qsizetype countBefore(qsizetype position) const;
    qsizetype countUpTo(qsizetype position) const;

    // Replaces the starts from index first up to last (not included) with those given, and
    // moves every start after them by delta.
    void replace(qsizetype first, qsizetype last, const std::vector<qsizetype> &starts, qsizetype delta);

private:
    qsizetype gapLength() const { return m_gapEnd - m_gapStart; }
    void moveGap(qsizetype index);
    void makeRoom(qsizetype room);
    // The first index whose start is not before position, or after it when orEqual.
    qsizetype partition(qsizetype position, bool orEqual) const;

    std::vector<qsizetype> m_starts{0};
    qsizetype m_gapStart = 1;
    qsizetype m_gapEnd = 1;
    // What the starts stored after the gap lack.
    qsizetype m_shift = 0;
};
