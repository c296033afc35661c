#include "rowstarts.h"

#include <algorithm>

namespace {

// Rows of one length kept as a run once this many follow the row before them: a run takes the
// room of five starts, and where lengths differ often (hex digits in a proportional font) short
// runs would only cost more.
constexpr qsizetype ShortestRun = 8;

} // namespace

RowStarts::RowStarts(const QList<qsizetype> &starts)
{
    // The first row starts at 0, as every line's does.
    for (qsizetype row = 1; row < starts.size(); ++row)
        append(starts[row]);
}

const RowStarts::Run *RowStarts::runAtOrBefore(qsizetype row) const
{
    const auto after = std::upper_bound(m_runs.begin(), m_runs.end(), row,
                                        [](qsizetype r, const Run &run) { return r < run.firstRow; });
    return after == m_runs.begin() ? nullptr : &*(after - 1);
}

qsizetype RowStarts::operator[](qsizetype row) const
{
    const Run *run = runAtOrBefore(row);
    if (!run)
        return m_single[size_t(row)];
    const qsizetype inRun = row - run->firstRow;
    if (inRun < run->count)
        return run->firstStart + inRun * run->length;
    return m_single[size_t(run->singleBefore + inRun - run->count)];
}

qsizetype RowStarts::rowHolding(qsizetype offset) const
{
    if (m_runs.empty())
        return qsizetype(std::upper_bound(m_single.begin(), m_single.end(), offset) - m_single.begin()) - 1;
    qsizetype low = 0; // starts at or before offset
    qsizetype high = m_size; // the first row known to start after it
    while (high - low > 1) {
        const qsizetype middle = low + (high - low) / 2;
        ((*this)[middle] <= offset ? low : high) = middle;
    }
    return low;
}

void RowStarts::append(qsizetype start)
{
    const qsizetype length = start - m_last;
    if (lastRowIsInRun() && m_runs.back().length == length) {
        ++m_runs.back().count;
    } else {
        // Rows of one length are counted from a row kept one by one.
        if (lastRowIsInRun())
            m_evenRows = 0;
        else
            m_evenRows = length == m_evenLength ? m_evenRows + 1 : 1;
        m_evenLength = length;
        m_single.push_back(start);
        if (m_evenRows == ShortestRun) {
            // The rows of one length at the end become a run, from the row before them.
            const size_t first = m_single.size() - size_t(ShortestRun) - 1;
            const qsizetype singleBefore = qsizetype(first);
            m_runs.push_back({m_size - ShortestRun, m_single[first], length, ShortestRun + 1, singleBefore});
            m_single.resize(first);
            m_evenRows = 0;
        }
    }
    m_last = start;
    ++m_size;
}

void RowStarts::truncate(qsizetype count)
{
    count = std::max<qsizetype>(count, 1);
    if (count >= m_size)
        return;
    while (!m_runs.empty() && m_runs.back().firstRow >= count)
        m_runs.pop_back();
    qsizetype single = count;
    if (!m_runs.empty()) {
        Run &run = m_runs.back();
        run.count = std::min(run.count, count - run.firstRow);
        single = run.singleBefore + (count - run.firstRow - run.count);
    }
    m_single.resize(size_t(single));
    m_size = count;
    m_last = (*this)[count - 1];
    m_evenRows = 0;
}

QList<qsizetype> RowStarts::toList() const
{
    QList<qsizetype> starts;
    starts.reserve(m_size);
    for (qsizetype row = 0; row < m_size; ++row)
        starts.append((*this)[row]);
    return starts;
}
