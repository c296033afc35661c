// A pane's editing, with no widget: keys, the clipboard, undo, input methods, the mouse and drops
// as the control takes them from whatever shows it.

#include "support/lonecontrol.h"
#include "support/markedpane.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

// Drives a pane's PaneControl through a LoneControl, with no widget, and checks its text, caret
// and selection against marked strings, where | is the caret and [ the anchor. Most slots are
// data-driven: the _data method lists rows, and the test sets the control up from the row's marked
// string, sends keys, input method events, mouse events or a drag and drop, then compares heldBy's
// reading of the control, as a marked string, with the expected one. The application clipboard is
// shared state that rows set before pressing Ctrl+V, and cleanup fails any row that made a widget.
// Round trips and the clipboard must keep every character, while Enter, paste and drops turn each
// line break into CR LF.
class tst_PaneControl : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void editingElsewhereKeepsTheRest_data();
    void editingElsewhereKeepsTheRest();
    void enterGivesCrLf();
    void pasteGivesCrLf();
    void readOnlyRefusesEditing();
    void readOnlySelectsAndCopies();
    void textBoxKeys_data();
    void textBoxKeys();
    void clipboardCarriesEveryCharacter_data();
    void clipboardCarriesEveryCharacter();
    void caretKeys_data();
    void caretKeys();
    void pageKeysMoveByTheViewsRows_data();
    void pageKeysMoveByTheViewsRows();
    void undoAndRedoAcrossTypingPasteAndDelete();
    void signalsSayWhatChanged_data();
    void signalsSayWhatChanged();
    void inputMethodCommits_data();
    void inputMethodCommits();
    void inputMethodQueries_data();
    void inputMethodQueries();
    void inputMethodCurrentSelection_data();
    void inputMethodCurrentSelection();
    void readOnlyTakesNoInputMethod();
    void mouseSelects_data();
    void mouseSelects();
    void dropsWhereTheViewSays_data();
    void dropsWhereTheViewSays();
};

namespace {

// Every UTF-16 unit from U+0000 to U+00FF, then the 27 listed characters, so one string covers
// NUL, the control characters and characters above U+00FF whose UTF-8 takes more than two bytes.
QString EveryCodePageCharacter()
{
    QString text;
    // A char16_t can hold 0x100, so the loop stops after 0xFF rather than wrapping round to 0.
    for (char16_t c = 0; c <= 0xFF; ++c)
        text += QChar(c);
    for (char16_t c : {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                       0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178})
        text += QChar(c);
    return text;
}

// A key with no modifier unless one is given, so data rows read as key(Qt::Key_Home) or
// key(Qt::Key_Left, Qt::ShiftModifier).
QKeyCombination key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QKeyCombination(modifiers, key);
}

QKeyCombination ctrl(Qt::Key key)
{
    return QKeyCombination(Qt::ControlModifier, key);
}

} // namespace

// No test here may need a widget: the control is all there is.
void tst_PaneControl::cleanup()
{
    // Runs after every row of every test, so a widget made anywhere fails the row that made it.
    QVERIFY(QApplication::allWidgets().isEmpty());
}

void tst_PaneControl::roundTrip_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("CR LF lines") << "_S ULUS-10041\r\n_G Game\r\n";
    // Holds LF then CR between c and d, two breaks that must not be read back as one.
    QTest::newRow("lone LF and lone CR") << "a\nb\rc\n\rd";
    // Built with QChar(0), since a C string literal would end at the NUL.
    QTest::newRow("NUL") << QStringLiteral("before") + QChar(0) + "after" + QChar(0);
    QTest::newRow("control characters") << "\x01\x02\x08\x0b\x0c\x1a\x1b\x1f\x7f";
    QTest::newRow("blanks and tabs") << "  \t lead and trail \t  ";
    // Characters that text layout may take as a blank or a line break; the control must keep them
    // as they are.
    QTest::newRow("no-break space and line separator") << QString(QChar(0xA0)) + "x" + QChar(0x2028) + "y";
    QTest::newRow("every code page character") << EveryCodePageCharacter();
    // Qt's own UTF-8 reading drops a byte order mark at the start; the control keeps it.
    QTest::newRow("byte order mark first") << QString(QChar(0xFEFF)) + "x" + QChar(0xFEFF);
}

