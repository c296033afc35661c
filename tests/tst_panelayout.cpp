// The pane's layout alone: after any edit, every line is wrapped as a fresh layout of the same
// text wraps it.

#include "core/panedocument.h"
#include "support/characterstarts.h"
#include "widgets/panelayout.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QtTest>

// Each test drives a PaneLayout through edits of a PaneDocument. It compares the rows reported for
// every line with those of a PaneLayout built anew on the edited text, so any kept row that
// textChanged failed to redo shows up as a difference.
class tst_PaneLayout : public QObject
{
    Q_OBJECT

private slots:
    // Each row is a byte text and one edit on it: the byte offset where the edit starts, how many
    // bytes it removes and the bytes put in their place.
    void editsLayOutAsAFreshLayout_data();
    void editsLayOutAsAFreshLayout();
    void randomEditsLayOutAsAFreshLayout();
    void editsAtEveryPlaceAndWidthLayOutAsAFreshLayout();
    void wrappedRowEndsBeforeItsBlank();
    void tabsReachTheNextStop_data();
    void tabsReachTheNextStop();
};

namespace {

// Asks rowsOf for each line from 0 upward and collects the answers. The calls also leave every
// line laid out, which is why the tests call this before an edit and drop the result.
QList<QList<qsizetype>> RowsOfEveryLine(PaneLayout &layout, const PaneText &text)
{
    QList<QList<qsizetype>> rows;
    for (qsizetype line = 0; line < text.lineCount(); ++line)
        rows << layout.rowsOf(line);
    return rows;
}

// The reference is a new layout on the same text at the same width, with the default QFont set,
// read line by line as the kept layout is.
QList<QList<qsizetype>> FreshRows(const PaneText &text, qreal width)
{
    PaneLayout fresh(text);
    fresh.setFont(QFont());
    fresh.setWidth(width);
    return RowsOfEveryLine(fresh, text);
}

// One width serves both the kept layout and its fresh reference in the table-driven test, so their
// rows can be compared as they are.
constexpr qreal Width = 90;

} // namespace

void tst_PaneLayout::editsLayOutAsAFreshLayout_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QByteArray>("inserted");

    // The first line fills bytes 0 to 26, so its CR LF sits at 27 and 28. Removing 20 bytes from
    // 20 spans that break and the inserted text brings one back, so the line count holds. Removing
    // 2 bytes at 27 takes the break alone.
    const QByteArray lines = "_C0 Infinite Health for all\r\n_L 0x2012F3A8 0x000003E7 more\r\n_L 0x1 0x2 words here\r\n";
    QTest::newRow("two lines pasted over a break, same line count")
        << lines << qsizetype(20) << qsizetype(20) << QByteArray("x\r\ny y y y y y y y y y y y y y y");
    QTest::newRow("a long line shortened across a break")
        << lines << qsizetype(5) << qsizetype(50) << QByteArray("a\r\nb");
    // Removing byte 2, the CR, leaves a bare LF; the undo later puts the CR back in front of it.
    QTest::newRow("a lone CR joined with the LF after it") << QByteArray("ab\r\ncd words words words\r\n")
                                                          << qsizetype(2) << qsizetype(1) << QByteArray();
    QTest::newRow("a break inserted") << lines << qsizetype(10) << qsizetype(0) << QByteArray("\r\n");
    QTest::newRow("a break removed") << lines << qsizetype(27) << qsizetype(2) << QByteArray();
    QTest::newRow("a word grown at a row's start") << lines << qsizetype(14) << qsizetype(0)
                                                   << QByteArray("Supercalifragilistic");
}

