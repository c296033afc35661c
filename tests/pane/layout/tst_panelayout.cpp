// The pane's layout alone: after any edit, every line is wrapped as a fresh layout of the same
// text wraps it.

#include "document/panedocument.h"
#include "support/characterstarts.h"
#include "support/layoutrows.h"
#include "layout/panelayout.h"
#include "layout/rowbreaks.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QtTest>

using namespace Qt::StringLiterals;

class tst_PaneLayout : public QObject
{
    Q_OBJECT

private slots:
    void editsLayOutAsAFreshLayout_data();
    void editsLayOutAsAFreshLayout();
    void randomEditsLayOutAsAFreshLayout();
    void editsAtEveryPlaceAndWidthLayOutAsAFreshLayout();
    void longLineLaidOutPartWayAnswersAsAWholeLayout();
    void wrappedRowEndsBeforeItsBlank_data();
    void wrappedRowEndsBeforeItsBlank();
    void tabsReachTheNextStop_data();
    void tabsReachTheNextStop();
    void invisibleCharactersTakeACell_data();
    void invisibleCharactersTakeACell();
    void breaksDoNotDependOnTheOrderAsked();
    void rowsAsInPlainTextEdit_data();
    void rowsAsInPlainTextEdit();
};

namespace {

constexpr qreal Width = 90;

} // namespace

void tst_PaneLayout::editsLayOutAsAFreshLayout_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QByteArray>("inserted");

    const QByteArray lines = "_C0 Infinite Health for all\r\n_L 0x2012F3A8 0x000003E7 more\r\n_L 0x1 0x2 words here\r\n";
    QTest::newRow("two lines pasted over a break, same line count")
        << lines << qsizetype(20) << qsizetype(20) << QByteArray("x\r\ny y y y y y y y y y y y y y y");
    QTest::newRow("a long line shortened across a break")
        << lines << qsizetype(5) << qsizetype(50) << QByteArray("a\r\nb");
    QTest::newRow("a lone CR joined with the LF after it") << QByteArray("ab\r\ncd words words words\r\n")
                                                          << qsizetype(2) << qsizetype(1) << QByteArray();
    QTest::newRow("a break inserted") << lines << qsizetype(10) << qsizetype(0) << QByteArray("\r\n");
    QTest::newRow("a break removed") << lines << qsizetype(27) << qsizetype(2) << QByteArray();
    QTest::newRow("a word grown at a row's start") << lines << qsizetype(14) << qsizetype(0)
                                                   << QByteArray("Supercalifragilistic");
    const QByteArray unspaced = "_C0 cheat-list/for-the/handheld\tand\tmore\r\n";
    QTest::newRow("a hyphen removed at a row's end") << unspaced << qsizetype(9) << qsizetype(1) << QByteArray();
    QTest::newRow("a slash inserted into a long word") << QByteArray("_C0 Supercalifragilisticexpialidocious\r\n")
                                                       << qsizetype(20) << qsizetype(0) << QByteArray("/");
    QTest::newRow("blanks added where a row ends") << unspaced << qsizetype(3) << qsizetype(0) << QByteArray("      ");
    QTest::newRow("a tab inserted") << unspaced << qsizetype(16) << qsizetype(0) << QByteArray("\t");
    const QByteArray hebrew = "_C0 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D words\r\nmore words\r\n";
    QTest::newRow("a word typed into a right-to-left line") << hebrew << qsizetype(8) << qsizetype(0)
                                                             << QByteArray("\xD7\x90\xD7\x91 ");
    QTest::newRow("the right-to-left letters removed") << hebrew << qsizetype(4) << qsizetype(17) << QByteArray();
    // Qt's rule for numbers decides the breaks inside a run of digits and points by how the run
    // ends, however long it is: an edit at its end moves breaks rows before it.
    const QByteArray number = "_C0 $(" + QByteArray("1.").repeated(24) + "\r\n";
    QTest::newRow("a number ended, rows before it broken again") << number << qsizetype(number.size() - 2)
                                                                 << qsizetype(0) << QByteArray("5)%");
    QTest::newRow("Arabic pasted into a plain line") << lines << qsizetype(24) << qsizetype(0)
                                                     << QByteArray("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 ");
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
    rowsOfEveryLine(layout, document.text());

    const PaneDocument::Change change = document.replace(from, length, inserted, PaneDocument::Kind::Other);
    layout.textChanged(change.from, change.inserted, change.lineDelta);
    QCOMPARE(rowsOfEveryLine(layout, document.text()), freshRows(document.text(), Width));

    const PaneDocument::Change back = *document.undo();
    layout.textChanged(back.from, back.inserted, back.lineDelta);
    QCOMPARE(rowsOfEveryLine(layout, document.text()), freshRows(document.text(), Width));
}

