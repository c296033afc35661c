#include "linestarts.h"

#include <algorithm>

void LineStarts::clear()
{
    m_starts.assign(1, 0);
    m_gapStart = m_gapEnd = 1;
    m_shift = 0;
}

qsizetype LineStarts::partition(qsizetype position, bool orEqual) const
{
    qsizetype low = 0;
    qsizetype high = count();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        const qsizetype start = at(middle);
        if (start < position || (orEqual && start == position))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

qsizetype LineStarts::countBefore(qsizetype position) const
{
    return partition(position, false);
}

qsizetype LineStarts::countUpTo(qsizetype position) const
{
    return partition(position, true);
}

// Moves the gap to index; the starts that cross it take or give back the shift on the way.
void LineStarts::moveGap(qsizetype index)
{
    qsizetype *data = m_starts.data();
    while (m_gapStart > index) {
        --m_gapStart;
        --m_gapEnd;
        data[m_gapEnd] = data[m_gapStart] - m_shift;
    }
    while (m_gapStart < index) {
        data[m_gapStart] = data[m_gapEnd] + m_shift;
        ++m_gapStart;
        ++m_gapEnd;
    }
}

// Makes the gap at least room entries long. It grows by half the starts at least, so that new
// lines seldom move the ones after them.
void LineStarts::makeRoom(qsizetype room)
{
    if (gapLength() >= room)
        return;
    const qsizetype grow = std::max({room - gapLength(), count() / 2, qsizetype(64)});
    const qsizetype tail = qsizetype(m_starts.size()) - m_gapEnd;
    m_starts.resize(m_starts.size() + size_t(grow));
    std::move_backward(m_starts.begin() + m_gapEnd, m_starts.begin() + m_gapEnd + tail, m_starts.end());
    m_gapEnd += grow;
}

void LineStarts::replace(qsizetype first, qsizetype last, const std::vector<qsizetype> &starts, qsizetype delta)
{
    moveGap(last);
    m_shift += delta;
    m_gapStart = first;
    makeRoom(qsizetype(starts.size()));
    std::copy(starts.begin(), starts.end(), m_starts.begin() + m_gapStart);
    m_gapStart += qsizetype(starts.size());
}
