// The text panes hold their text exactly and behave as plain text boxes.

#include "widgets/textpane.h"
#include "support/shownpane.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QtTest>

// Tests that build a bare TextPane leave it unshown; the others go through ShownPane and use its
// pane and window members.
class tst_TextPane : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void editingElsewhereKeepsTheRest_data();
    void editingElsewhereKeepsTheRest();
    void enterGivesCrLf();
    void pasteGivesCrLf();
    void readOnlyRefusesTyping();
    void readOnlySelectsAndCopies();
    void looksLikeATextBox();
    void takesItsWindowsFont();
    void codeEditorKeysDoNothing_data();
    void codeEditorKeysDoNothing();
    void textBoxKeys_data();
    void textBoxKeys();
    void clipboardCarriesEveryCharacter_data();
    void clipboardCarriesEveryCharacter();
    void ctrlWheelDoesNotZoom();
    void caretKeys_data();
    void caretKeys();
    void mouseSelects();
    void undoAndRedoAcrossTypingPasteAndDelete();
    void wrapsAtWordsByTheFontsAdvances_data();
    void wrapsAtWordsByTheFontsAdvances();
    void typingInAVeryLongLineKeepsItsRows();
};

namespace {

// Returns code points U+0000 to U+00FF, followed by the 27 listed characters: 283 characters in
// all.
QString EveryCodePageCharacter()
{
    QString text;
    for (char16_t c = 0; c <= 0xFF; ++c)
        text += QChar(c);
    for (char16_t c : {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                       0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178})
        text += QChar(c);
    return text;
}

} // namespace

void tst_TextPane::roundTrip_data()
{
    // Each text must come back from toPlainText exactly as it was set, with no line breaks
    // converted and no control characters, NULs or blanks changed.
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("CR LF lines") << "_S ULUS-10041\r\n_G Game\r\n";
    QTest::newRow("lone LF and lone CR") << "a\nb\rc\n\rd";
    QTest::newRow("NUL") << QStringLiteral("before") + QChar(0) + "after" + QChar(0);
    QTest::newRow("control characters") << "\x01\x02\x08\x0b\x0c\x1a\x1b\x1f\x7f";
    QTest::newRow("blanks and tabs") << "  \t lead and trail \t  ";
    QTest::newRow("no-break space and line separator") << QString(QChar(0xA0)) + "x" + QChar(0x2028) + "y";
    QTest::newRow("every code page character") << EveryCodePageCharacter();
}

void tst_TextPane::roundTrip()
{
    QFETCH(QString, text);

    TextPane pane;
    pane.setPlainText(text);
    QCOMPARE(pane.toPlainText(), text);

    // setPlainText replaces the text in a read-only pane too; the doubled text shows that the old
    // text is not kept.
    pane.setReadOnly(true);
    pane.setPlainText(text + text);
    QCOMPARE(pane.toPlainText(), text + text);
}

void tst_TextPane::editingElsewhereKeepsTheRest_data()
{
    // Uses the same rows as roundTrip.
    roundTrip_data();
}