void tst_PaneLayout::editsLayOutAsAFreshLayout()
{
    QFETCH(QByteArray, text);
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, length);
    QFETCH(QByteArray, inserted);

    PaneDocument document;
    document.assign(text);
    PaneLayout layout(document.text());
    layout.setWidth(Width);
    // The result is dropped: the call only fills the layout's kept rows, so textChanged has rows
    // to keep or redo.
    RowsOfEveryLine(layout, document.text());

    // The layout is told what the document reports: where the change starts, what went in and the
    // net change in line count.
    const PaneDocument::Change change = document.replace(from, length, inserted, PaneDocument::Kind::Other);
    layout.textChanged(change.from, change.inserted, change.lineDelta);
    QCOMPARE(RowsOfEveryLine(layout, document.text()), FreshRows(document.text(), Width));

    // Undoing the same edit puts the old text back, so the layout must also follow an edit that
    // restores lines and breaks. The dereference expects undo to have an edit to give back.
    const PaneDocument::Change back = *document.undo();
    layout.textChanged(back.from, back.inserted, back.lineDelta);
    QCOMPARE(RowsOfEveryLine(layout, document.text()), FreshRows(document.text(), Width));
}

void tst_PaneLayout::randomEditsLayOutAsAFreshLayout()
{
    // A fixed seed makes the 400 rounds the same edits on every run, so a failure can be
    // reproduced.
    QRandomGenerator random(11);
    // The pieces mix a lone CR, a lone LF, a two-byte UTF-8 character and a tab. One piece brings
    // two breaks and a long line that wraps.
    const QList<QByteArray> pieces = {"a", " ", "word ", "\r\n", "\r", "\n", "_L 0x2012F3A8 ", "\xC3\xA9", "\t",
                                      "x\r\ny long line of words that wraps\r\n"};
    PaneDocument document;
    document.assign(QByteArray("_C0 Infinite Health\r\n_L 0x2012F3A8 0x000003E7 and more\r\n").repeated(6));
    PaneLayout layout(document.text());
    layout.setWidth(Width);
    for (int round = 0; round < 400; ++round) {
        const PaneText &text = document.text();
        // Both ends are moved to character starts, the start back and the end forward, so no edit
        // cuts a multi-byte character. The end lies at most 29 bytes past the start and never past
        // the text's end.
        const qsizetype from = characterStartBefore(text, random.bounded(text.size() + 1));
        const qsizetype to = characterStartAfter(text, std::min<qsizetype>(from + random.bounded(30), text.size()));
        // Only some lines are laid out before an edit, as a pane lays out what is on screen.
        for (int asked = 0; asked < 3; ++asked)
            layout.rowsOf(random.bounded(text.lineCount()));
        // One round in four inserts nothing, so those edits are plain deletions, or no change at
        // all when the range is empty.
        const QByteArray inserted = random.bounded(4) == 0 ? QByteArray() : pieces[random.bounded(pieces.size())];
        const PaneDocument::Change change = document.replace(from, to - from, inserted, PaneDocument::Kind::Other);
        layout.textChanged(change.from, change.inserted, change.lineDelta);
        // The whole text is compared on every tenth round, and on each round whose edit left the
        // line count as it was.
        if (round % 10 == 0 || change.lineDelta == 0) {
            QCOMPARE(RowsOfEveryLine(layout, document.text()), FreshRows(document.text(), Width));
        }
    }
}

// A layout kept up to a row start goes on from there as a fresh one does, at every width: a row
// that begins at a blank may leave the character after it no room, so it breaks again.
void tst_PaneLayout::editsAtEveryPlaceAndWidthLayOutAsAFreshLayout()
{
    // The text holds a break followed by a blank, a tab, a hyphen, a slash, the two-byte é twice,
    // a long word, two blanks in a row and a trailing blank. Each is a place where a row may
    // break.
    const QByteArray text = "a\r\n word word\tx-y a/b \xC3\xA9t\xC3\xA9 Supercalifragilistic  end ";
    // Widths 4, 7, 10 and so on up to 79, 26 widths in all.
    for (int width = 4; width <= 80; width += 3) {
        PaneDocument document;
        document.assign(text);
        PaneLayout layout(document.text());
        layout.setWidth(width);
        // The start steps through every character start and the end of the text. An é counts as
        // one step because characterStartAfter skips its second byte.
        for (qsizetype from = 0; from <= text.size(); from = characterStartAfter(text, from + 1)) {
            // Lays out every line again, so the edit finds each row kept.
            RowsOfEveryLine(layout, document.text());
            // Nothing replaced by nothing: only the layout's kept rows are put to the test.
            const PaneDocument::Change change = document.replace(from, 0, QByteArray(), PaneDocument::Kind::Other);
            layout.textChanged(change.from, change.inserted, change.lineDelta);
            QCOMPARE(RowsOfEveryLine(layout, document.text()), FreshRows(document.text(), width));
        }
    }
}

