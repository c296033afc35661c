#pragma once

#include <QtGlobal>

#include <vector>

class PaneText;

// Converts byte positions in a pane's text to offsets in UTF-16 units, the characters Qt and
// screen readers count, and back. Marks every few kilobytes remember both, so a conversion counts
// from the nearest mark instead of from the start of the text, and an edit only moves the marks
// after it.
class Utf16Offsets
{
public:
    // The whole text was replaced.
    void reset();
    // removedBytes (removedUnits) at from were replaced by insertedBytes (insertedUnits).
    void changed(qsizetype from, qsizetype removedBytes, qsizetype removedUnits, qsizetype insertedBytes,
                 qsizetype insertedUnits);

    qsizetype offsetOf(const PaneText &text, qsizetype position);
    qsizetype positionOf(const PaneText &text, qsizetype offset);

private:
    struct Mark
    {
        qsizetype position;
        qsizetype offset;
    };
    // Adds marks until one lies past limit, measured by field, or the text ends.
    void extend(const PaneText &text, qsizetype Mark::*field, qsizetype limit);
    const Mark &markBefore(qsizetype Mark::*field, qsizetype value) const;

    std::vector<Mark> m_marks{{0, 0}};
};