void tst_PaneControl::roundTrip()
{
    QFETCH(QString, text);

    LoneControl lone;
    lone.control.setUtf8Text(text.toUtf8());
    QCOMPARE(lone.control.toPlainText(), text);

    // Read-only stops the user, not setUtf8Text. The text is doubled so that it differs from the
    // one already held, except in the empty row.
    lone.control.setReadOnly(true);
    lone.control.setUtf8Text((text + text).toUtf8());
    QCOMPARE(lone.control.toPlainText(), text + text);
}

void tst_PaneControl::editingElsewhereKeepsTheRest_data()
{
    roundTrip_data();
}

void tst_PaneControl::editingElsewhereKeepsTheRest()
{
    QFETCH(QString, text);

    LoneControl lone;
    // The row's text follows a CR LF, so an edit on the first line must leave every later
    // character, lone breaks, NUL and byte order mark included, unchanged.
    lone.control.setUtf8Text(("first line\r\n" + text).toUtf8());
    lone.press(ctrl(Qt::Key_Home));
    // Ctrl+Home puts the caret before the f, Delete removes it and typing F puts it back in
    // capitals.
    lone.press(key(Qt::Key_Delete));
    lone.type("F");
    QCOMPARE(lone.control.toPlainText(), "First line\r\n" + text);
}

void tst_PaneControl::enterGivesCrLf()
{
    LoneControl lone;
    lone.type("_C0 Max Money");
    lone.press(key(Qt::Key_Return));
    lone.type("_L 0x1");
    // Keypad Enter comes with the keypad modifier and must give the same CR LF as Return.
    lone.press(key(Qt::Key_Enter, Qt::KeypadModifier));
    QCOMPARE(lone.control.toPlainText(), "_C0 Max Money\r\n_L 0x1\r\n");
}

void tst_PaneControl::pasteGivesCrLf()
{
    LoneControl lone;
    // LF, CR and CR LF each become one CR LF; the last line has no break and gets none.
    QApplication::clipboard()->setText("one\ntwo\rthree\r\nfour");
    lone.press(ctrl(Qt::Key_V));
    QCOMPARE(lone.control.toPlainText(), "one\r\ntwo\r\nthree\r\nfour");
}

void tst_PaneControl::readOnlyRefusesEditing()
{
    LoneControl lone;
    lone.control.setReadOnly(true);
    lone.control.setUtf8Text("final\r\n");
    QApplication::clipboard()->setText("pasted");

    lone.type("typed");
    // Ctrl+A leaves the whole text selected, so Ctrl+X, and deleteSelection called directly below,
    // would each have all of it to remove if read-only did not stop them.
    for (const QKeyCombination combination : {key(Qt::Key_Return), key(Qt::Key_Delete), key(Qt::Key_Backspace),
                                              ctrl(Qt::Key_V), ctrl(Qt::Key_A), ctrl(Qt::Key_X), ctrl(Qt::Key_Z)})
        lone.press(combination);
    // Undo and deleteSelection are called as a view would call them, not through keys, so
    // read-only must hold there too.
    lone.control.undo();
    lone.control.deleteSelection();
    QCOMPARE(lone.control.toPlainText(), "final\r\n");
}

void tst_PaneControl::readOnlySelectsAndCopies()
{
    LoneControl lone;
    lone.control.setReadOnly(true);
    // Read-only still lets Select All and Copy work, and the copy keeps the CR LF.
    lone.control.setUtf8Text("_L 0x2012F3A8 0x000003E7\r\n");
    lone.press(ctrl(Qt::Key_A));
    lone.press(ctrl(Qt::Key_C));
    QCOMPARE(QApplication::clipboard()->text(), "_L 0x2012F3A8 0x000003E7\r\n");
}

void tst_PaneControl::textBoxKeys_data()
{
    QTest::addColumn<QString>("before"); // | marks the caret
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("after");

    QTest::newRow("Backspace") << "ab|c" << key(Qt::Key_Backspace) << "ac";
    // CR LF is one line break: a single Backspace removes both units.
    QTest::newRow("Backspace over CR LF") << "a\r\n|b" << key(Qt::Key_Backspace) << "ab";
    QTest::newRow("Delete") << "a|bc" << key(Qt::Key_Delete) << "ac";
    // Removes from the caret back to the start of its word, 0x20, and keeps the blank before it.
    QTest::newRow("Ctrl+Backspace by word") << "_L 0x20|12" << ctrl(Qt::Key_Backspace) << "_L 12";
    // Removes the word after the caret together with the blank that follows it.
    QTest::newRow("Ctrl+Delete by word") << "_L |0x2012 X" << ctrl(Qt::Key_Delete) << "_L X";
    QTest::newRow("Enter") << "a|b" << key(Qt::Key_Return) << "a\r\nb";
    // With nothing to undo, Ctrl+Z leaves the text as it was.
    QTest::newRow("Ctrl+Z undoes") << "a|b" << ctrl(Qt::Key_Z) << "ab";
}

