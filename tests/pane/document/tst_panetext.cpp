// The pane's text buffer: exact bytes through any edits, and a line index that agrees with the
// text, whatever the line breaks are made of.

#include "document/panetext.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <list>

class tst_PaneText : public QObject
{
    Q_OBJECT

private slots:
    void lineBreaks_data();
    void lineBreaks();
    void editsKeepTheIndex_data();
    void editsKeepTheIndex();
    void randomEditsMatchAPlainCopy_data();
    void randomEditsMatchAPlainCopy();
    void charactersAndOffsets();
    void sharedTextStaysApart();
    void readingSharedTextCopiesNothing();
    void lineStartsPastFourGigabytes();
};

namespace {

// The line starts of text, counted the slow way.
QList<qsizetype> lineStartsOf(const QByteArray &text)
{
    QList<qsizetype> starts{0};
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            starts << i + 1;
    }
    return starts;
}

QList<qsizetype> lineStartsOf(const PaneText &text)
{
    QList<qsizetype> starts;
    for (qsizetype line = 0; line < text.lineCount(); ++line)
        starts << text.lineStart(line);
    return starts;
}

} // namespace

void tst_PaneText::lineBreaks_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<qsizetype>>("starts");
    QTest::addColumn<QList<qsizetype>>("ends");

    QTest::newRow("empty") << QByteArray() << QList<qsizetype>{0} << QList<qsizetype>{0};
    QTest::newRow("CR LF") << QByteArray("ab\r\ncd") << QList<qsizetype>{0, 4} << QList<qsizetype>{2, 6};
    QTest::newRow("lone LF") << QByteArray("ab\ncd") << QList<qsizetype>{0, 3} << QList<qsizetype>{2, 5};
    QTest::newRow("lone CR") << QByteArray("ab\rcd") << QList<qsizetype>{0, 3} << QList<qsizetype>{2, 5};
    QTest::newRow("LF CR is two") << QByteArray("a\n\rb") << QList<qsizetype>{0, 2, 3} << QList<qsizetype>{1, 2, 4};
    QTest::newRow("break at the end") << QByteArray("a\r\n") << QList<qsizetype>{0, 3} << QList<qsizetype>{1, 3};
    // Breaks next to each other and far apart, each kind after each.
    QTest::newRow("runs of breaks, then a long line") << QByteArray("\r\n\r\n\n\r\r\n\r" + QByteArray(40, 'a') + "\r\nb")
                                                      << QList<qsizetype>{0, 2, 4, 5, 6, 8, 9, 51}
                                                      << QList<qsizetype>{0, 2, 4, 5, 6, 8, 49, 52};
}

void tst_PaneText::lineBreaks()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<qsizetype>, starts);
    QFETCH(QList<qsizetype>, ends);

    PaneText pane;
    pane.assign(text);
    QCOMPARE(lineStartsOf(pane), starts);
    for (qsizetype line = 0; line < pane.lineCount(); ++line)
        QCOMPARE(pane.lineEnd(line), ends[line]);
    QCOMPARE(pane.whole(), QByteArrayView(text));
}

void tst_PaneText::editsKeepTheIndex_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QByteArray>("with");

    QTest::newRow("LF after a CR joins them") << QByteArray("a\rb") << qsizetype(2) << qsizetype(0) << QByteArray("\n");
    QTest::newRow("text between CR and LF splits them") << QByteArray("a\r\nb") << qsizetype(2) << qsizetype(0) << QByteArray("x");
    QTest::newRow("removing the LF of CR LF") << QByteArray("a\r\nb") << qsizetype(2) << qsizetype(1) << QByteArray();
    QTest::newRow("removing the CR of CR LF") << QByteArray("a\r\nb") << qsizetype(1) << qsizetype(1) << QByteArray();
    QTest::newRow("breaks pasted at the start") << QByteArray("ab") << qsizetype(0) << qsizetype(0) << QByteArray("1\r\n2\n3\r");
    QTest::newRow("replacing lines with one") << QByteArray("1\r\n2\r\n3") << qsizetype(1) << qsizetype(5) << QByteArray("x");
    QTest::newRow("typing at the end") << QByteArray("ab\r") << qsizetype(3) << qsizetype(0) << QByteArray("\n");
}

