// The gap buffer that the pane's text and its line index are held in: a base read and never
// written, then the sequence's own elements around a gap.

#include "document/splitvector.h"

#include <QList>
#include <QtTest>

struct Edit
{
    qsizetype index;
    qsizetype removed;
    QByteArray inserted;
};
Q_DECLARE_METATYPE(QList<Edit>)

class tst_SplitVector : public QObject
{
    Q_OBJECT

private slots:
    void editsMatchAPlainCopy_data();
    void editsMatchAPlainCopy();
    void addsToARangeAcrossTheGap();
};

namespace {

using Bytes = SplitVector<char, QByteArray>;

QByteArray elementsOf(const Bytes &bytes)
{
    QByteArray read;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        read += bytes.at(i);
    return read;
}

} // namespace

void tst_SplitVector::editsMatchAPlainCopy_data()
{
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QList<Edit>>("edits");
    QTest::addColumn<QByteArray>("after");
    // How many of the base's bytes are still read from it: an edit takes only what follows it.
    QTest::addColumn<qsizetype>("baseLength");

    QTest::newRow("no edit") << QByteArray("abc") << QList<Edit>{} << QByteArray("abc") << qsizetype(3);
    QTest::newRow("typed at the end") << QByteArray("abc") << QList<Edit>{{3, 0, "d"}, {4, 0, "e"}}
                                      << QByteArray("abcde") << qsizetype(3);
    QTest::newRow("typed in the middle") << QByteArray("abcdef") << QList<Edit>{{2, 0, "X"}, {3, 0, "Y"}}
                                         << QByteArray("abXYcdef") << qsizetype(2);
    QTest::newRow("replaced at the start") << QByteArray("abcdef") << QList<Edit>{{0, 2, "XYZ"}}
                                           << QByteArray("XYZcdef") << qsizetype(0);
    QTest::newRow("edits before, then after the last") << QByteArray("0123456789")
                                                        << QList<Edit>{{8, 1, "x"}, {3, 2, ""}, {5, 0, "yy"}}
                                                        << QByteArray("01256yy7x9") << qsizetype(3);
    QTest::newRow("removed across the gap") << QByteArray("0123456789") << QList<Edit>{{5, 0, "ab"}, {3, 6, ""}}
                                            << QByteArray("012789") << qsizetype(3);
    QTest::newRow("more than the gap holds") << QByteArray("ab") << QList<Edit>{{1, 0, QByteArray(10000, 'x')}}
                                             << "a" + QByteArray(10000, 'x') + "b" << qsizetype(1);
    QTest::newRow("no base") << QByteArray() << QList<Edit>{{0, 0, "abc"}, {1, 1, ""}}
                             << QByteArray("ac") << qsizetype(0);
}

// Read element by element, copied in pieces and put in one piece, the sequence holds what a
// plain copy edited alike holds, and its base holds what it held.
void tst_SplitVector::editsMatchAPlainCopy()
{
    QFETCH(QByteArray, base);
    QFETCH(QList<Edit>, edits);
    QFETCH(QByteArray, after);
    QFETCH(qsizetype, baseLength);

    const QByteArray baseBefore(base.constData(), base.size());
    Bytes bytes;
    bytes.assign(base);
    for (const Edit &edit : edits)
        bytes.replace(edit.index, edit.removed, edit.inserted.constData(), edit.inserted.size());
    QCOMPARE(elementsOf(bytes), after);
    QCOMPARE(bytes.baseLength(), baseLength);
    // From every element on: one element, and all the rest.
    for (qsizetype from = 0; from <= after.size(); ++from) {
        for (qsizetype length : {std::min<qsizetype>(1, after.size() - from), after.size() - from}) {
            QByteArray piece(length, Qt::Uninitialized);
            bytes.copyTo(piece.data(), from, length);
            QCOMPARE(piece, after.mid(from, length));
        }
    }
    QCOMPARE(base, baseBefore);
    const std::span<const char> whole = bytes.ownInOnePiece();
    QCOMPARE(QByteArray(whole.data(), qsizetype(whole.size())), after);
    QCOMPARE(bytes.baseLength(), 0);
    QCOMPARE(base, baseBefore);
}

// The line index's starts are shared in 32 bits and its own in full: a range of own ones moved
// by an edit is moved whichever side of the gap each lies.
void tst_SplitVector::addsToARangeAcrossTheGap()
{
    SplitVector<qsizetype, QList<quint32>> starts;
    const QList<quint32> base{0, 10, 20, 30, 40};
    starts.assign(base);
    const qsizetype inserted[] = {15, 17};
    starts.replace(2, 0, inserted, 2); // the gap stands after 17
    starts.addToRange(3, 6, 1000);
    QList<qsizetype> read;
    for (qsizetype i = 0; i < starts.size(); ++i)
        read << starts.at(i);
    QCOMPARE(read, (QList<qsizetype>{0, 10, 15, 1017, 1020, 1030, 40}));
    QCOMPARE(base, (QList<quint32>{0, 10, 20, 30, 40}));
}

QTEST_APPLESS_MAIN(tst_SplitVector)
#include "tst_splitvector.moc"