void tst_PaneControl::textBoxKeys()
{
    QFETCH(QString, before);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, after);

    LoneControl lone;
    setUp(lone.control, marked(before));
    // The marked string without its marks, which undo must bring back.
    const QString text = marked(before).text;
    // The key must be taken: press has to return true.
    QVERIFY(lone.press(key));
    QCOMPARE(lone.control.toPlainText(), after);
    // The Ctrl+Z row is itself an undo, so it gets no undo and redo round of its own.
    if (key.key() != Qt::Key_Z) {
        // Undo brings the text back, and redo makes the change again.
        lone.press(ctrl(Qt::Key_Z));
        QCOMPARE(lone.control.toPlainText(), text);
        lone.press(ctrl(Qt::Key_Y));
        QCOMPARE(lone.control.toPlainText(), after);
    }
}

void tst_PaneControl::clipboardCarriesEveryCharacter_data()
{
    QTest::addColumn<QString>("text");
    // Given a length, so the NUL does not end the string.
    QTest::newRow("NUL in the middle") << QString::fromUtf16(u"A\0B rest", 9);
    QTest::newRow("lone CR and LF kept on copy") << "a\rb\nc\r\n";
    QTest::newRow("every code-page character") << EveryCodePageCharacter();
    QTest::newRow("byte order mark first") << QString(QChar(0xFEFF)) + "x";
}

void tst_PaneControl::clipboardCarriesEveryCharacter()
{
    QFETCH(QString, text);

    LoneControl lone;
    lone.control.setUtf8Text(text.toUtf8());
    lone.press(ctrl(Qt::Key_A));
    lone.press(ctrl(Qt::Key_C));
    // Copy keeps lone CR and LF as they are; only paste changes line breaks.
    QCOMPARE(QApplication::clipboard()->text(), text);

    // Cut empties the text; paste brings everything back, with its line breaks made CR LF.
    lone.press(ctrl(Qt::Key_X));
    QCOMPARE(lone.control.toPlainText(), QString());
    lone.press(ctrl(Qt::Key_V));
    QString pasted = text;
    // CR LF goes to LF first so it is not doubled, then lone CR to LF, then every LF to CR LF:
    // "a\rb\nc\r\n" becomes "a\nb\nc\n", then "a\r\nb\r\nc\r\n".
    pasted.replace("\r\n", "\n").replace(u'\r', u'\n').replace("\n", "\r\n");
    QCOMPARE(lone.control.toPlainText(), pasted);
}

void tst_PaneControl::caretKeys_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("after");

    const QString text = "ab cd|\r\nef gh";
    QTest::newRow("Right steps over CR LF") << text << key(Qt::Key_Right) << "ab cd\r\n|ef gh";
    // The caret steps one left and the anchor stays where the caret was.
    QTest::newRow("Shift+Left selects") << text << key(Qt::Key_Left, Qt::ShiftModifier) << "ab c|d[\r\nef gh";
    QTest::newRow("Ctrl+Left to the word start") << text << ctrl(Qt::Key_Left) << "ab |cd\r\nef gh";
    // From the end of cd, Ctrl+Right crosses the line break to the start of ef.
    QTest::newRow("Ctrl+Right to the next word") << text << ctrl(Qt::Key_Right) << "ab cd\r\n|ef gh";
    QTest::newRow("Home") << text << key(Qt::Key_Home) << "|ab cd\r\nef gh";
    QTest::newRow("Shift+End") << text << key(Qt::Key_End, Qt::ShiftModifier) << "ab cd|\r\nef gh";
    // The caret is in column 5, and the second line ef gh is five characters, so Down lands at its
    // end.
    QTest::newRow("Down keeps the column") << text << key(Qt::Key_Down) << "ab cd\r\nef gh|";
    // Up on the first row leaves the caret where it is, while Shift+Up in the next row goes to the
    // start.
    QTest::newRow("Up on the first row stays") << text << key(Qt::Key_Up) << "ab cd|\r\nef gh";
    QTest::newRow("Shift+Up on the first row selects to the start")
        << text << key(Qt::Key_Up, Qt::ShiftModifier) << "|ab cd[\r\nef gh";
    QTest::newRow("Ctrl+End") << text << ctrl(Qt::Key_End) << "ab cd\r\nef gh|";
    QTest::newRow("Ctrl+Shift+Home") << text << key(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier)
                                     << "|ab cd[\r\nef gh";
    // The text is shorter than a page, so Page Down goes to the end.
    QTest::newRow("Page Down to the end") << text << key(Qt::Key_PageDown) << "ab cd\r\nef gh|";
    QTest::newRow("Ctrl+A") << text << ctrl(Qt::Key_A) << "[ab cd\r\nef gh|";
    // Left with a selection moves to its start and takes no further step; Right in the next row
    // goes to its end.
    QTest::newRow("a selection's Left goes to its start") << "a[bc|d" << key(Qt::Key_Left) << "a|bcd";
    QTest::newRow("a selection's Right goes to its end") << "a|bc[d" << key(Qt::Key_Right) << "abc|d";
}

