#pragma once

#include <QList>

#include <vector>

// The starts of a line's rows, from the line's start, the first row's at 0. Rows one by one,
// except where many of one length follow each other, as a run of one character fills them:
// those are kept as one run, so that a line of megabytes of NULs lays out its rows without
// writing megabytes of starts, each page of them a fault to the system.
class RowStarts
{
public:
    RowStarts() = default;
    // Rows from a list of their starts, the first at 0.
    explicit RowStarts(const QList<qsizetype> &starts);

    qsizetype size() const { return m_size; }
    qsizetype operator[](qsizetype row) const;
    qsizetype last() const { return m_last; }
    // The row holding offset: the last that starts at or before it.
    qsizetype rowHolding(qsizetype offset) const;

    void append(qsizetype start);
    // Only the first count rows are kept (one at least).
    void truncate(qsizetype count);
    // Room for rows kept one by one, and whether it is used up.
    void reserve(qsizetype rows) { m_single.reserve(size_t(rows)); }
    bool isFull() const { return m_single.size() == m_single.capacity(); }

    QList<qsizetype> toList() const;
    // What the rows take in memory: how many starts and runs are kept.
    qsizetype entries() const { return qsizetype(m_single.size() + m_runs.size()); }

private:
    struct Run
    {
        qsizetype firstRow;
        qsizetype firstStart;
        qsizetype length;
        qsizetype count;
        qsizetype singleBefore; // rows kept one by one before the run
    };
    // The run at or before row, or null where no run comes before it.
    const Run *runAtOrBefore(qsizetype row) const;
    qsizetype runsEnd() const { return m_runs.empty() ? 0 : m_runs.back().firstRow + m_runs.back().count; }
    bool lastRowIsInRun() const { return runsEnd() == m_size; }

    std::vector<qsizetype> m_single{0};
    std::vector<Run> m_runs;
    qsizetype m_size = 1;
    qsizetype m_last = 0;
    // How many rows kept one by one at the end are of one length, and the length.
    qsizetype m_evenRows = 0;
    qsizetype m_evenLength = 0;
};