void tst_TextPane::editingElsewhereKeepsTheRest()
{
    QFETCH(QString, text);

    ShownPane shown;
    shown.pane->setPlainText("first line\r\n" + text);
    // Ctrl+Home goes to the start, Delete removes 'f' and 'F' replaces it; the rest of the text
    // must be left exactly as it was set.
    QTest::keyClick(shown.pane, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(shown.pane, Qt::Key_Delete);
    QTest::keyClicks(shown.pane, "F");
    QCOMPARE(shown.pane->toPlainText(), "First line\r\n" + text);
}

void tst_TextPane::enterGivesCrLf()
{
    ShownPane shown;
    QTest::keyClicks(shown.pane, "_C0 Max Money");
    // Return and Enter both insert CR LF.
    QTest::keyClick(shown.pane, Qt::Key_Return);
    QTest::keyClicks(shown.pane, "_L 0x1");
    QTest::keyClick(shown.pane, Qt::Key_Enter);
    QCOMPARE(shown.pane->toPlainText(), "_C0 Max Money\r\n_L 0x1\r\n");
}

void tst_TextPane::pasteGivesCrLf()
{
    ShownPane shown;
    // A lone LF, a lone CR and CR LF all paste as CR LF; the final "four" gets no break added.
    QApplication::clipboard()->setText("one\ntwo\rthree\r\nfour");
    QTest::keyClick(shown.pane, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shown.pane->toPlainText(), "one\r\ntwo\r\nthree\r\nfour");
}

void tst_TextPane::readOnlyRefusesTyping()
{
    ShownPane shown;
    shown.pane->setReadOnly(true);
    // The text is set after setReadOnly, so setting text still works. Ctrl+A selects everything
    // first, so Ctrl+X would empty the pane if cutting were allowed.
    shown.pane->setPlainText("final\r\n");
    QApplication::clipboard()->setText("pasted");

    QTest::keyClicks(shown.pane, "typed");
    QTest::keyClick(shown.pane, Qt::Key_Return);
    QTest::keyClick(shown.pane, Qt::Key_Delete);
    QTest::keyClick(shown.pane, Qt::Key_Backspace);
    QTest::keyClick(shown.pane, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(shown.pane, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(shown.pane, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(shown.pane->toPlainText(), "final\r\n");
}

void tst_TextPane::readOnlySelectsAndCopies()
{
    ShownPane shown;
    shown.pane->setReadOnly(true);
    shown.pane->setPlainText("_L 0x2012F3A8 0x000003E7\r\n");
    // A read-only pane still selects and copies, and the copy keeps the CR LF.
    QTest::keyClick(shown.pane, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(shown.pane, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), "_L 0x2012F3A8 0x000003E7\r\n");
}

void tst_TextPane::looksLikeATextBox()
{
    TextPane pane;
    // "été\r\nx" gives é two positions, so positions here are UTF-8 byte offsets. Right from 0
    // gives 2. Position 5 is the end of "été", and Right from there gives 7, past both bytes of CR
    // LF.
    pane.setPlainText(QString::fromUtf8("\xC3\xA9t\xC3\xA9\r\nx"));
    // Each character is one step for the caret, whatever its bytes; CR LF is one character.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&pane, &right);
    QCOMPARE(pane.caret(), 2);
    pane.select(5, 5);
    QApplication::sendEvent(&pane, &right);
    QCOMPARE(pane.caret(), 7);
    // There is no horizontal bar, so long lines must wrap.
    QCOMPARE(pane.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The vertical scroll bar shows whether or not the text overflows.
    pane.resize(200, 100);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    // The vertical bar is shown for short text, for 100 lines, and after clear, when it is shown
    // but disabled.
    QVERIFY(pane.verticalScrollBar()->isVisible());
    pane.setPlainText(QString("line\r\n").repeated(100));
    QCoreApplication::processEvents();
    QVERIFY(pane.verticalScrollBar()->isVisible());
    pane.clear();
    QCoreApplication::processEvents();
    QVERIFY(pane.verticalScrollBar()->isVisible());
    QVERIFY(!pane.verticalScrollBar()->isEnabled());
    QCOMPARE(pane.viewport()->backgroundRole(), QPalette::Base);
}

void tst_TextPane::takesItsWindowsFont()
{
    // A pane made as a child of the window takes the window's font, 8.25 points included.
    QWidget window;
    QFont font("Liberation Sans");
    font.setPointSizeF(8.25);
    window.setFont(font);
    TextPane pane(&window);
    QCOMPARE(pane.font().pointSizeF(), 8.25);
    QCOMPARE(pane.font().family(), "Liberation Sans");
}

void tst_TextPane::codeEditorKeysDoNothing_data()
{
    // Each key combination must leave both the text and the font size unchanged.
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Ctrl+U lower case") << QKeyCombination(Qt::ControlModifier, Qt::Key_U);
    QTest::newRow("Ctrl+Shift+U upper case") << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_U);
    QTest::newRow("Ctrl+L line cut") << QKeyCombination(Qt::ControlModifier, Qt::Key_L);
    QTest::newRow("Ctrl+Shift+L line delete") << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_L);
    QTest::newRow("Ctrl+D duplicate") << QKeyCombination(Qt::ControlModifier, Qt::Key_D);
    QTest::newRow("Ctrl+T swap lines") << QKeyCombination(Qt::ControlModifier, Qt::Key_T);
    QTest::newRow("Ctrl+Shift+T line copy") << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_T);
    QTest::newRow("Ctrl+Shift+Backspace") << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backspace);
    QTest::newRow("Ctrl+Shift+Delete") << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Delete);
    QTest::newRow("Ctrl++ zoom") << QKeyCombination(Qt::ControlModifier, Qt::Key_Plus);
    QTest::newRow("Ctrl+- zoom") << QKeyCombination(Qt::ControlModifier, Qt::Key_Minus);
}