void tst_PaneControl::caretKeys()
{
    QFETCH(QString, before);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, after);

    LoneControl lone;
    setUp(lone.control, marked(before));
    QVERIFY(lone.press(key));
    // Comparing marked strings checks the caret and the anchor together.
    QCOMPARE(heldBy(lone.control).toString(), marked(after).toString());
}

void tst_PaneControl::pageKeysMoveByTheViewsRows_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("fromLine");
    QTest::addColumn<int>("toLine");

    // A page is one row fewer than the view shows, so that a row of the last page stays in sight.
    const int page = int(LoneControl::Rows) - 1;
    QTest::newRow("Page Down") << key(Qt::Key_PageDown) << 0 << page;
    QTest::newRow("Page Down twice") << key(Qt::Key_PageDown) << page << 2 * page;
    QTest::newRow("Page Up") << key(Qt::Key_PageUp) << 2 * page + 1 << page + 1;
    QTest::newRow("Page Up near the start, to the first line") << key(Qt::Key_PageUp) << 3 << 0;
    // The text ends with a line break: its last line is empty.
    QTest::newRow("Page Down near the end, to the last line") << key(Qt::Key_PageDown) << 95 << 100;
}

void tst_PaneControl::pageKeysMoveByTheViewsRows()
{
    QFETCH(QKeyCombination, key);
    QFETCH(int, fromLine);
    QFETCH(int, toLine);

    LoneControl lone;
    QString text;
    for (int line = 0; line < 100; ++line)
        text += QStringLiteral("_L 0x%1\r\n").arg(line, 4, 10, QLatin1Char('0'));
    lone.control.setUtf8Text(text.toUtf8());
    const PaneText &lines = lone.control.text();
    const qsizetype column = 3;
    lone.control.select(lines.lineStart(fromLine) + column, lines.lineStart(fromLine) + column);
    lone.press(key);
    // On the empty last line column 3 does not exist: lineStart(100) + 3 is 1103, past the text's
    // 1100 units, so the caret is expected at 1100.
    const qsizetype expected = std::min(lines.lineStart(toLine) + column, lines.size());
    QCOMPARE(lone.control.caret(), expected);
}

void tst_PaneControl::undoAndRedoAcrossTypingPasteAndDelete()
{
    LoneControl lone;
    // Typing abc must undo as one step: the third Ctrl+Z below goes from abc straight to an empty
    // text.
    lone.type("abc");
    QApplication::clipboard()->setText("PASTE");
    lone.press(ctrl(Qt::Key_V));
    lone.press(key(Qt::Key_Backspace));
    QCOMPARE(lone.control.toPlainText(), "abcPAST");

    // Undo takes back Backspace, then the paste, then the typing; redo below gives them again in
    // the same order they were made.
    for (const QString &expected : {QString("abcPASTE"), QString("abc"), QString()}) {
        lone.press(ctrl(Qt::Key_Z));
        QCOMPARE(lone.control.toPlainText(), expected);
    }
    for (const QString &expected : {QString("abc"), QString("abcPASTE"), QString("abcPAST")}) {
        lone.press(ctrl(Qt::Key_Y));
        QCOMPARE(lone.control.toPlainText(), expected);
    }
}