void tst_PaneLayout::randomEditsLayOutAsAFreshLayout()
{
    QRandomGenerator random(11);
    const QList<QByteArray> pieces = {"a", " ", "word ", "\r\n", "\r", "\n", "_L 0x2012F3A8 ", "\xC3\xA9", "\t",
                                      "x\r\ny long line of words that wraps\r\n", "-", "/", "   ", "\tword\t",
                                      "long-hyphenated-words/and/slashes", "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97",
                                      "Supercalifragilisticexpialidocious",
                                      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D ",
                                      "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD8\xA7\xD9\x84", "e\xCC\x81"};
    PaneDocument document;
    document.assign(QByteArray("_C0 Infinite Health\r\n_L 0x2012F3A8 0x000003E7 and more\r\n").repeated(6));
    PaneLayout layout(document.text());
    layout.setWidth(Width);
    for (int round = 0; round < 400; ++round) {
        const PaneText &text = document.text();
        const qsizetype from = characterStartBefore(text, random.bounded(text.size() + 1));
        const qsizetype to = characterStartAfter(text, std::min<qsizetype>(from + random.bounded(30), text.size()));
        // Only some lines are laid out before an edit, as a pane lays out what is on screen.
        for (int asked = 0; asked < 3; ++asked)
            layout.rowsOf(random.bounded(text.lineCount()));
        const QByteArray inserted = random.bounded(4) == 0 ? QByteArray() : pieces[random.bounded(pieces.size())];
        const PaneDocument::Change change = document.replace(from, to - from, inserted, PaneDocument::Kind::Other);
        layout.textChanged(change.from, change.inserted, change.lineDelta);
        if (round % 10 == 0 || change.lineDelta == 0) {
            QCOMPARE(rowsOfEveryLine(layout, document.text()), freshRows(document.text(), Width));
        }
    }
}

// A layout kept up to a row start goes on from there as a fresh one does, at every width: a row
// that begins at a blank may leave the character after it no room, so it breaks again.
void tst_PaneLayout::editsAtEveryPlaceAndWidthLayOutAsAFreshLayout()
{
    const QByteArray text = "a\r\n word word\tx-y a/b \xC3\xA9t\xC3\xA9 Supercalifragilistic  end ";
    for (int width = 4; width <= 80; width += 3) {
        PaneDocument document;
        document.assign(text);
        PaneLayout layout(document.text());
        layout.setWidth(width);
        for (qsizetype from = 0; from <= text.size(); from = characterStartAfter(text, from + 1)) {
            rowsOfEveryLine(layout, document.text());
            // Nothing replaced by nothing: only the layout's kept rows are put to the test.
            const PaneDocument::Change change = document.replace(from, 0, QByteArray(), PaneDocument::Kind::Other);
            layout.textChanged(change.from, change.inserted, change.lineDelta);
            QCOMPARE(rowsOfEveryLine(layout, document.text()), freshRows(document.text(), width));
        }
    }
}