void tst_TextPane::codeEditorKeysDoNothing()
{
    QFETCH(QKeyCombination, key);

    ShownPane shown;
    shown.pane->setPlainText("_c0 one\r\n_L two");
    // A selection is made so that case-changing and cutting keys would have something to act on.
    shown.pane->select(0, 7); // "_c0 one", selected
    QTest::keyClick(shown.pane, key.key(), key.keyboardModifiers());
    QCOMPARE(shown.pane->toPlainText(), "_c0 one\r\n_L two");
    // A font size still equal to the window's shows that the zoom keys did not zoom.
    QCOMPARE(shown.pane->font().pointSizeF(), shown.window.font().pointSizeF());

    // Insert does not switch to overtype: typing after it still inserts.
    QTest::keyClick(shown.pane, Qt::Key_Insert);
    QTest::keyClick(shown.pane, Qt::Key_Home);
    QTest::keyClicks(shown.pane, "X");
    QCOMPARE(shown.pane->toPlainText(), "X_c0 one\r\n_L two");
}

void tst_TextPane::textBoxKeys_data()
{
    // before marks the caret with '|', which is removed before the text is set; after is the text
    // expected after one key press.
    QTest::addColumn<QString>("before"); // | marks the caret
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("after");

    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { return QKeyCombination(m, k); };
    QTest::newRow("Backspace") << "ab|c" << key(Qt::Key_Backspace) << "ac";
    QTest::newRow("Backspace over CR LF") << "a\r\n|b" << key(Qt::Key_Backspace) << "ab";
    QTest::newRow("Delete") << "a|bc" << key(Qt::Key_Delete) << "ac";
    // From after "0x20" in "_L 0x2012", Ctrl+Backspace removes back to the start of the word,
    // giving "_L 12". In the next row Ctrl+Delete removes "0x2012" and the blank after it, giving
    // "_L X".
    QTest::newRow("Ctrl+Backspace by word") << "_L 0x20|12" << key(Qt::Key_Backspace, Qt::ControlModifier) << "_L 12";
    QTest::newRow("Ctrl+Delete by word") << "_L |0x2012 X" << key(Qt::Key_Delete, Qt::ControlModifier) << "_L X";
    QTest::newRow("Enter") << "a|b" << key(Qt::Key_Return) << "a\r\nb";
    // With nothing done yet, undo changes nothing.
    QTest::newRow("Ctrl+Z undoes") << "a|b" << key(Qt::Key_Z, Qt::ControlModifier) << "ab";
}