void tst_PaneControl::signalsSayWhatChanged_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("textChanges");
    QTest::addColumn<int>("caretMoves");
    QTest::addColumn<int>("selectionChanges");

    QTest::newRow("typing") << "a|b" << key(Qt::Key_X) << 1 << 1 << 0;
    QTest::newRow("a move") << "a|b" << key(Qt::Key_Right) << 0 << 1 << 0;
    // The caret is already at the end, so Right moves nothing and emits nothing.
    QTest::newRow("a move that cannot go on") << "ab|" << key(Qt::Key_Right) << 0 << 0 << 0;
    QTest::newRow("selecting") << "a|b" << key(Qt::Key_Right, Qt::ShiftModifier) << 0 << 1 << 1;
    // Typing over a selection changes the text, moves the caret and ends the selection, one signal
    // each.
    QTest::newRow("a selection typed over") << "[ab|" << key(Qt::Key_X) << 1 << 1 << 1;
    QTest::newRow("Delete at the end") << "ab|" << key(Qt::Key_Delete) << 0 << 0 << 0;
    // Select All of a text already all selected changes nothing, so nothing is emitted.
    QTest::newRow("Select All of a selected text") << "[ab|" << ctrl(Qt::Key_A) << 0 << 0 << 0;
}

void tst_PaneControl::signalsSayWhatChanged()
{
    QFETCH(QString, before);
    QFETCH(QKeyCombination, key);
    QFETCH(int, textChanges);
    QFETCH(int, caretMoves);
    QFETCH(int, selectionChanges);

    LoneControl lone;
    setUp(lone.control, marked(before));
    // Spies are made after setUp, so only the key's own signals are counted.
    QSignalSpy text(&lone.control, &PaneControl::textChanged);
    QSignalSpy caret(&lone.control, &PaneControl::cursorPositionChanged);
    QSignalSpy selection(&lone.control, &PaneControl::selectionChanged);
    // Only a bare X carries the text x; every other key is sent with no text, so it cannot type.
    const bool typing = key.key() == Qt::Key_X && key.keyboardModifiers() == Qt::NoModifier;
    lone.press(key, typing ? QStringLiteral("x") : QString());
    QCOMPARE(text.size(), textChanges);
    QCOMPARE(caret.size(), caretMoves);
    QCOMPARE(selection.size(), selectionChanges);
}

void tst_PaneControl::inputMethodCommits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("preedit"); // composed first, when not empty
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("replaceFrom"); // from the caret, in UTF-16 units
    QTest::addColumn<int>("replaceLength");
    QTest::addColumn<QString>("after");

    const QString e = QString::fromUtf8("\xC3\xA9");
    const QString euro = QString::fromUtf8("\xE2\x82\xAC");
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("at the caret") << "ab|cd" << "" << e << 0 << 0 << "ab" + e + "|cd";
    QTest::newRow("over a selection") << "a[bc|d" << "" << "X" << 0 << 0 << "aX|d";
    QTest::newRow("over a selection made backwards") << "a|bc[d" << "" << "X" << 0 << 0 << "aX|d";
    QTest::newRow("ending a preedit") << "ab|" << "ni" << QString::fromUtf8("\xE4\xBD\xA0") << 0 << 0
                                      << "ab" + QString::fromUtf8("\xE4\xBD\xA0") + "|";
    QTest::newRow("over characters before the caret") << "abc|" << "" << "X" << -2 << 2 << "aX|";
    QTest::newRow("over characters after the caret") << "a|bcd" << "" << "X" << 1 << 2 << "abX|";
    // Back 3 units from the caret reaches over smiley and euro, which the row counts as three
    // UTF-16 units, and replaces them, leaving e before the new e.
    QTest::newRow("counting in UTF-16 units") << e + smiley + euro + "|x" << "" << "e" << -3 << 3 << e + "e|x";
    QTest::newRow("nothing, over a character") << "abc|" << "" << "" << -1 << 1 << "ab|";
    // A range of length 0 just before the caret replaces nothing: X goes in before c, and the
    // caret follows X.
    QTest::newRow("just before the caret, replacing nothing") << "abc|" << "" << "X" << -1 << 0 << "abX|c";
    // Input methods may name text beyond the control's: only the part inside it is replaced.
    QTest::newRow("a range wholly before the text") << "a|b" << "" << "X" << -3 << 1 << "X|ab";
    // From 2 - 4 = -2 with length 3 the range is -2 to 1; only a, inside the text, is replaced.
    QTest::newRow("a range from before the text into it") << "ab|c" << "" << "X" << -4 << 3 << "X|bc";
    QTest::newRow("a range from the text past its end") << "a|bc" << "" << "X" << 1 << 5 << "abX|";
    QTest::newRow("a range wholly past the text") << "a|b" << "" << "X" << 3 << 1 << "abX|";
    QTest::newRow("a range around the whole text") << "a|b" << "" << "X" << -5 << 10 << "X|";
    // A negative length replaces nothing: X goes in one unit before the caret.
    QTest::newRow("a negative length") << "ab|c" << "" << "X" << -1 << -1 << "aX|bc";
    QTest::newRow("an empty text") << "|" << "" << "X" << -1 << 2 << "X|";
    // The caret is at 4, after CR LF; back 3 reaches 1, so b and the whole line break are
    // replaced.
    QTest::newRow("over a line break") << "ab\r\n|cd" << "" << "X" << -3 << 3 << "aX|cd";
    QTest::newRow("over a line break at the start, from before it") << "\r\n|a" << "" << "" << -9 << 9 << "|a";
    // From the caret at 1 the range runs past the end, and the CR LF inside it is removed.
    QTest::newRow("over a line break at the end, past it") << "a|\r\n" << "" << "" << 0 << 9 << "a|";
    // A selection is replaced as typing replaces it, whatever range comes with it.
    QTest::newRow("a selection, with a range before the text") << "a[b|" << "" << "X" << -3 << 1 << "aX|";
    QTest::newRow("a selection, with a range past the text") << "[a|b" << "" << "X" << 1 << 9 << "X|b";
}

