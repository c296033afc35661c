// A line's row starts, kept one by one or as runs of one length, against a plain list of the same
// starts: every row, the row holding every offset, after appending and after cutting.

#include "layout/rowstarts.h"

#include <QRandomGenerator>
#include <QtTest>

class tst_RowStarts : public QObject
{
    Q_OBJECT

private slots:
    void answersAsAList_data();
    void answersAsAList();
    void cutAnywhereAnswersAsAList_data();
    void cutAnywhereAnswersAsAList();
    void randomRowsAnswerAsAList();
    void runsKeepOneEntry();
};

namespace {

QList<qsizetype> startsOf(const QList<qsizetype> &lengths)
{
    QList<qsizetype> starts{0};
    for (const qsizetype length : lengths)
        starts << starts.last() + length;
    return starts;
}

RowStarts appended(const QList<qsizetype> &starts)
{
    RowStarts rows;
    for (qsizetype row = 1; row < starts.size(); ++row)
        rows.append(starts[row]);
    return rows;
}

// Every row's start, and the row holding each offset up to past the last start.
void compare(const RowStarts &rows, const QList<qsizetype> &starts)
{
    QCOMPARE(rows.size(), starts.size());
    QCOMPARE(rows.toList(), starts);
    QCOMPARE(rows.last(), starts.last());
    for (qsizetype offset = 0; offset <= starts.last() + 2; ++offset) {
        const qsizetype expected = qsizetype(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
        QCOMPARE(rows.rowHolding(offset), expected);
    }
}

} // namespace

void tst_RowStarts::answersAsAList_data()
{
    QTest::addColumn<QList<qsizetype>>("lengths");
    QTest::newRow("one row") << QList<qsizetype>{};
    QTest::newRow("rows of every length") << QList<qsizetype>{3, 5, 2, 7, 1};
    const auto many = [](qsizetype count, qsizetype length) { return QList<qsizetype>(count, length); };
    QTest::newRow("too few of one length for a run") << many(7, 4);
    QTest::newRow("a run from the first row") << many(8, 4);
    QTest::newRow("a run after rows") << QList<qsizetype>{2, 9} + many(12, 4);
    QTest::newRow("rows after a run") << many(10, 4) + QList<qsizetype>{1, 2, 3};
    QTest::newRow("runs of two lengths, side by side") << many(9, 4) + many(11, 6);
    QTest::newRow("a run right after a run, its length as the first's") << many(9, 4) + QList<qsizetype>{6} + many(9, 4);
    QTest::newRow("runs apart") << many(9, 5) + QList<qsizetype>{2, 3} + many(8, 5) + QList<qsizetype>{1};
    QTest::newRow("a run's last length shorter") << many(12, 7) + QList<qsizetype>{3};
}

void tst_RowStarts::answersAsAList()
{
    QFETCH(QList<qsizetype>, lengths);
    const QList<qsizetype> starts = startsOf(lengths);
    compare(appended(starts), starts);
    compare(RowStarts(starts), starts);
}

void tst_RowStarts::cutAnywhereAnswersAsAList_data()
{
    answersAsAList_data();
}

// Cut after every row, then grown again with other lengths, as an edit drops the rows after it
// and the line is laid out again.
void tst_RowStarts::cutAnywhereAnswersAsAList()
{
    const auto many = [](qsizetype count, qsizetype length) { return QList<qsizetype>(count, length); };
    QFETCH(QList<qsizetype>, lengths);
    const QList<qsizetype> starts = startsOf(lengths);
    for (qsizetype count = 0; count <= starts.size(); ++count) {
        RowStarts rows = appended(starts);
        rows.truncate(count);
        QList<qsizetype> expected = starts.first(std::clamp<qsizetype>(count, 1, starts.size()));
        compare(rows, expected);
        for (const qsizetype length : many(9, 3) + QList<qsizetype>{2}) {
            expected << expected.last() + length;
            rows.append(expected.last());
        }
        compare(rows, expected);
    }
}

void tst_RowStarts::randomRowsAnswerAsAList()
{
    QRandomGenerator random(40);
    for (int round = 0; round < 200; ++round) {
        QList<qsizetype> expected{0};
        RowStarts rows;
        for (int step = 0; step < 200; ++step) {
            if (random.bounded(20) == 0) {
                const qsizetype count = random.bounded(expected.size() + 1);
                rows.truncate(count);
                expected.resize(std::max<qsizetype>(count, 1));
            } else {
                // Mostly one length, so that runs form and end.
                expected << expected.last() + (random.bounded(6) == 0 ? 1 + random.bounded(3) : 2);
                rows.append(expected.last());
            }
        }
        compare(rows, expected);
        if (QTest::currentTestFailed())
            return;
    }
}

// A line of one character wrapped into a million rows keeps them as a run, not a million starts.
void tst_RowStarts::runsKeepOneEntry()
{
    RowStarts rows;
    rows.append(7);
    rows.append(10);
    for (qsizetype row = 0; row < 1'000'000; ++row)
        rows.append(rows.last() + 40);
    QCOMPARE(rows.size(), 1'000'003);
    QCOMPARE(rows.entries(), 3); // 0 and 7 one by one, then the run from 10
    QCOMPARE(rows[1'000'002], 10 + 1'000'000 * 40);
    QCOMPARE(rows.rowHolding(10 + 40 * 500 + 39), 502);
}

QTEST_APPLESS_MAIN(tst_RowStarts)
#include "tst_rowstarts.moc"