void tst_TextPane::textBoxKeys()
{
    QFETCH(QString, before);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, after);

    ShownPane shown;
    // The '|' is found as a UTF-16 index, but select takes UTF-8 byte offsets, so the text before
    // it is measured in UTF-8: "a\r\n|b" puts the caret at 3.
    const qsizetype caret = before.indexOf(u'|');
    shown.pane->setPlainText(before.remove(caret, 1));
    shown.pane->select(before.left(caret).toUtf8().size(), before.left(caret).toUtf8().size());
    QTest::keyClick(shown.pane, key.key(), key.keyboardModifiers());
    QCOMPARE(shown.pane->toPlainText(), after);
    // The undo row has no change to redo, so it skips these checks.
    if (key.key() != Qt::Key_Z) {
        // Undo brings the text back, and redo makes the change again.
        QTest::keyClick(shown.pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown.pane->toPlainText(), before);
        QTest::keyClick(shown.pane, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(shown.pane->toPlainText(), after);
    }
}

void tst_TextPane::clipboardCarriesEveryCharacter_data()
{
    QTest::addColumn<QString>("text");
    // The explicit length carries the text past the embedded NUL.
    QTest::newRow("NUL in the middle") << QString::fromUtf16(u"A\0B rest", 9);
    QTest::newRow("lone CR and LF kept on copy") << "a\rb\nc\r\n";
    QTest::newRow("every code-page character") << EveryCodePageCharacter();
}