void tst_PaneControl::inputMethodCommits()
{
    QFETCH(QString, before);
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    QFETCH(int, replaceFrom);
    QFETCH(int, replaceLength);
    QFETCH(QString, after);

    LoneControl lone;
    setUp(lone.control, marked(before));
    if (!preedit.isEmpty()) {
        // A preedit with no attributes, so the control holds it as text being composed until the
        // commit.
        QInputMethodEvent composing(preedit, {});
        QVERIFY(lone.control.inputMethod(&composing));
        QCOMPARE(lone.control.preedit(), preedit);
    }
    QInputMethodEvent committing;
    // The commit replaces replaceLength units starting replaceFrom units from the caret, as the
    // rows above trace.
    committing.setCommitString(commit, replaceFrom, replaceLength);
    QVERIFY(lone.control.inputMethod(&committing));
    QCOMPARE(heldBy(lone.control).toString(), marked(after).toString());
    // Nothing is left being composed.
    QCOMPARE(lone.control.preedit(), QString());
}

void tst_PaneControl::inputMethodQueries_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("surrounding");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("anchor");

    const QString e = QString::fromUtf8("\xC3\xA9");
    const QString euro = QString::fromUtf8("\xE2\x82\xAC");
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString nul(QChar(0));
    QTest::newRow("the caret's line") << "first\r\nse|cond\r\nthird" << "second" << 2 << 2;
    // The expected 5 counts euro and e as one unit each, smiley as two and x as one; the line
    // before is not part of the surrounding text.
    QTest::newRow("UTF-16 units") << "ab\r\n" + euro + e + smiley + "x|yz\r\nlast" << euro + e + smiley + "xyz" << 5 << 5;
    QTest::newRow("a selection in the line") << euro + "[" + e + smiley + "x|yz" << euro + e + smiley + "xyz" << 5 << 1;
    QTest::newRow("a selection made backwards") << euro + "|" + e + smiley + "x[yz" << euro + e + smiley + "xyz" << 1 << 5;
    // Lone CR and lone LF end lines too, so the caret's line is just bc.
    QTest::newRow("a lone CR and a lone LF end lines") << "a\rb|c\nd" << "bc" << 1 << 1;
    QTest::newRow("a NUL") << "a" + nul + "b|" << "a" + nul + "b" << 3 << 3;
    QTest::newRow("an empty line") << "ab\r\n|\r\ncd" << "" << 0 << 0;
    // The anchor is held within the surrounding text, which is all an input method knows of.
    QTest::newRow("the anchor on the line before") << "ab[c\r\nde|f" << "def" << 2 << 0;
    // The anchor is on the line after, so it is held to 3, the end of the caret's line abc.
    QTest::newRow("the anchor on the line after") << "a|bc\r\nd[ef" << "abc" << 1 << 3;
}