// A line too long to shape is laid out only as far as asked: what is asked of it, between edits
// anywhere in it, is answered as a whole layout of the same text answers it.
void tst_PaneLayout::longLineLaidOutPartWayAnswersAsAWholeLayout()
{
    QRandomGenerator random(7);
    const QByteArray words = "_L 0x2012F3A8 0x000003E7 cheat-list/for\tthe handheld  ";
    const QList<QByteArray> pieces = {"a", " ", "word ", "\t", "-", "/", "   ", "\r\n", "x-y/z ",
                                      "Supercalifragilisticexpialidocious"};
    PaneDocument document;
    document.assign("short line\r\n" + words.repeated(100 * 1024 / words.size()) + "\r\nlast line");
    PaneLayout layout(document.text());
    layout.setWidth(Width);
    for (int round = 0; round < 40; ++round) {
        const PaneText &text = document.text();
        const qsizetype position = characterStartBefore(text, random.bounded(text.size() + 1));
        const QList<QList<qsizetype>> whole = freshRows(text, Width);
        const qsizetype line = text.lineOf(position);
        const QList<qsizetype> &rows = whole[line];
        const qsizetype row = std::upper_bound(rows.begin(), rows.end(), position - text.lineStart(line)) - rows.begin() - 1;
        QCOMPARE(layout.placeOf(position), (PaneLayout::Place{line, row}));
        if (row + 1 < rows.size()) {
            QCOMPARE(layout.step({line, row}, 1), (PaneLayout::Place{line, row + 1}));
            QCOMPARE(layout.rowEnd({line, row}), text.lineStart(line) + rows[row + 1]);
        }
        QCOMPARE(layout.rowCountUpTo(line, 3), std::min<qsizetype>(rows.size(), 4));
        QCOMPARE(layout.existing({line, 200}), (PaneLayout::Place{line, std::min<qsizetype>(rows.size() - 1, 200)}));

        const qsizetype to = characterStartAfter(text, std::min<qsizetype>(position + random.bounded(20), text.size()));
        const QByteArray inserted = random.bounded(3) == 0 ? QByteArray() : pieces[random.bounded(pieces.size())];
        const PaneDocument::Change change = document.replace(position, to - position, inserted, PaneDocument::Kind::Other);
        layout.textChanged(change.from, change.inserted, change.lineDelta);
    }
    QCOMPARE(rowsOfEveryLine(layout, document.text()), freshRows(document.text(), Width));
}

void tst_PaneLayout::wrappedRowEndsBeforeItsBlank_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("firstRow"); // as wide as the row, blanks hanging past it
    QTest::addColumn<qsizetype>("lastCaret");

    QTest::newRow("a blank") << QByteArray("aaaa bbbb cccc dddd eeee ffff gggg") << QByteArray("aaaa bbbb ") << qsizetype(9);
    QTest::newRow("blanks hanging") << QByteArray("aaaa bbbb      cccc dddd eeee") << QByteArray("aaaa bbbb ")
                                    << qsizetype(14);
    QTest::newRow("a tab") << QByteArray("aaaa\tbbbb cccc dddd eeee") << QByteArray("aaaa") << qsizetype(4);
    QTest::newRow("a hyphen") << QByteArray("aaaa-bbbb-cccc-dddd-eeee") << QByteArray("aaaa-bbbb-") << qsizetype(10);
}

void tst_PaneLayout::wrappedRowEndsBeforeItsBlank()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, firstRow);
    QFETCH(qsizetype, lastCaret);

    PaneDocument document;
    document.assign(text);
    PaneLayout layout(document.text());
    const qreal width = QFontMetricsF(layout.font()).horizontalAdvance(QString::fromUtf8(firstRow));
    layout.setWidth(width);
    QVERIFY(layout.rowsOf(0).size() > 1);
    const PaneLayout::Place first{0, 0};
    QCOMPARE(layout.lastCaretPosition(first), lastCaret);
    // The caret in blanks past the edge stays at it.
    QVERIFY(layout.xOf(first, layout.rowEnd(first)) <= width);
    const PaneLayout::Place last{0, layout.rowsOf(0).size() - 1};
    QCOMPARE(layout.lastCaretPosition(last), document.size());
}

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
    const qreal stop = 8 * layout.advance(' ');
    QCOMPARE(layout.xOf({0, 0}, position), stops * stop);
    // A click just past the stop lands after the tab, one just before its middle before it.
    QCOMPARE(layout.positionAtX({0, 0}, stops * stop + 0.5), position);
    const qreal tabStart = layout.xOf({0, 0}, position - 1);
    QCOMPARE(layout.positionAtX({0, 0}, tabStart + (stops * stop - tabStart) / 2 - 0.5), position - 1);
}

void tst_PaneLayout::invisibleCharactersTakeACell_data()
{
    QTest::addColumn<QString>("character");

    QTest::newRow("soft hyphen") << u"\u00AD"_s;
    QTest::newRow("zero-width space") << u"\u200B"_s;
    QTest::newRow("zero-width joiner") << u"\u200D"_s;
    QTest::newRow("left-to-right mark") << u"\u200E"_s;
    QTest::newRow("word joiner") << u"\u2060"_s;
    QTest::newRow("byte-order mark") << u"\uFEFF"_s;
    QTest::newRow("line separator") << u"\u2028"_s;
    QTest::newRow("tag letter, beyond the BMP") << u"\U000E0041"_s;
}