void tst_TextPane::clipboardCarriesEveryCharacter()
{
    QFETCH(QString, text);

    ShownPane shown;
    shown.pane->setPlainText(text);
    QTest::keyClick(shown.pane, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(shown.pane, Qt::Key_C, Qt::ControlModifier);
    // Copying carries the text exactly, lone CR and lone LF included.
    QCOMPARE(QApplication::clipboard()->text(), text);

    // Cut empties the pane; paste brings everything back, with its line breaks made CR LF.
    QTest::keyClick(shown.pane, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(shown.pane->toPlainText(), QString());
    QTest::keyClick(shown.pane, Qt::Key_V, Qt::ControlModifier);
    QString pasted = text;
    // CR LF is first made LF so it is not doubled, then each lone CR becomes LF, then each LF
    // becomes CR LF: "a\rb\nc\r\n" turns into "a\r\nb\r\nc\r\n".
    pasted.replace("\r\n", "\n").replace(u'\r', u'\n').replace("\n", "\r\n");
    QCOMPARE(shown.pane->toPlainText(), pasted);
}

void tst_TextPane::ctrlWheelDoesNotZoom()
{
    ShownPane shown;
    shown.pane->setPlainText(QString("line\r\n").repeated(200));
    // One notch downward (an angle of -120) with Ctrl held, sent to the viewport, which receives
    // the pane's mouse input.
    QWheelEvent wheel(QPointF(10, 10), shown.pane->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(shown.pane->viewport(), &wheel);
    QCOMPARE(shown.pane->font().pointSizeF(), shown.window.font().pointSizeF());
    // The wheel still scrolls.
    QVERIFY(shown.pane->verticalScrollBar()->value() > 0);
}

void tst_TextPane::caretKeys_data()
{
    // anchor and caret are the UTF-8 byte offsets expected after the key.
    QTest::addColumn<QString>("text");  // [ and | mark anchor and caret before the key, as bytes
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<qsizetype>("anchor");
    QTest::addColumn<qsizetype>("caret");

    // 12 bytes: CR LF fills bytes 5 and 6 and the second line runs from 7 to 12. Down from column
    // 5 lands at 12, the end of "ef gh"; Ctrl+Left goes to 3, the start of "cd".
    const QString text = "ab cd\r\nef gh";
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { return QKeyCombination(m, k); };
    QTest::newRow("Right steps over CR LF") << text << key(Qt::Key_Right) << qsizetype(7) << qsizetype(7);
    QTest::newRow("Shift+Left selects") << text << key(Qt::Key_Left, Qt::ShiftModifier) << qsizetype(5) << qsizetype(4);
    QTest::newRow("Ctrl+Left to the word start") << text << key(Qt::Key_Left, Qt::ControlModifier) << qsizetype(3) << qsizetype(3);
    QTest::newRow("Ctrl+Right to the next word") << text << key(Qt::Key_Right, Qt::ControlModifier) << qsizetype(7) << qsizetype(7);
    QTest::newRow("Home") << text << key(Qt::Key_Home) << qsizetype(0) << qsizetype(0);
    QTest::newRow("Shift+End") << text << key(Qt::Key_End, Qt::ShiftModifier) << qsizetype(5) << qsizetype(5);
    QTest::newRow("Down keeps the column") << text << key(Qt::Key_Down) << qsizetype(12) << qsizetype(12);
    QTest::newRow("Up on the first row stays") << text << key(Qt::Key_Up) << qsizetype(5) << qsizetype(5);
    QTest::newRow("Shift+Up on the first row selects to the start") << text << key(Qt::Key_Up, Qt::ShiftModifier)
                                                                    << qsizetype(5) << qsizetype(0);
    QTest::newRow("Ctrl+End") << text << key(Qt::Key_End, Qt::ControlModifier) << qsizetype(12) << qsizetype(12);
    QTest::newRow("Ctrl+Shift+Home") << text << key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier)
                                     << qsizetype(5) << qsizetype(0);
    QTest::newRow("Page Down to the end") << text << key(Qt::Key_PageDown) << qsizetype(12) << qsizetype(12);
    QTest::newRow("Ctrl+A") << text << key(Qt::Key_A, Qt::ControlModifier) << qsizetype(0) << qsizetype(12);
}

void tst_TextPane::caretKeys()
{
    QFETCH(QString, text);
    QFETCH(QKeyCombination, key);
    QFETCH(qsizetype, anchor);
    QFETCH(qsizetype, caret);

    ShownPane shown;
    shown.pane->setPlainText(text);
    shown.pane->select(5, 5); // after "ab cd", before the line break
    QTest::keyClick(shown.pane, key.key(), key.keyboardModifiers());
    QCOMPARE(shown.pane->anchor(), anchor);
    QCOMPARE(shown.pane->caret(), caret);
    // No caret key may change the text.
    QCOMPARE(shown.pane->toPlainText(), text);
}

void tst_TextPane::mouseSelects()
{
    ShownPane shown;
    shown.pane->setPlainText("_L 0x2012F3A8 0x000003E7\r\nsecond line");
    QWidget *viewport = shown.pane->viewport();
    // The first line holds 24 characters and CR LF, so position 29 is after "sec" on the second
    // line. Position 6 lies inside "0x2012F3A8". onL is a point just left of the caret line
    // between '_' and 'L', and it must still resolve to position 1.
    const QPoint onL = shown.pane->caretRect(1).center() - QPoint(3, 0);
    const QPoint inWord = shown.pane->caretRect(6).center();
    const QPoint secondLine = shown.pane->caretRect(29).center();

    // A plain click places the caret without a selection; Shift+click then stretches a selection
    // from 6 to 29.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, inWord);
    QCOMPARE(shown.pane->caret(), 6);
    QVERIFY(!shown.pane->hasSelection());

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, secondLine);
    QCOMPARE(shown.pane->anchor(), 6);
    QCOMPARE(shown.pane->caret(), 29);

    // Dragging from onL to inWord selects from 1 to 6.
    QTest::mousePress(viewport, Qt::LeftButton, {}, onL);
    QTest::mouseMove(viewport, inWord);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, inWord);
    QCOMPARE(shown.pane->anchor(), 1);
    QCOMPARE(shown.pane->caret(), 6);

    // A double click selects the whole word, bounded by the blanks at 2 and 13.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, inWord);
    QCOMPARE(shown.pane->anchor(), 3);
    QCOMPARE(shown.pane->caret(), 13); // the word 0x2012F3A8
}