void tst_PaneControl::inputMethodQueries()
{
    QFETCH(QString, before);
    QFETCH(QString, surrounding);
    QFETCH(int, cursor);
    QFETCH(int, anchor);

    LoneControl lone;
    setUp(lone.control, marked(before));
    // An editable control takes input methods; the read-only test below expects false.
    QCOMPARE(lone.control.inputMethodQuery(Qt::ImEnabled).toBool(), true);
    QCOMPARE(lone.control.inputMethodQuery(Qt::ImSurroundingText).toString(), surrounding);
    QCOMPARE(lone.control.inputMethodQuery(Qt::ImCursorPosition).toInt(), cursor);
    QCOMPARE(lone.control.inputMethodQuery(Qt::ImAnchorPosition).toInt(), anchor);
    // What needs a view is the view's to answer.
    QVERIFY(!lone.control.inputMethodQuery(Qt::ImCursorRectangle).isValid());
}

void tst_PaneControl::inputMethodCurrentSelection_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("selection");

    const QString euro = QString::fromUtf8("\xE2\x82\xAC");
    // 4095 letters, so the 4 KB cut falls inside the euro that follows them.
    const QString letters(4095, 'a');
    QTest::newRow("none") << "ab|c" << "";
    QTest::newRow("across lines") << "a[b\r\n" + euro + "|c" << "b\r\n" + euro;
    QTest::newRow("made backwards") << "a|b" + euro + "[c" << "b" + euro;
    // Only the first 4 KB of a long selection is told, and a character is not split by the cut.
    QTest::newRow("cut inside a character") << "[" + letters + euro + letters + "|" << letters + euro;
}

void tst_PaneControl::inputMethodCurrentSelection()
{
    QFETCH(QString, before);
    QFETCH(QString, selection);

    LoneControl lone;
    setUp(lone.control, marked(before));
    QCOMPARE(lone.control.inputMethodQuery(Qt::ImCurrentSelection).toString(), selection);
}

void tst_PaneControl::readOnlyTakesNoInputMethod()
{
    LoneControl lone;
    lone.control.setReadOnly(true);
    setUp(lone.control, marked("ab|c"));
    // Read-only refuses input methods, both when asked and when sent an event.
    QCOMPARE(lone.control.inputMethodQuery(Qt::ImEnabled), QVariant(false));
    QInputMethodEvent committing;
    committing.setCommitString("X", -1, 1);
    // inputMethod returns false for the commit, and the marked string shows neither text nor caret
    // moved.
    QVERIFY(!lone.control.inputMethod(&committing));
    QCOMPARE(heldBy(lone.control).toString(), marked("ab|c").toString());
}

namespace {

// Mouse events at the caret's place before UTF-16 offsets of the text, or a double click.
enum class Gesture { Click, ShiftClick, Drag, DoubleClick, PressInSelectionAndRelease };

} // namespace

void tst_PaneControl::mouseSelects_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<int>("from"); // UTF-16 offsets in the text
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("after");

    const QString text = "_L 0x2012F3A8 0x000003E7\r\nsecond line";
    // A click at offset 6 puts the caret before that unit.
    QTest::newRow("a click puts the caret") << "|" + text << Gesture::Click << 6 << 6
                                            << "_L 0x2|012F3A8 0x000003E7\r\nsecond line";
    // Offset 29 is past the 24 units of the first line, its CR LF and sec: the caret goes there
    // and the anchor stays at the old caret, 6.
    QTest::newRow("a Shift click selects from the caret")
        << "_L 0x2|012F3A8 0x000003E7\r\nsecond line" << Gesture::ShiftClick << 29 << 29
        << "_L 0x2[012F3A8 0x000003E7\r\nsec|ond line";
    QTest::newRow("a drag selects") << "|" + text << Gesture::Drag << 1 << 6
                                    << "_[L 0x2|012F3A8 0x000003E7\r\nsecond line";
    // Dragging back from 29 to 20 leaves the anchor where the press was and the caret where the
    // mouse ended.
    QTest::newRow("a drag back over a line break") << "|" + text << Gesture::Drag << 29 << 20
                                                   << "_L 0x2012F3A8 0x0000|03E7\r\nsec[ond line";
    // A double click at 6 selects the whole word around it, 0x2012F3A8, from 3 to 13.
    QTest::newRow("a double click selects the word") << "|" + text << Gesture::DoubleClick << 6 << 6
                                                     << "_L [0x2012F3A8| 0x000003E7\r\nsecond line";
    // Pressing inside a selection and releasing without moving drops the selection and puts the
    // caret at the press.
    QTest::newRow("a press in a selection, released unmoved, puts the caret")
        << "_L [0x2012F3A8| 0x000003E7\r\nsecond line" << Gesture::PressInSelectionAndRelease << 6 << 6
        << "_L 0x2|012F3A8 0x000003E7\r\nsecond line";
}