void tst_PaneText::editsKeepTheIndex()
{
    QFETCH(QByteArray, before);
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, length);
    QFETCH(QByteArray, with);

    PaneText pane;
    pane.assign(before);
    pane.replace(from, length, with);
    QByteArray after = before;
    after.replace(from, length, with);
    QCOMPARE(pane.whole(), QByteArrayView(after));
    QCOMPARE(lineStartsOf(pane), lineStartsOf(after));
}

void tst_PaneText::randomEditsMatchAPlainCopy_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<int>("shareEvery"); // rounds between handing the text to another holder; 0: never

    const QByteArray list = QByteArray("_L 0x2012F3A8 0x000003E7\r\n\xC3\xA9\r\n\n").repeated(12);
    QTest::newRow("from nothing") << QByteArray() << 0;
    QTest::newRow("from a text taken over") << list << 0;
    QTest::newRow("shared on the way") << list << 97;
    QTest::newRow("shared often") << QByteArray() << 7;
}

void tst_PaneText::randomEditsMatchAPlainCopy()
{
    QFETCH(QByteArray, start);
    QFETCH(int, shareEvery);
    // Many edits of bytes that make every kind of line break, checked against a plain copy.
    QRandomGenerator random(20261212);
    const QByteArray alphabet("ab\r\n\0\xC3\xA9 ", 8);
    PaneText pane;
    pane.assign(start);
    QByteArray copy = start;
    // What other holders were handed: the pane may never write to it.
    QList<std::pair<QByteArray, QByteArray>> handedOut;
    // Texts that shared it, each with what it must hold.
    std::list<std::pair<PaneText, QByteArray>> sharers;
    for (int round = 0; round < 3000; ++round) {
        const qsizetype from = random.bounded(int(copy.size() + 1));
        const qsizetype length = random.bounded(int(std::min<qsizetype>(copy.size() - from, 6) + 1));
        QByteArray with;
        for (int k = random.bounded(8); k > 0; --k)
            with += alphabet[random.bounded(int(alphabet.size()))];
        pane.replace(from, length, with);
        copy.replace(from, length, with);
        QCOMPARE(pane.size(), copy.size());
        if (round % 100 == 0)
            QCOMPARE(pane.mid(0, pane.size()), copy);
        if (shareEvery > 0 && round % shareEvery == 0) {
            handedOut.append({pane.sharedBytes(), copy});
            // Another text shares the text and its line index, and edits them on its side.
            sharers.emplace_back();
            sharers.back().first.share(pane);
            sharers.back().first.replace(copy.size() / 2, 0, "\r\nx\r");
            sharers.back().second = QByteArray(copy).insert(copy.size() / 2, "\r\nx\r");
        }
        const QList<qsizetype> starts = lineStartsOf(copy);
        QCOMPARE(lineStartsOf(pane), starts);
        const qsizetype position = random.bounded(int(copy.size() + 1));
        const qsizetype line = std::upper_bound(starts.begin(), starts.end(), position) - starts.begin() - 1;
        QCOMPARE(pane.lineOf(position), line);
        if (!copy.isEmpty()) {
            const qsizetype read = random.bounded(int(copy.size()));
            QCOMPARE(pane.at(read), copy.at(read));
            const qsizetype readLength = random.bounded(int(copy.size() - read + 1));
            QCOMPARE(pane.mid(read, readLength), copy.mid(read, readLength));
        }
    }
    QCOMPARE(pane.whole(), QByteArrayView(copy));
    for (const auto &[held, asHanded] : handedOut)
        QCOMPARE(held, asHanded);
    for (const auto &[sharer, itsCopy] : sharers) {
        QCOMPARE(sharer.mid(0, sharer.size()), itsCopy);
        QCOMPARE(lineStartsOf(sharer), lineStartsOf(itsCopy));
    }
}