// A character with no width of its own gets a cell, so that the caret stands apart before and
// after it and a click can reach either side.
void tst_PaneLayout::invisibleCharactersTakeACell()
{
    QFETCH(QString, character);

    const QByteArray bytes = character.toUtf8();
    PaneDocument document;
    document.assign("ab" + bytes + "cd");
    PaneLayout layout(document.text());
    layout.setWidth(1000);
    const qsizetype before = 2;
    const qsizetype after = before + bytes.size();
    const qreal left = layout.xOf({0, 0}, before);
    const qreal right = layout.xOf({0, 0}, after);
    QCOMPARE_GE(right - left, 3);
    QCOMPARE_LT(right - left, layout.advance('W'));
    QCOMPARE(layout.positionAtX({0, 0}, left + (right - left) / 4), before);
    QCOMPARE(layout.positionAtX({0, 0}, right - (right - left) / 4), after);
    QCOMPARE(layout.xOf({0, 0}, after + 1) - right, layout.advance('c'));
}

namespace {

// The rows' starts in UTF-16 units, as Qt counts them.
QList<int> Utf16Starts(const QList<qsizetype> &starts, const QByteArray &utf8)
{
    QList<int> units;
    for (const qsizetype start : starts)
        units << int(QString::fromUtf8(utf8.left(start)).size());
    return units;
}

// How Qt's own QPlainTextEdit wraps text in a font, as the pane's layout does: the same tab stops and
// width for the text (no frame, scroll bar or margin, as the layout's width is what the pane's
// margins leave).
QList<int> PlainTextEditStarts(const QString &text, const QFont &font, qreal tabStop, int width)
{
    QPlainTextEdit plain;
    plain.setFont(font);
    plain.setTabStopDistance(tabStop);
    plain.setFrameShape(QFrame::NoFrame);
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.document()->setDocumentMargin(0);
    plain.setPlainText(text);
    plain.resize(width, 400);
    plain.show();
    if (plain.viewport()->width() != width) {
        const QByteArray why = "QPlainTextEdit's text is " + QByteArray::number(plain.viewport()->width())
                               + " pixels wide, not " + QByteArray::number(width);
        QTest::qFail(why.constData(), __FILE__, __LINE__);
        return {};
    }
    const QTextBlock block = plain.document()->firstBlock();
    plain.document()->documentLayout()->blockBoundingRect(block); // lays the block out
    QList<int> starts;
    for (int row = 0; row < block.layout()->lineCount(); ++row)
        starts << block.layout()->lineAt(row).textStart();
    return starts;
}

} // namespace