void tst_TextPane::undoAndRedoAcrossTypingPasteAndDelete()
{
    ShownPane shown;
    // The three typed letters must undo as one step, and the paste and the Backspace as one step
    // each, which gives three undo steps back to empty.
    QTest::keyClicks(shown.pane, "abc");
    QApplication::clipboard()->setText("PASTE");
    QTest::keyClick(shown.pane, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(shown.pane, Qt::Key_Backspace);
    QCOMPARE(shown.pane->toPlainText(), "abcPAST");

    const QStringList steps = {"abcPASTE", "abc", ""};
    for (const QString &expected : steps) {
        QTest::keyClick(shown.pane, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown.pane->toPlainText(), expected);
    }
    // Redo replays the same three steps in their first order.
    for (const QString &expected : {QString("abc"), QString("abcPASTE"), QString("abcPAST")}) {
        QTest::keyClick(shown.pane, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(shown.pane->toPlainText(), expected);
    }
}

void tst_TextPane::wrapsAtWordsByTheFontsAdvances_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("words") << "_C0 Infinite Health and more words than fit on one row of the pane";
    QTest::newRow("one long word") << QString(120, 'x');
    QTest::newRow("code page letters") << QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC ").repeated(12);
}

void tst_TextPane::wrapsAtWordsByTheFontsAdvances()
{
    QFETCH(QString, text);

    ShownPane shown;
    shown.pane->setPlainText(text);
    // Kerning is turned off: each row is measured by the plain advances of its characters.
    QFont plain = shown.pane->font();
    plain.setKerning(false);
    const QFontMetricsF metrics(plain);
    // The text is allowed a width 4 pixels less than the viewport's.
    const qreal width = shown.pane->viewport()->width() - 4;

    // Walk the text by rows on screen: each row fits the width, and the next row's first
    // character would not have fitted; a row ends after a blank unless one word fills it.
    qsizetype rowStart = 0;
    // y starts at the middle of the first row on screen.
    int y = shown.pane->caretRect(0).center().y();
    while (rowStart < text.size()) {
        // The position at the right edge of row y is where that row ends; utf16Offset turns it
        // into an index in text.
        qsizetype rowEnd = shown.pane->document().utf16Offset(
            shown.pane->positionAt(QPoint(shown.pane->viewport()->width() - 1, y)));
        // The caret stops before the blank that a wrapped row broke at; the row holds it.
        if (rowEnd < text.size() && text.at(rowEnd) == u' ')
            ++rowEnd;
        const QString row = text.mid(rowStart, rowEnd - rowStart);
        // The 0.5 pixel allowance absorbs rounding in the advances.
        QVERIFY2(metrics.horizontalAdvance(row) <= width + 0.5, qPrintable(row));
        if (rowEnd < text.size()) {
            const QString nextWord = text.mid(rowEnd).section(u' ', 0, 0);
            // A row either broke at a blank or was full: adding the next character would have made
            // it too wide.
            QVERIFY2(metrics.horizontalAdvance(row + nextWord.left(1)) > width - 0.5 || row.endsWith(u' '),
                     qPrintable(row));
            // A row that holds a blank ends with one; only a row made of one long word may break
            // inside that word.
            QVERIFY(row.endsWith(u' ') || !row.contains(u' '));
        }
        rowStart = rowEnd;
        // Moving down one caret height per row; only rows that are visible on screen are checked.
        y += shown.pane->caretRect(0).height();
        if (y > shown.pane->viewport()->height())
            break;
    }
}

void tst_TextPane::typingInAVeryLongLineKeepsItsRows()
{
    ShownPane shown;
    // 14 characters repeated 20,000 times give one line of 280,000 characters.
    const QString line = QString("_L 0x2012F3A8 ").repeated(20000);
    shown.pane->setPlainText(line);
    QTest::keyClick(shown.pane, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(shown.pane, "ab");
    // Typing at the very end keeps all of the long line and adds "ab" after it.
    QCOMPARE(shown.pane->toPlainText(), line + "ab");
    // The caret's row is the last on screen, at the end of the text.
    QVERIFY(shown.pane->caretRect(shown.pane->caret()).bottom() <= shown.pane->viewport()->height());
    // After typing, the caret's row must lie inside the viewport, so the pane has scrolled to the
    // end.
    QVERIFY(shown.pane->caretRect(shown.pane->caret()).top() >= 0);
}

QTEST_MAIN(tst_TextPane)
#include "tst_textpane.moc"
