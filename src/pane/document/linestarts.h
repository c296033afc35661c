#pragma once

#include "splitvector.h"

#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

#include <limits>
#include <vector>

// Where each line of a text starts, ascending, the first being 0, in a SplitVector: the first
// starts may be shared with another text's index that holds the same text, as the text's bytes
// are, and the rest are this index's own. As in Scintilla's partitioning of a document into
// lines, the own starts from one index on are stored short by one step, which an edit moves to
// itself, so that an edit costs what lies between it and the edit before, not what follows it:
// typing in one place of a big text touches no other line.
class LineStarts
{
public:
    LineStarts();

    // The starts of a new text's lines, in the memory of the last text's where no one shares it.
    void index(QByteArrayView text);

    qsizetype count() const { return m_starts.size(); }
    qsizetype at(qsizetype index) const { return m_starts.at(index) + (index >= m_stepFrom ? m_step : 0); }
    // The number of starts before position, and up to and including it.
    qsizetype countBefore(qsizetype position) const;
    qsizetype countUpTo(qsizetype position) const;

    // Replaces the starts from index first up to last (not included) with those given, and
    // moves every start after them by delta.
    void replace(qsizetype first, qsizetype last, const std::vector<qsizetype> &starts, qsizetype delta);

    // The same starts, sharing this index's memory: afterwards both read it, and neither writes
    // to it. Its own starts go into one shared piece first, so the copy has none of its own,
    // unless they reach too far for it: then the copy has its own copy of them.
    LineStarts sharedCopy();

private:
    // Moves the step to index: the starts between the two are stored whole.
    void moveStep(qsizetype index);
    // The first index whose start is not before position, or after it when orEqual.
    qsizetype partition(qsizetype position, bool orEqual) const;

    // The shared starts are held in 32 bits, half of what a position takes: a text opened is
    // never that long, and the index of a text of line breaks only is twice its size as it is.
    using SharedStart = quint32;
    static constexpr qsizetype WidestShared = std::numeric_limits<SharedStart>::max();
    SplitVector<qsizetype, QList<SharedStart>> m_starts;
    // The starts from m_stepFrom on lack m_step.
    qsizetype m_stepFrom = 0;
    qsizetype m_step = 0;
};