void tst_PaneLayout::wrappedRowEndsBeforeItsBlank()
{
    PaneDocument document;
    document.assign("aaaa bbbb cccc dddd eeee ffff gggg");
    PaneLayout layout(document.text());
    // The width is the advance of the first two words and their blanks in the layout's own font,
    // so the first row holds exactly those ten bytes, trailing blank included.
    layout.setWidth(QFontMetricsF(layout.font()).horizontalAdvance("aaaa bbbb "));
    QVERIFY(layout.rowsOf(0).size() > 1);
    const PaneLayout::Place first{0, 0};
    // The row ends at 10, after the blank, but the caret stops at 9, before it. On the last row
    // the caret may reach the document's end.
    QCOMPARE(layout.rowEnd(first), 10);
    QCOMPARE(layout.lastCaretPosition(first), 9);
    const PaneLayout::Place last{0, layout.rowsOf(0).size() - 1};
    QCOMPARE(layout.lastCaretPosition(last), document.size());
}

// In each row, position is the byte just after the last tab, and stops counts the tab stops at its
// x. With seven blanks before it, the tab fills up to stop 1. With eight blanks the text already
// stands at stop 1, so the tab goes on to stop 2.
void tst_PaneLayout::tabsReachTheNextStop_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<int>("stops"); // where position stands, in tab stops from the row's start

    QTest::newRow("a tab first") << QByteArray("\tx") << qsizetype(1) << 1;
    QTest::newRow("a tab after blanks") << QByteArray("   \tx") << qsizetype(4) << 1;
    QTest::newRow("a tab after seven blanks") << QByteArray("       \tx") << qsizetype(8) << 1;
    QTest::newRow("a tab at a stop goes on to the next") << QByteArray("        \tx") << qsizetype(9) << 2;
    QTest::newRow("two tabs") << QByteArray("\t\tx") << qsizetype(2) << 2;
    QTest::newRow("a tab after a tab and blanks") << QByteArray("\t  \tx") << qsizetype(4) << 2;
}

void tst_PaneLayout::tabsReachTheNextStop()
{
    QFETCH(QByteArray, text);
    QFETCH(qsizetype, position);
    QFETCH(int, stops);

    PaneDocument document;
    document.assign(text);
    PaneLayout layout(document.text());
    layout.setWidth(1000);
    // A stop comes every eight blank advances, measured by the layout itself.
    const qreal stop = 8 * layout.advance(' ');
    QCOMPARE(layout.xOf({0, 0}, position), stops * stop);
    // A click just past the stop lands after the tab, one just before its middle before it.
    QCOMPARE(layout.positionAtX({0, 0}, stops * stop + 0.5), position);
    const qreal tabStart = layout.xOf({0, 0}, position - 1);
    // The x of the byte before position is where the tab starts. Half way from there to the stop,
    // less half a unit, must still map to the tab's start. For a lone tab first, that is x =
    // stop/2 - 0.5, giving position 0.
    QCOMPARE(layout.positionAtX({0, 0}, tabStart + (stops * stop - tabStart) / 2 - 0.5), position - 1);
}

QTEST_MAIN(tst_PaneLayout)
#include "tst_panelayout.moc"
