#include "linestarts.h"

#include "text/linebreaks.h"

#include <algorithm>
#include <cstring>

LineStarts::LineStarts()
    : m_base(std::make_shared<std::vector<Shared::Start>>(1, 0))
    , m_baseCount(1)
{
}

void LineStarts::clear()
{
    if (m_base.use_count() == 1)
        m_base->assign(1, 0);
    else
        m_base = std::make_shared<std::vector<Shared::Start>>(1, 0);
    m_baseCount = 1;
    m_own.clear();
    m_gapStart = m_gapEnd = 0;
    m_shift = 0;
}

namespace {

// The first byte from from on, or end. A byte in the first two, as in a run of empty lines, is
// found without a call.
const char *find(const char *from, const char *end, char byte)
{
    for (const char *near = from; near < end && near < from + 2; ++near) {
        if (*near == byte)
            return near;
    }
    if (from >= end)
        return end; // memchr takes no empty text, which may have no bytes at all
    const void *found = std::memchr(from, byte, size_t(end - from));
    return found ? static_cast<const char *>(found) : end;
}

// Calls found with the start of every line but the first, in order. The line breaks are looked
// for with memchr, which the C library runs over many bytes at a time, each kind of break only
// when the search before it has been passed.
template <typename Found>
void forEachLineStart(QByteArrayView text, Found found)
{
    const char *const begin = text.data();
    const char *const end = begin + text.size();
    const char *cr = find(begin, end, '\r');
    const char *lf = find(begin, end, '\n');
    for (const char *from = begin;;) {
        if (cr < from)
            cr = find(from, end, '\r');
        if (lf < from)
            lf = find(from, end, '\n');
        const char *lineEnd = std::min(cr, lf);
        if (lineEnd == end)
            return;
        if (!lineEndsAfter(*lineEnd, lineEnd + 1 < end ? lineEnd[1] : '\0'))
            ++lineEnd; // a CR before an LF: the line ends after both
        from = lineEnd + 1;
        found(from - begin);
    }
}

} // namespace

void LineStarts::index(QByteArrayView text)
{
    clear();
    std::vector<Shared::Start> &starts = *m_base;
    // Room for a line a LF at once, so that the starts of a text of line breaks only are not
    // copied over and over as they grow.
    starts.reserve(1 + size_t(std::count(text.begin(), text.end(), '\n')));
    forEachLineStart(text, [&](qsizetype position) {
        // Starts past what the shared part holds go into the own starts.
        if (m_own.empty() && position <= Shared::Widest)
            starts.push_back(Shared::Start(position));
        else
            m_own.push_back(position);
    });
    // A text whose lines end in lone CRs made the starts grow past what was reserved.
    starts.shrink_to_fit();
    m_baseCount = qsizetype(starts.size());
    m_gapStart = m_gapEnd = qsizetype(m_own.size());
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

// The shared starts taken go before the own ones: in front of the gap, moved to the start.
void LineStarts::takeBaseFrom(qsizetype index)
{
    if (index >= m_baseCount)
        return;
    const qsizetype taken = m_baseCount - index;
    moveGap(0);
    makeRoom(taken);
    std::copy(m_base->begin() + index, m_base->begin() + m_baseCount, m_own.begin());
    m_gapStart = taken;
    m_baseCount = index;
}

// Moves the gap to own index; the starts that cross it take or give back the shift on the way.
void LineStarts::moveGap(qsizetype index)
{
    qsizetype *data = m_own.data();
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

// Makes the gap at least room entries long, and half the own starts longer, so that new lines
// seldom move the ones after them.
void LineStarts::makeRoom(qsizetype room)
{
    if (gapLength() >= room)
        return;
    const qsizetype grow = room - gapLength() + std::max<qsizetype>((ownCount() + room) / 2, 64);
    const qsizetype tail = qsizetype(m_own.size()) - m_gapEnd;
    m_own.resize(m_own.size() + size_t(grow));
    std::move_backward(m_own.begin() + m_gapEnd, m_own.begin() + m_gapEnd + tail, m_own.end());
    m_gapEnd += grow;
}

void LineStarts::replace(qsizetype first, qsizetype last, const std::vector<qsizetype> &starts, qsizetype delta)
{
    takeBaseFrom(first);
    first -= m_baseCount;
    last -= m_baseCount;
    moveGap(last);
    m_shift += delta;
    m_gapStart = first;
    makeRoom(qsizetype(starts.size()));
    std::copy(starts.begin(), starts.end(), m_own.begin() + m_gapStart);
    m_gapStart += qsizetype(starts.size());
}

LineStarts LineStarts::shared()
{
    if (ownCount() > 0 && at(count() - 1) > Shared::Widest)
        return *this;
    if (ownCount() > 0 || m_baseCount < qsizetype(m_base->size())) {
        auto all = std::make_shared<std::vector<Shared::Start>>();
        all->reserve(size_t(count()));
        for (qsizetype index = 0; index < count(); ++index)
            all->push_back(Shared::Start(at(index)));
        m_base = std::move(all);
        m_baseCount = qsizetype(m_base->size());
        m_own.clear();
        m_gapStart = m_gapEnd = m_shift = 0;
    }
    return *this;
}