void tst_PaneText::charactersAndOffsets()
{
    PaneText pane;
    pane.assign(QByteArray("a\xC3\xA9\r\n\xF0\x9F\x98\x80z"));
    // é is two bytes, CR LF one character of two bytes, the emoji four bytes.
    QCOMPARE(pane.nextCharacter(0), 1);
    QCOMPARE(pane.nextCharacter(1), 3);
    QCOMPARE(pane.nextCharacter(3), 5);
    QCOMPARE(pane.nextCharacter(5), 9);
    QCOMPARE(pane.previousCharacter(9), 5);
    QCOMPARE(pane.previousCharacter(5), 3);
    QCOMPARE(pane.previousCharacter(3), 1);
    // Qt counts é as one unit, CR LF as two and the emoji as two.
    QCOMPARE(pane.utf16Length(0, 9), 6);
    QCOMPARE(pane.utf16Length(3, 10), 5);
    QCOMPARE(pane.positionAfterUtf16(0, 6), 9);
    QCOMPARE(pane.positionAfterUtf16(0, 3), 4);
    QCOMPARE(pane.positionAfterUtf16(5, 2), 9);
}

void tst_PaneText::sharedTextStaysApart()
{
    PaneText first;
    first.assign("abc\r\n");
    first.replace(3, 0, "d"); // leaves a gap in the buffer
    PaneText second;
    second.share(first);
    first.replace(0, 1, "X\r\n");
    second.replace(4, 0, "Y");
    QCOMPARE(first.whole(), QByteArrayView("X\r\nbcd\r\n"));
    QCOMPARE(second.whole(), QByteArrayView("abcdY\r\n"));
    QCOMPARE(lineStartsOf(first), (QList<qsizetype>{0, 3, 8}));
    QCOMPARE(lineStartsOf(second), (QList<qsizetype>{0, 7}));
}

void tst_PaneText::readingSharedTextCopiesNothing()
{
    PaneText first;
    first.assign(QByteArray("_L 0x2012F3A8 0x000003E7\r\n").repeated(1000));
    PaneText second;
    second.share(first);
    // Both read the one buffer until either changes.
    QCOMPARE(first.whole().data(), second.whole().data());
    QCOMPARE(first.sharedBytes().constData(), second.whole().data());
    QCOMPARE(first.mid(3, 10), QByteArray("0x2012F3A8"));
    QCOMPARE(first.whole().data(), second.whole().data());
    second.replace(0, 1, "X");
    QVERIFY(first.whole().data() != second.whole().data());
    QVERIFY(first.whole().startsWith("_L"));
}

// The shared starts take 32 bits; starts moved past them, in a text of gigabytes, are kept whole,
// and the index shared then is a copy.
void tst_PaneText::lineStartsPastFourGigabytes()
{
    constexpr qsizetype Far = qsizetype(5) << 30;
    LineStarts index;
    index.index("ab\ncd\nef");
    // As if gigabytes were inserted after the first line's break.
    index.replace(1, 2, {Far + 3}, Far);
    const auto all = [](const LineStarts &index) {
        QList<qsizetype> starts;
        for (qsizetype i = 0; i < index.count(); ++i)
            starts << index.at(i);
        return starts;
    };
    const QList<qsizetype> starts{0, Far + 3, Far + 6};
    QCOMPARE(all(index), starts);
    QCOMPARE(index.countUpTo(Far + 3), 2);
    LineStarts other = index.sharedCopy();
    QCOMPARE(all(other), starts);
    // A line break inserted at the start: every start after it moves by one.
    index.replace(1, 1, {1}, 1);
    QCOMPARE(all(index), (QList<qsizetype>{0, 1, Far + 4, Far + 7}));
    QCOMPARE(all(other), starts);
}

QTEST_APPLESS_MAIN(tst_PaneText)
#include "tst_panetext.moc"
