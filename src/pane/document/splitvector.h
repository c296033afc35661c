#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

// A sequence of T held in two parts, as the pane's text and its line index are. The first
// elements are read from a base: a Qt container (QByteArray, QList) that other sequences may share
// and that none of them writes to. The rest are the sequence's own, in a gap buffer, as
// Scintilla's SplitVector holds a document, so that an edit moves only what lies between it and
// the edit before. An edit in the base's part first takes the base's elements from the edit on
// into the own part: an edit at the end of a shared sequence copies nothing, and one in the
// middle no more than what follows it.
template <typename T, typename Base>
class SplitVector
{
public:
    qsizetype size() const { return m_baseLength + ownSize(); }
    T at(qsizetype index) const
    {
        if (index < m_baseLength)
            return T(m_base.constData()[index]);
        const qsizetype own = index - m_baseLength;
        return m_own[size_t(own < m_gapStart ? own : own + gapLength())];
    }

    // The base as the whole sequence: shared with whoever else holds it, never written to.
    void assign(Base base)
    {
        m_base = std::move(base);
        m_baseLength = m_base.size();
        m_own.clear();
        m_gapStart = m_gapEnd = 0;
    }
    // The base, and how many of its first elements the sequence reads; its own elements follow.
    const Base &base() const { return m_base; }
    qsizetype baseLength() const { return m_baseLength; }
    // Gives up the base, which stays the caller's to reuse; the sequence is empty.
    Base takeBase()
    {
        Base base = std::move(m_base);
        assign(Base());
        return base;
    }

    // Makes the elements from index on the sequence's own, taking them from the base: they go
    // just after the gap, which stays at the own part's start, where the edit that asked for them
    // is.
    void ownFrom(qsizetype index)
    {
        if (index >= m_baseLength)
            return;
        const qsizetype taken = m_baseLength - index;
        moveGap(0, taken);
        copyFromBase(m_own.data() + m_gapEnd - taken, index, taken);
        m_gapEnd -= taken;
        m_baseLength = index;
        if (m_baseLength == 0)
            m_base = Base();
    }
    // Replaces removed elements from index on with inserted ones from elements.
    void replace(qsizetype index, qsizetype removed, const T *elements, qsizetype inserted)
    {
        ownFrom(index);
        moveGap(index - m_baseLength, inserted - removed);
        m_gapEnd += removed;
        copyElements(m_own.data() + m_gapStart, elements, inserted);
        m_gapStart += inserted;
    }
    // Adds delta to the elements from index from up to to (not included), all of them own.
    void addToRange(qsizetype from, qsizetype to, T delta)
    {
        Q_ASSERT(from >= m_baseLength);
        from -= m_baseLength;
        to -= m_baseLength;
        T *own = m_own.data();
        for (qsizetype i = from; i < std::min(to, m_gapStart); ++i)
            own[i] += delta;
        for (qsizetype i = std::max(from, m_gapStart); i < to; ++i)
            own[i + gapLength()] += delta;
    }

    // Copies length elements from index from on: the base's part, then the own part.
    void copyTo(T *to, qsizetype from, qsizetype length) const
    {
        const qsizetype fromBase = std::clamp<qsizetype>(m_baseLength - from, 0, length);
        copyFromBase(to, from, fromBase);
        if (length > fromBase)
            copyOwn(to + fromBase, from + fromBase - m_baseLength, length - fromBase);
    }
    // The own elements in one piece, the base's taken in first: valid until the next edit.
    std::span<const T> ownInOnePiece()
    {
        ownFrom(0);
        moveGap(ownSize(), 0);
        return std::span<const T>(m_own.data(), size_t(ownSize()));
    }

private:
    // The gap grows by what it lacks and half the own elements besides, and by a page at least,
    // so that typing on does not move the elements after it each time.
    static constexpr qsizetype LeastGrowth = std::max<qsizetype>(4096 / qsizetype(sizeof(T)), 1);

    qsizetype ownSize() const { return qsizetype(m_own.size()) - gapLength(); }
    qsizetype gapLength() const { return m_gapEnd - m_gapStart; }

    // Copies length elements where there are any: an empty range may come with no elements at
    // all, where no pointer may be formed.
    static void copyElements(T *to, const T *from, qsizetype length)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (length > 0)
            std::memmove(to, from, size_t(length) * sizeof(T));
    }

    void copyFromBase(T *to, qsizetype from, qsizetype length) const
    {
        if (length <= 0)
            return;
        if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<decltype(m_base.constData())>>, T>) {
            copyElements(to, m_base.constData() + from, length);
        } else {
            for (qsizetype i = 0; i < length; ++i)
                to[i] = T(m_base.constData()[from + i]);
        }
    }

    // Copies length own elements from own index own on: those before the gap, then after it.
    void copyOwn(T *to, qsizetype own, qsizetype length) const
    {
        const qsizetype beforeGap = std::clamp<qsizetype>(m_gapStart - own, 0, length);
        copyElements(to, m_own.data() + own, beforeGap);
        copyElements(to + beforeGap, m_own.data() + own + beforeGap + gapLength(), length - beforeGap);
    }

    // Moves the gap to own index position, with at least room elements in it.
    void moveGap(qsizetype position, qsizetype room)
    {
        T *own = m_own.data();
        if (position < m_gapStart) {
            const qsizetype moved = m_gapStart - position;
            copyElements(own + m_gapEnd - moved, own + position, moved);
            m_gapStart -= moved;
            m_gapEnd -= moved;
        } else if (position > m_gapStart) {
            const qsizetype moved = position - m_gapStart;
            copyElements(own + m_gapStart, own + m_gapEnd, moved);
            m_gapStart += moved;
            m_gapEnd += moved;
        }
        if (gapLength() >= room)
            return;
        const qsizetype grow = room - gapLength() + std::max((ownSize() + room) / 2, LeastGrowth);
        const qsizetype tail = qsizetype(m_own.size()) - m_gapEnd;
        m_own.resize(m_own.size() + size_t(grow));
        own = m_own.data();
        copyElements(own + m_gapEnd + grow, own + m_gapEnd, tail);
        m_gapEnd += grow;
    }

    Base m_base;
    qsizetype m_baseLength = 0;
    std::vector<T> m_own;
    qsizetype m_gapStart = 0;
    qsizetype m_gapEnd = 0;
};