void tst_PaneLayout::rowsAsInPlainTextEdit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("blanks"); // the width, in blanks

    QTest::newRow("after hyphens") << u"cheat-list-maker-for-the-handheld"_s << 12;
    QTest::newRow("a hyphen before a number holds") << u"codes 100-200-300-400-500"_s << 10;
    QTest::newRow("after slashes") << u"CHEAT/folder/of/the/card/file.tch"_s << 12;
    QTest::newRow("after tabs") << u"ab\tcd\tef\tgh\tij\tkl"_s << 20;
    QTest::newRow("a tab past the edge hangs") << u"abcdefghij\tklm\tnop"_s << 12;
    QTest::newRow("blanks after a tab") << u"abcd\t   efgh ijkl"_s << 12;
    QTest::newRow("blanks hang at a row's end") << u"aaaa bbbb      cccc dddd"_s << 10;
    QTest::newRow("blanks wider than the row") << u"ab                              cd"_s << 10;
    QTest::newRow("a word after a line's worth of blanks") << QString(40, u' ') + u"word"_s << 10;
    QTest::newRow("no-break spaces") << u"aaaa\u00a0bbbb\u00a0cccc\u00a0dddd"_s << 10;
    QTest::newRow("blanks at the line's end") << u"aaaa bbbb cccc          "_s << 10;
    QTest::newRow("between CJK characters") << u"\u4e2d\u6587\u5b57\u7b26\u548c\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8"_s << 6;
    QTest::newRow("CJK punctuation holds") << u"\u4e2d\u6587\u3002\u5b57\u7b26\u3001\u548c\u65e5\u672c\u8a9e\u3002"_s << 5;
    QTest::newRow("one long word") << u"Supercalifragilisticexpialidocious"_s << 10;
    QTest::newRow("a long word between short ones") << u"a Supercalifragilisticexpialidocious b"_s << 10;
    QTest::newRow("a long word after blanks") << u"   Supercalifragilisticexpialidocious"_s << 10;
    QTest::newRow("a long word after a tab") << u"\tSupercalifragilisticexpialidocious"_s << 12;
    QTest::newRow("accents in a long word") << u"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"_s << 4;
    QTest::newRow("Hebrew") << u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"_s << 10;
    QTest::newRow("Arabic") << u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 \u0645\u0631\u062D\u0628\u0627"_s << 10;
    QTest::newRow("Hebrew after Latin, with tabs") << u"abc\t\u05E9\u05DC\u05D5\u05DD\t\u05E2\u05D5\u05DC\u05DD abc"_s << 12;
    QTest::newRow("a cheat line") << u"_L 0x2012F3A8 0x000003E7 _L 0x2012F3AC 0x000003E7"_s << 16;
    // Longer than the pieces the break opportunities are found in.
    QTest::newRow("one letter") << QString(5000, u'a') << 37;
    QTest::newRow("hex digits") << u"0123456789ABCDEF"_s.repeated(300) << 29;
    QTest::newRow("one letter, then words") << QString(3000, u'x') + u" ab cd-ef gh"_s.repeated(40) << 23;
    QTest::newRow("Latin-1 letters") << QString(3000, u'\u00e9') + u" \u00e0 b"_s << 31;
}

void tst_PaneLayout::rowsAsInPlainTextEdit()
{
    QFETCH(QString, text);
    QFETCH(int, blanks);

    PaneDocument document;
    document.assign(text.toUtf8());
    PaneLayout layout(document.text());
    // Sized, so that a widget does not size it as it sizes its own fonts.
    QFont font(u"monospace"_s, 10);
    font.setStyleHint(QFont::TypeWriter);
    layout.setFont(font);
    const int width = qRound(blanks * layout.advance(' '));
    layout.setWidth(width);

    const QList<int> starts = Utf16Starts(layout.rowsOf(0), text.toUtf8());
    QVERIFY2(starts.size() > 1, "the text wraps");
    // A shaped line is laid out in the font as given, the others in the layout's own.
    const QFont &laidOutIn = layout.shapedLine(0) ? layout.shapedFont() : layout.font();
    const QList<int> plainStarts = PlainTextEditStarts(text, laidOutIn, layout.advanceAt('\t', 0), width);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(starts, plainStarts);
}

// A run of combining characters (NULs are such) takes its class from the character before it,
// however far back, which a stretch of the line looked at on its own may not see: the stretches
// are fixed by the line, so that a line laid out in pieces breaks as when laid out whole.
void tst_PaneLayout::breaksDoNotDependOnTheOrderAsked()
{
    const QByteArray cjk = "\xE6\xBC\xA2";
    PaneDocument document;
    document.assign(cjk + QByteArray(200, '\0') + QByteArray(40, 'a') + ' ' + cjk + QByteArray(3000, '\0') + 'b');
    const PaneText &text = document.text();
    QList<qsizetype> characters;
    for (qsizetype position = 0; position < text.size(); position = text.nextCharacter(position))
        characters << position;

    const auto allowed = [&](const QList<qsizetype> &order) {
        RowBreaks breaks(text, 0, text.size());
        QList<qsizetype> positions;
        for (const qsizetype position : order) {
            if (breaks.allowedBefore(position))
                positions << position;
        }
        std::sort(positions.begin(), positions.end());
        return positions;
    };
    const QList<qsizetype> forward = allowed(characters);
    QList<qsizetype> backward = characters;
    std::reverse(backward.begin(), backward.end());
    QCOMPARE(allowed(backward), forward);
    // After the NULs that follow the CJK character, as after the character itself.
    QVERIFY(forward.contains(cjk.size() + 200));
}

QTEST_MAIN(tst_PaneLayout)
#include "tst_panelayout.moc"


