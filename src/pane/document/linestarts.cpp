#include "linestarts.h"

#include "text/linebreaks.h"

#include <algorithm>
#include <cstring>

LineStarts::LineStarts()
{
    m_starts.assign(QList<SharedStart>{0});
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
    // The last text's memory, where no one else holds it.
    QList<SharedStart> starts = m_starts.takeBase();
    starts.clear();
    // Room for a line a LF at once, so that the starts of a text of line breaks only are not
    // copied over and over as they grow.
    starts.reserve(1 + std::count(text.begin(), text.end(), '\n'));
    starts.push_back(0);
    // Starts past what the shared part holds are the index's own.
    std::vector<qsizetype> beyond;
    forEachLineStart(text, [&](qsizetype position) {
        if (beyond.empty() && position <= WidestShared)
            starts.push_back(SharedStart(position));
        else
            beyond.push_back(position);
    });
    // A text whose lines end in lone CRs made the starts grow past what was reserved.
    starts.squeeze();
    m_starts.assign(std::move(starts));
    m_stepFrom = m_step = 0;
    m_starts.replace(count(), 0, beyond.data(), qsizetype(beyond.size()));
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

void LineStarts::moveStep(qsizetype index)
{
    if (m_step != 0) {
        const auto [from, to] = std::minmax(index, m_stepFrom);
        m_starts.addToRange(from, to, index > m_stepFrom ? m_step : -m_step);
    }
    m_stepFrom = index;
}

void LineStarts::replace(qsizetype first, qsizetype last, const std::vector<qsizetype> &starts, qsizetype delta)
{
    // The starts from the edit on are made this index's own before the step moves over them.
    m_starts.ownFrom(first);
    moveStep(last);
    m_starts.replace(first, last - first, starts.data(), qsizetype(starts.size()));
    m_stepFrom = first + qsizetype(starts.size());
    m_step += delta;
}

LineStarts LineStarts::sharedCopy()
{
    const bool ownStarts = m_starts.baseLength() < count();
    if (ownStarts && at(count() - 1) > WidestShared)
        return *this;
    if (ownStarts || m_starts.base().size() != count()) {
        QList<SharedStart> all;
        all.reserve(count());
        for (qsizetype index = 0; index < count(); ++index)
            all.push_back(SharedStart(at(index)));
        m_starts.assign(std::move(all));
        m_stepFrom = m_step = 0;
    }
    return *this;
}