void tst_PaneControl::mouseSelects()
{
    QFETCH(QString, before);
    QFETCH(Gesture, gesture);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, after);

    LoneControl lone;
    setUp(lone.control, marked(before));
    // Offsets go to a document position first, then to the point where LoneControl shows that
    // position.
    const auto pointOf = [&lone](int offset) { return QPointF(lone.pointAt(lone.control.document().positionOfUtf16(offset))); };
    const auto mouse = [](QEvent::Type type, QPointF at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {}) {
        // A move carries no button of its own; press and release carry the left button, and
        // buttons says what is still held.
        return QMouseEvent(type, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, modifiers);
    };
    const Qt::KeyboardModifiers modifiers = gesture == Gesture::ShiftClick ? Qt::ShiftModifier : Qt::NoModifier;
    if (gesture == Gesture::DoubleClick) {
        QMouseEvent doubleClick = mouse(QEvent::MouseButtonDblClick, pointOf(from), Qt::LeftButton);
        QVERIFY(lone.control.mouseDoubleClick(&doubleClick));
    } else {
        QMouseEvent press = mouse(QEvent::MouseButtonPress, pointOf(from), Qt::LeftButton, modifiers);
        QVERIFY(lone.control.mousePress(&press));
        if (gesture == Gesture::Drag) {
            QMouseEvent move = mouse(QEvent::MouseMove, pointOf(to), Qt::LeftButton);
            QVERIFY(lone.control.mouseMove(&move));
        }
        // The release has no buttons held; for rows that do not drag, from and to are the same
        // place.
        QMouseEvent release = mouse(QEvent::MouseButtonRelease, pointOf(to), Qt::NoButton, modifiers);
        QVERIFY(lone.control.mouseRelease(&release));
    }
    QCOMPARE(heldBy(lone.control).toString(), marked(after).toString());
}

void tst_PaneControl::dropsWhereTheViewSays_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("at"); // a UTF-16 offset in the text
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("after");

    // The dropped text goes in at 3, not at the old caret, and the caret ends after it.
    QTest::newRow("in a line") << "_L 0x1|\r\n_L 0x2" << 3 << "AB" << false << "_L AB|0x1\r\n_L 0x2";
    QTest::newRow("its line breaks made CR LF") << "|ab" << 1 << "x\ny\rz" << false << "ax\r\ny\r\nz|b";
    // The drop lands at 3, inside the selected text, and inserts there without replacing the
    // selection.
    QTest::newRow("over no selection") << "[ab|cd" << 3 << "X" << false << "abcX|d";
    QTest::newRow("not into a read-only text") << "ab|" << 1 << "X" << true << "ab|";
}

void tst_PaneControl::dropsWhereTheViewSays()
{
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(QString, dropped);
    QFETCH(bool, readOnly);
    QFETCH(QString, after);

    LoneControl lone;
    setUp(lone.control, marked(before));
    lone.control.setReadOnly(readOnly);
    QMimeData data;
    data.setText(dropped);
    const QPointF point = lone.pointAt(lone.control.document().positionOfUtf16(at));
    // A drag move must be taken only when the text can be edited, and it sets the drop caret to
    // the offset under the point.
    QDragMoveEvent move(point.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCOMPARE(lone.control.dragMove(&move), !readOnly);
    // The drop caret is -1 when there is no place to drop, as in the read-only row.
    QCOMPARE(lone.control.dropCaret(), readOnly ? -1 : lone.control.document().positionOfUtf16(at));
    QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCOMPARE(lone.control.drop(&drop), !readOnly);
    // After the drop, taken or refused, the drop caret is cleared to -1.
    QCOMPARE(lone.control.dropCaret(), -1);
    if (!readOnly)
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
    QCOMPARE(heldBy(lone.control).toString(), marked(after).toString());
}

// QTEST_MAIN makes the application object that the clipboard and the widget check in cleanup need.
QTEST_MAIN(tst_PaneControl)
#include "tst_panecontrol.moc"
