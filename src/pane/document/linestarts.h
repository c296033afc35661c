#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <limits>
#include <memory>
#include <vector>

// Where each line of a text starts, ascending, the first being 0. The first starts may be shared
// with another text's index that holds the same text, as the text's bytes are: shared starts are
// never written to, and those that an edit may change are moved into this index's own first.
// Its own starts are held as a gap buffer whose entries after the gap are all stored short by one
// shift, so that an edit costs what lies between it and the edit before, not what follows it:
// typing in one place of a big text touches no other line.
class LineStarts
{
public:
    LineStarts();

    // The starts of a new text's lines, in the memory of the last text's where no one shares it.
    void index(QByteArrayView text);

    qsizetype count() const { return m_baseCount + ownCount(); }
    qsizetype at(qsizetype index) const
    {
        if (index < m_baseCount)
            return (*m_base)[size_t(index)];
        index -= m_baseCount;
        return index < m_gapStart ? m_own[size_t(index)] : m_own[size_t(index + gapLength())] + m_shift;
    }
    // The number of starts before position, and up to and including it.
    qsizetype countBefore(qsizetype position) const;
    qsizetype countUpTo(qsizetype position) const;

    // Replaces the starts from index first up to last (not included) with those given, and
    // moves every start after them by delta.
    void replace(qsizetype first, qsizetype last, const std::vector<qsizetype> &starts, qsizetype delta);

    // The same starts, sharing this index's memory: afterwards both read it, and neither writes
    // to it. Its own starts go into one shared piece first, so the copy has none of its own,
    // unless they reach too far for it: then the copy has its own copy of them.
    LineStarts shared();

private:
    // Back to one line, keeping the memory for the next text's starts where no one shares it.
    void clear();
    qsizetype ownCount() const { return qsizetype(m_own.size()) - gapLength(); }
    qsizetype gapLength() const { return m_gapEnd - m_gapStart; }
    // Makes the shared starts from index on this index's own.
    void takeBaseFrom(qsizetype index);
    void moveGap(qsizetype index);
    void makeRoom(qsizetype room);
    // The first index whose start is not before position, or after it when orEqual.
    qsizetype partition(qsizetype position, bool orEqual) const;

    // The shared starts are held in 32 bits, half of what a position takes: a text opened is
    // never that long, and the index of a text of line breaks only is twice its size as it is.
    struct Shared
    {
        using Start = quint32;
        static constexpr qsizetype Widest = std::numeric_limits<Start>::max();
    };
    // The first m_baseCount starts; written to only while no other index holds it.
    std::shared_ptr<std::vector<Shared::Start>> m_base;
    qsizetype m_baseCount = 0;
    // The starts after them, indexed from 0.
    std::vector<qsizetype> m_own;
    qsizetype m_gapStart = 0;
    qsizetype m_gapEnd = 0;
    // What the own starts stored after the gap lack.
    qsizetype m_shift = 0;
};
