// The pane against Qt's own QPlainTextEdit, key for key: the same text, selection and keys in
// both, then the same text, caret, anchor and clipboard. QPlainTextEdit holds every line break as
// one paragraph break, so the pane's CR LF, lone CR and lone LF each count as one character and
// compare as "\n". Where the pane differs on purpose, its own result is checked instead. After
// the table, random key sequences from fixed seeds are compared key by key.

#include "view/textpane.h"
#include "support/keyscript.h"
#include "support/markedpane.h"
#include "support/markedtext.h"
#include "support/panebesideplaintextedit.h"
#include "support/randomkeys.h"

#include <QApplication>
#include <QClipboard>
#include <QTextBoundaryFinder>
#include <QtTest>

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

class tst_TextPaneKeys : public QObject
{
    Q_OBJECT

private slots:
    void sameAsPlainTextEdit_data();
    void sameAsPlainTextEdit();
    void differsOnPurpose_data();
    void differsOnPurpose();
    void randomKeys_data();
    void randomKeys();
};

namespace {

// What a user sees of a text box after some keys: its text with the caret and the selection in
// it, what the clipboard holds, and whether the box still has the focus.
struct State
{
    MarkedText marked;
    QString clipboard;
    bool focused = true;

    bool operator==(const State &other) const
    {
        return marked.text == other.marked.text && marked.anchor == other.marked.anchor
               && marked.caret == other.marked.caret && clipboard == other.clipboard && focused == other.focused;
    }

    QString toString() const
    {
        QString out = marked.toString();
        if (!clipboard.isEmpty())
            out += QStringLiteral("  clipboard %1").arg(MarkedText{clipboard, -1, -1}.toString());
        if (!focused)
            out += QStringLiteral("  (focus gone)");
        return out;
    }
};

QString lineBreaksAsOne(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

// A UTF-16 offset into text counted with each CR LF as one character.
qsizetype withBreaksAsOne(const QString &text, qsizetype offset)
{
    return offset - text.left(offset).count(QLatin1String("\r\n"));
}

MarkedText breaksAsOne(const MarkedText &raw)
{
    return {lineBreaksAsOne(raw.text), withBreaksAsOne(raw.text, raw.anchor), withBreaksAsOne(raw.text, raw.caret)};
}

void setUp(QPlainTextEdit *plain, const MarkedText &marked)
{
    plain->setPlainText(marked.text);
    QTextCursor cursor(plain->document());
    cursor.setPosition(int(marked.anchor));
    cursor.setPosition(int(marked.caret), QTextCursor::KeepAnchor);
    plain->setTextCursor(cursor);
}

QString clipboardText()
{
    return QApplication::clipboard()->text(QClipboard::Clipboard);
}

State stateOf(TextPane *pane)
{
    return {breaksAsOne(heldBy(pane)), lineBreaksAsOne(clipboardText()), pane->hasFocus()};
}

State stateOf(QPlainTextEdit *plain)
{
    // The raw text keeps what toPlainText() would change: no-break spaces and line separators.
    QString text = plain->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    const QTextCursor cursor = plain->textCursor();
    return {{text, cursor.anchor(), cursor.position()}, lineBreaksAsOne(clipboardText()), plain->hasFocus()};
}

// The same clipboard for each box, and the same X11 selection, which Ctrl+Shift+Insert pastes
// there. Empty is an empty text, never a cleared clipboard: QPlainTextEdit of Qt 6.4 crashes when
// pasting from an X11 clipboard that nobody owns.
void putOnClipboard(const QString &text)
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}

// Gives box the text and selection of start, the clipboard, and the focus by Tab.
bool startFrom(PaneBesidePlainTextEdit &both, TextPane *, const MarkedText &start, const QString &clipboard)
{
    putOnClipboard(clipboard);
    setUp(both.pane, start);
    return both.tabInto(both.pane);
}

bool startFrom(PaneBesidePlainTextEdit &both, QPlainTextEdit *, const MarkedText &start, const QString &clipboard)
{
    putOnClipboard(clipboard);
    setUp(both.plain, breaksAsOne(start));
    return both.tabInto(both.plain);
}

// What box shows after each of keys, from the same start; empty when the focus did not arrive.
template<typename Box>
QList<State> statesAfterEach(PaneBesidePlainTextEdit &both, Box *box, const RandomKeys::Case &drawn, qsizetype keys)
{
    if (!startFrom(both, box, drawn.start, drawn.clipboard))
        return {};
    QList<State> states;
    for (const QString &key : drawn.keys.first(keys)) {
        QString error;
        const auto steps = KeyScript::parse(key, &error);
        if (!steps)
            qFatal("%s", qPrintable(error));
        KeyScript::play(*steps, box);
        states.append(stateOf(box));
    }
    return states;
}

// Where rows begin in box's text, lines counting each break as one character: the places where
// the caret's top moves down.
QList<qsizetype> rowStarts(TextPane *pane)
{
    const QString text = pane->toPlainText();
    QList<qsizetype> starts;
    int lastTop = INT_MIN;
    for (const qsizetype at : RandomKeys::caretPlaces(text)) {
        const int top = pane->caretRect(pane->document().positionOfUtf16(at)).top();
        if (top > lastTop)
            starts.append(withBreaksAsOne(text, at));
        lastTop = top;
    }
    return starts;
}

QList<qsizetype> rowStarts(QPlainTextEdit *plain)
{
    QList<qsizetype> starts;
    int lastTop = INT_MIN;
    for (const qsizetype at : RandomKeys::caretPlaces(plain->document()->toRawText())) {
        QTextCursor cursor(plain->document());
        cursor.setPosition(int(at));
        const int top = plain->cursorRect(cursor).top();
        if (top > lastTop)
            starts.append(at);
        lastTop = top;
    }
    return starts;
}

// Whether a run of edits in the pane went on after a caret move that came back to where the run
// stopped: the pane takes the two apart on purpose, where QPlainTextEdit joins them for undo.
bool runGoesOnAfterMovingBack(const State &start, const QList<State> &states, qsizetype keys)
{
    const auto before = [&](qsizetype key) -> const MarkedText & {
        return key == 0 ? start.marked : states.at(key - 1).marked;
    };
    for (qsizetype edit = 0; edit < keys; ++edit) {
        const MarkedText &edited = states.at(edit).marked;
        if (before(edit).text == edited.text)
            continue;
        bool moved = false;
        for (qsizetype key = edit + 1; key < keys; ++key) {
            const MarkedText &was = before(key);
            const MarkedText &now = states.at(key).marked;
            if (was.text != now.text) {
                if (moved && was.caret == edited.caret && was.anchor == was.caret)
                    return true;
                break;
            }
            moved = moved || was.caret != now.caret || was.anchor != now.anchor;
        }
    }
    return false;
}

// Whether two Backspace or Delete presses took text away with no other change to the text between
// them: the pane joins them into one undo step by where the text stands, where QPlainTextEdit
// joins them only when it stored the two characters one after the other (not when one was typed
// later than the other).
bool deletesTwiceInARow(const State &start, const QList<State> &states, const QStringList &keys, qsizetype count)
{
    bool lastChangeDeleted = false;
    for (qsizetype key = 0; key < count; ++key) {
        const QString &before = key == 0 ? start.marked.text : states.at(key - 1).marked.text;
        if (before == states.at(key).marked.text)
            continue;
        const bool deletes = keys.at(key) == u"Backspace" || keys.at(key) == u"Del";
        if (deletes && lastChangeDeleted)
            return true;
        lastChangeDeleted = deletes;
    }
    return false;
}

// Whether Qt's box left its caret or anchor inside a character, or half of one in its text: the
// pane's caret stands only between characters (graphemes) and never cuts one. Qt's Up and Down
// land inside a Devanagari conjunct where its x falls, and its grapheme rules for Thai and the
// Indic scripts count UTF-16 units, cutting a surrogate pair beside them.
bool qtStandsInsideACharacter(const State &state)
{
    const QString &text = state.marked.text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const auto inside = [&](qsizetype at) {
        if (at <= 0 || at >= text.size())
            return false;
        if (text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
            return true;
        graphemes.setPosition(at);
        return !graphemes.isAtBoundary();
    };
    return inside(state.marked.caret) || inside(state.marked.anchor) || !QStringView(text).isValidUtf16();
}

bool undoesOrRedoes(const QString &key)
{
    return key == u"Ctrl+Z" || key == u"Ctrl+Shift+Z";
}

} // namespace

void tst_TextPaneKeys::sameAsPlainTextEdit_data()
{
    // The pane's text as it holds it, with its line breaks as written: '[' marks the anchor and
    // '|' the caret.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("clipboard");

    const auto row = [](const char *name, const QString &before, const QString &keys, const QString &clipboard = {}) {
        QTest::newRow(name) << before << keys << clipboard;
    };

    // Typing
    row("type into empty text", "|", "'abc'");
    row("type inside a word", "ab|cd", "'xy'");
    row("type before a CR LF", "ab|\r\ncd", "'x'");
    row("type after a lone CR", "ab\r|cd", "'x'");
    row("type after a lone LF", "ab\n|cd", "'x'");
    row("type over a selection", "a[bc|d", "'x'");
    row("type over a backward selection", "a|bc[d", "'x'");
    row("type over a selection across CR LF", "a[b\r\nc|d", "'x'");
    row("type letters with accents", "a|b", u"'\u00e9t\u00e9 \u00c7a'"_s);
    row("type a 4-byte character", "a|b", u"'\U0001F600'"_s);
    row("type a space over a selection", "[ab|", "' '");

    // Backspace and Delete
    row("Backspace inside a word", "ab|c", "Backspace");
    row("Backspace at the text start", "|abc", "Backspace");
    row("Backspace over CR LF", "ab\r\n|cd", "Backspace");
    row("Backspace over a lone LF", "ab\n|cd", "Backspace");
    row("Backspace over a lone CR", "ab\r|cd", "Backspace");
    row("Backspace over an empty line", "ab\r\n\r\n|cd", "Backspace");
    row("Backspace with a selection", "a[bc|d", "Backspace");
    row("Backspace with a selection across CR LF", "a[b\r\nc|d", "Backspace");
    row("Backspace at the text end", "abc|", "Backspace*2");
    row("Shift+Backspace", "ab|c", "Shift+Backspace");
    row("Shift+Backspace over CR LF", "ab\r\n|c", "Shift+Backspace");
    row("Delete inside a word", "a|bc", "Del");
    row("Delete at the text end", "abc|", "Del");
    row("Delete over CR LF", "ab|\r\ncd", "Del");
    row("Delete over a lone LF", "ab|\ncd", "Del");
    row("Delete over a lone CR", "ab|\rcd", "Del");
    row("Delete with a backward selection", "a|bc[d", "Del");
    row("Delete at the text start", "|abc", "Del*2");

    // Accents and characters beyond 16 bits
    row("Left over an accented letter", u"a\u00e9|b"_s, "Left");
    row("Right over an accented letter", u"a|\u00e9b"_s, "Right");
    row("Backspace an accented letter", u"\u00e9t\u00e9|"_s, "Backspace");
    row("Left over a combining accent", u"ae\u0301|b"_s, "Left");
    row("Backspace after a combining accent", u"ae\u0301|b"_s, "Backspace");
    row("Left over a 4-byte character", u"a\U0001F600|b"_s, "Left");
    row("Right over a 4-byte character", u"a|\U0001F600b"_s, "Right");
    row("Shift+Left over a 4-byte character", u"a\U0001F600|b"_s, "Shift+Left");
    row("Backspace a 4-byte character", u"a\U0001F600|b"_s, "Backspace");
    row("Delete a 4-byte character", u"a|\U0001F600b"_s, "Del");

    // Right-to-left lines: Left and Right go by the line's direction, as Qt's text boxes take them
    const QString hebrew = u"\u05E9\u05DC\u05D5\u05DD \u05DC\u05DB\u05DD"_s;
    row("Left in a Hebrew line", u"\u05E9\u05DC|"_s + hebrew, "Left*2");
    row("Right in a Hebrew line", u"\u05E9\u05DC|"_s + hebrew, "Right*2");
    row("Left at a Hebrew line's end", hebrew + u"|\r\nab"_s, "Left");
    row("Right at a Hebrew line's end", hebrew + u"|\r\nab"_s, "Right");
    row("Shift+Left in an Arabic line", u"\u0645\u0631|\u062D\u0628\u0627"_s, "Shift+Left*2");
    row("Left with a selection in a Hebrew line", u"\u05E9[\u05DC\u05D5|\u05DD"_s, "Left");
    row("Ctrl+Left in a Hebrew line", u"\u05E9|\u05DC\u05D5\u05DD \u05DC\u05DB\u05DD"_s, "Ctrl+Left");
    row("Left in Latin after Hebrew", u"\u05E9\u05DC\u05D5\u05DD ab|c"_s, "Left");
    row("Left in a Latin line with Hebrew", u"abc \u05E9\u05DC|\u05D5"_s, "Left*2");

    // Ctrl+Backspace and Ctrl+Delete
    row("Ctrl+Backspace inside a word", "_L 0x20|12F3A8", "Ctrl+Backspace");
    row("Ctrl+Backspace at a word end", "_L 0x2012F3A8|", "Ctrl+Backspace");
    row("Ctrl+Backspace after a blank", "_L 0x2012F3A8 |X", "Ctrl+Backspace");
    row("Ctrl+Backspace after a run of blanks", "ab   |cd", "Ctrl+Backspace");
    row("Ctrl+Backspace after _L", "x _L|", "Ctrl+Backspace");
    row("Ctrl+Backspace after a hyphen", "a -|", "Ctrl+Backspace");
    row("Ctrl+Backspace inside a hyphenated word", "ab-c|d", "Ctrl+Backspace");
    row("Ctrl+Backspace after a full stop", "name.|txt", "Ctrl+Backspace");
    row("Ctrl+Backspace after a parenthesis", "f(|x)", "Ctrl+Backspace");
    row("Ctrl+Backspace at a line start after CR LF", "ab\r\n|cd", "Ctrl+Backspace");
    row("Ctrl+Backspace at a line start after LF", "ab\n|cd", "Ctrl+Backspace");
    row("Ctrl+Backspace at a line start after CR", "ab\r|cd", "Ctrl+Backspace");
    row("Ctrl+Backspace after blanks at a line start", "ab\r\n  |cd", "Ctrl+Backspace");
    row("Ctrl+Backspace at the text start", "|ab", "Ctrl+Backspace");
    row("Ctrl+Backspace with a selection", "ab c[d e|f", "Ctrl+Backspace");
    row("Ctrl+Delete inside a word", "_L 0x20|12F3A8 0x1", "Ctrl+Del");
    row("Ctrl+Delete at a word start", "_L |0x2012F3A8 0x1", "Ctrl+Del");
    row("Ctrl+Delete at a word end", "_L| 0x1", "Ctrl+Del");
    row("Ctrl+Delete before a run of blanks", "ab|   cd", "Ctrl+Del");
    row("Ctrl+Delete before _L", "|_L 1", "Ctrl+Del");
    row("Ctrl+Delete before a hyphen", "a|-b c", "Ctrl+Del");
    row("Ctrl+Delete before a full stop", "name|.txt", "Ctrl+Del");
    row("Ctrl+Delete before a parenthesis", "f|(x)", "Ctrl+Del");
    row("Ctrl+Delete at a line end before CR LF", "ab|\r\ncd", "Ctrl+Del");
    row("Ctrl+Delete at a line end before LF", "ab|\ncd", "Ctrl+Del");
    row("Ctrl+Delete at a line end before CR", "ab|\rcd", "Ctrl+Del");
    row("Ctrl+Delete at a line end before blanks", "ab|\r\n  cd", "Ctrl+Del");
    row("Ctrl+Delete at the text end", "ab|", "Ctrl+Del");
    row("Ctrl+Delete with a selection", "a[bc|d ef", "Ctrl+Del");

    // Ctrl+Left and Ctrl+Right, with and without Shift
    row("Ctrl+Right inside a word", "_L 0x20|12F3A8 0x1", "Ctrl+Right");
    row("Ctrl+Right at a word start", "_L |0x2012F3A8 0x1", "Ctrl+Right");
    row("Ctrl+Right before _L", "|_L 0x1", "Ctrl+Right");
    row("Ctrl+Right before a parenthesis", "f|(x) y", "Ctrl+Right");
    row("Ctrl+Right before a full stop", "a|.b c", "Ctrl+Right");
    row("Ctrl+Right before a hyphen", "a|-b c", "Ctrl+Right");
    row("Ctrl+Right before a run of blanks", "ab|   cd", "Ctrl+Right");
    row("Ctrl+Right in the last word of a line", "ab c|d\r\nef", "Ctrl+Right");
    row("Ctrl+Right at a line end before CR LF", "ab|\r\ncd", "Ctrl+Right");
    row("Ctrl+Right at a line end before LF", "ab|\ncd", "Ctrl+Right");
    row("Ctrl+Right at a line end before CR", "ab|\rcd", "Ctrl+Right");
    row("Ctrl+Right at a line end before blanks", "ab|\r\n  cd", "Ctrl+Right");
    row("Ctrl+Right before a no-break space", u"ab|\u00a0cd ef"_s, "Ctrl+Right");
    row("Ctrl+Right through a no-break space", u"a|b\u00a0cd ef"_s, "Ctrl+Right*2");
    row("Ctrl+Right at the text end", "ab|", "Ctrl+Right");
    row("Ctrl+Right with a selection", "a[bc|d ef", "Ctrl+Right");
    row("Ctrl+Left inside a word", "_L 0x20|12F3A8", "Ctrl+Left");
    row("Ctrl+Left at a word start", "_L |0x2012F3A8", "Ctrl+Left");
    row("Ctrl+Left after a parenthesis", "f(x)|", "Ctrl+Left*2");
    row("Ctrl+Left after a full stop", "a.b|", "Ctrl+Left*2");
    row("Ctrl+Left after a hyphen", "a -|", "Ctrl+Left");
    row("Ctrl+Left after a run of blanks", "ab   |cd", "Ctrl+Left");
    row("Ctrl+Left at a line start after CR LF", "ab\r\n|cd", "Ctrl+Left");
    row("Ctrl+Left at a line start after LF", "ab\n|cd", "Ctrl+Left");
    row("Ctrl+Left at a line start after CR", "ab\r|cd", "Ctrl+Left");
    row("Ctrl+Left after blanks at a line start", "ab\r\n  |cd", "Ctrl+Left");
    row("Ctrl+Left after a no-break space", u"ab\u00a0cd|"_s, "Ctrl+Left*2");
    row("Ctrl+Left at the text start", "|ab", "Ctrl+Left");
    row("Ctrl+Left with a selection", "ab c[d e|f", "Ctrl+Left");
    row("Shift+Ctrl+Right selects words", "a|b cd ef", "Ctrl+Shift+Right*2");
    row("Shift+Ctrl+Right across CR LF", "ab|\r\ncd", "Ctrl+Shift+Right*2");
    row("Shift+Ctrl+Left selects words", "ab cd e|f", "Ctrl+Shift+Left*2");
    row("Shift+Ctrl+Left across LF", "ab\n|cd", "Ctrl+Shift+Left");
    row("Shift+Ctrl+Left shrinks a selection", "a[b cd ef|", "Ctrl+Shift+Left");

    // Left, Right, Home and End
    row("Left collapses a selection", "a[bc|d", "Left");
    row("Left collapses a backward selection", "a|bc[d", "Left");
    row("Right collapses a selection", "a[bc|d", "Right");
    row("Right collapses a backward selection", "a|bc[d", "Right");
    row("Left at the text start", "|ab", "Left");
    row("Right at the text end", "ab|", "Right");
    row("Right over CR LF", "ab|\r\ncd", "Right");
    row("Left over CR LF", "ab\r\n|cd", "Left");
    row("Left over a lone CR", "ab\r|cd", "Left");
    row("Right over a lone LF", "ab|\ncd", "Right");
    row("Shift+Right over CR LF", "ab|\r\ncd", "Shift+Right*2");
    row("Shift+Left back over a selection", "a[bc|d", "Shift+Left*3");
    row("Home", "ab\r\ncd|ef", "Home");
    row("Home after leading blanks", "ab\r\n  cd|", "Home");
    row("Home with a selection", "ab[cd|ef", "Home");
    row("End before CR LF", "ab\r\ncd|ef\r\ngh", "End");
    row("End before a lone CR", "ab|cd\rx", "End");
    row("End before a lone LF", "ab|cd\nx", "End");
    row("End on the last line", "ab\r\ncd|ef", "End");
    row("Shift+Home", "ab\r\ncd|ef", "Shift+Home");
    row("Shift+End", "ab\r\ncd|ef\r\ngh", "Shift+End");
    row("Shift+End then Shift+Home", "ab\r\ncd|ef\r\ngh", "Shift+End Shift+Home");
    row("Ctrl+Home", "ab\r\ncd|ef", "Ctrl+Home");
    row("Ctrl+End", "ab|\r\ncd\ref", "Ctrl+End");
    row("Ctrl+Shift+Home", "ab\r\ncd|ef", "Ctrl+Shift+Home");
    row("Ctrl+Shift+End", "ab|\r\ncd\ref", "Ctrl+Shift+End");

    // Up and Down
    row("Down keeps the column", "ab|cdef\r\nghijkl", "Down");
    row("Up keeps the column", "abcdef\r\ngh|ijkl", "Up");
    row("Down across a shorter line", "abcd|ef\r\nx\r\nghijkl", "Down*2");
    row("Up across a shorter line", "abcdef\r\nx\r\nghij|kl", "Up*2");
    row("Down to an empty line and on", "ab|c\r\n\r\ndefg", "Down*2");
    row("Down then Up comes back", "abcd|ef\r\nx", "Down Up");
    row("Down over LF and CR lines", "ab|c\ndef\rghi", "Down*2");
    row("Up on the first line", "ab|cd\r\nef", "Up");
    row("Down on the last line", "ab\r\ncd|ef", "Down");
    row("Down on the only line", "ab|cd", "Down");
    row("Up then Down on the first line", "ab|cd\r\nefgh", "Up Down");
    row("Shift+Up on the first line", "ab|cd\r\nef", "Shift+Up");
    row("Shift+Down on the last line", "ab\r\ncd|ef", "Shift+Down");
    row("Shift+Down keeps the column", "ab|cd\r\nefgh", "Shift+Down");
    row("Shift+Up keeps the column", "abcd\r\nef|gh", "Shift+Up");
    row("Up with a selection", "abcdef\r\ngh[ij|kl", "Up");
    row("Down takes the column after typing", "ab|\r\nabcdef", "'xy' Down");
    row("Down after End", "ab|\r\nabcdef", "End Down");
    row("Down lands past a letter's combining accent", u"a|\r\nn\u0303o"_s, "Down");
    // Combining accents stand over their letters and take no column of their own, in the boxes'
    // fixed-pitch font as in any other.
    row("Down under letters with combining accents", u"e\u0301te\u0301| cafe\u0301\r\nn\u0303o  a\u0300"_s, "Down");
    row("Up over letters with combining accents", u"e\u0301te\u0301 cafe\u0301\r\nn\u0303o  a\u0300|"_s, "Up");
    row("Up after Delete at the text end", "abcdef|\r\nab", "Down Del Up");
    row("Up after Ctrl+Delete at the text end", "abcdef|\r\nab", "Down Ctrl+Del Up");
    row("Up after Ctrl+K at the text end", "abcdef|\r\nab", "Down Ctrl+K Up");
    row("Page Down in a short text", "ab|\r\ncd\r\nef", "PgDown");
    row("Page Up in a short text", "ab\r\ncd\r\ne|f", "PgUp");

    // Select all
    row("Ctrl+A then typing", "ab|\r\ncd", "Ctrl+A 'x'");
    row("Ctrl+A then Backspace", "ab|\r\ncd", "Ctrl+A Backspace");
    row("Ctrl+A then Left", "ab|\r\ncd", "Ctrl+A Left");

    // Up and Down after a move that left the column: from where the caret landed
    row("Up after Shift+Down on the last row", "abcdef\r\nab|c", "Shift+Down Up");
    row("Down after Shift+Up on the first row", "ab|cdef\r\nabcdef", "Shift+Up Down");
    row("Up after Down on the last row", "abcdef\r\nab|c", "Down Up");

    // Tabs reach the next tab stop: Up and Down keep the column across them
    row("Up onto a line with a tab after text", "ab\tcd\r\nabcdefghij|", "Up");
    row("Down onto a line with a tab at a stop", "abcdefghijk|\r\nabcdefgh\tx", "Down");
    row("Up into the middle of a tab", "a\tb\r\nabcd|", "Up");

    // Undo and redo
    row("undo a run of typing", "ab|", "'xyz' Ctrl+Z");
    row("undo typing with blanks", "|", "'ab cd' Ctrl+Z");
    row("undo typing after moving away", "ab|", "'xy' Home 'z' Ctrl+Z");
    row("undo twice after moving away", "ab|", "'xy' Home 'z' Ctrl+Z*2");
    row("undo typing over a selection", "a[bc|d", "'x' Ctrl+Z");
    row("undo a run of Backspaces", "abcdef|", "Backspace*3 Ctrl+Z");
    row("undo a run of Deletes", "|abcdef", "Del*3 Ctrl+Z");
    row("undo Backspaces then Deletes", "abc|def", "Backspace*2 Del*2 Ctrl+Z");
    row("undo Backspace over CR LF", "ab\r\n|cd", "Backspace Ctrl+Z");
    row("undo Delete of a selection", "a[bc|d", "Del Ctrl+Z");
    row("undo a run of Ctrl+Backspaces", "one two three|", "Ctrl+Backspace*2 Ctrl+Z");
    row("undo typing around Enter", "ab|", "'cd' Return 'ef' Ctrl+Z");
    row("undo a paste", "ab|cd", "Ctrl+V Ctrl+Z", "XY");
    row("undo with nothing to undo", "ab|", "Ctrl+Z");
    row("redo with Ctrl+Shift+Z", "ab|", "'xy' Ctrl+Z Ctrl+Shift+Z");
    row("redo one of two undos", "ab|", "'xy' Home 'z' Ctrl+Z*2 Ctrl+Shift+Z");
    row("redo after typing does nothing", "ab|", "'xy' Ctrl+Z 'q' Ctrl+Shift+Z");
    row("undo typing over a selection with a line break", "a[b\r\nc|d", "'xyz' Ctrl+Z");
    row("undo typing over a selection with a line break, twice", "ab\r\n|cd[e", "'x' Home 'y' Ctrl+Z*2");
    row("undo typing that goes on after an undo", "|", "'abc' Backspace Ctrl+Z 'd' Ctrl+Z");
    row("undo typing that goes on after a redo", "ab|", "'xy' Home 'z' Ctrl+Z Ctrl+Shift+Z 'q' Ctrl+Z");
    row("undo typing elsewhere after an undo", "ab|", "'xy' Backspace Ctrl+Z Home 'q' Ctrl+Z");
    row("redo with nothing to redo", "ab|", "'xy' Ctrl+Shift+Z");
    row("undo typing that goes on from a paste", "ab|", "Ctrl+V 'x' Ctrl+Z", "XY");
    row("undo typing that goes on from a paste over a selection", "a[bc|d", "Ctrl+V 'x' Ctrl+Z", "XY");
    row("undo typing that goes on from a paste of lines", "ab|", "Ctrl+V 'x' Ctrl+Z", "X\nY");
    row("undo typing after a paste ending in a line break", "ab|", "Ctrl+V 'x' Ctrl+Z", "XY\n");
    row("undo typing after an undo of a typed replacement", "ab|", "'x' Shift+Left 'y' Ctrl+Z 'z' Ctrl+Z");
    row("undo typing after an undo of what was typed since a paste", "|", "Shift+Ins '0' Ctrl+Shift+Home '/' Ctrl+Z 'y' Ctrl+Z", "XY");
    row("undo typing after keys that leave the caret", "ab|", "'x' Ctrl+End Shift+Down 'y' Ctrl+Z");
    row("undo a paste at the text start", "|cd", "Ctrl+V Ctrl+Z", "XY");
    row("undo a paste at the text start before more lines", "|ab\r\ncd", "Ctrl+V Ctrl+Z", "X\nY");
    row("undo a paste at the start of an empty first line", "|\r\ncd", "Shift+Ins Ctrl+Z", "XY");
    row("undo a paste at the start of the second line", "ab\r\n|cd\r\nef", "Ctrl+V Ctrl+Z", "XY");
    row("undo a paste starting with a line break at the text start", "|ab\r\ncd", "Ctrl+V Ctrl+Z", "\nX");
    row("undo a paste over a selection at the text start", "[ab\r\nc|d", "Ctrl+V Ctrl+Z", "XY");
    row("undo typing at the text start", "|ab\r\ncd", "'x' Ctrl+Z");
    row("undo a paste at the text start, redo it and undo again", "|ab", "Ctrl+V Ctrl+Z Ctrl+Shift+Z Ctrl+Z", "XY");

    // Ctrl+K: on X11, the rest of the line goes; at a line end, nothing does
    row("Ctrl+K inside a line", "ab|cd\r\nef", "Ctrl+K");
    row("Ctrl+K at a line end before CR LF", "ab|\r\ncd", "Ctrl+K");
    row("Ctrl+K at a line end before LF", "ab|\ncd", "Ctrl+K");
    row("Ctrl+K at a line end before CR", "ab|\rcd", "Ctrl+K");
    row("Ctrl+K before the last character of a line", "ab|c\r\nd", "Ctrl+K");
    row("Ctrl+K at the text end", "ab|", "Ctrl+K");
    row("Ctrl+K with a selection", "a[b|cd\r\ne", "Ctrl+K");
    row("Ctrl+K with a selection back from the line end", "a|bc[\r\nd", "Ctrl+K");
    row("Ctrl+K with all selected back from the end", "ab|", "Shift+Home Ctrl+K");

    // Clipboard keys
    row("Ctrl+C then Ctrl+V", "a[bc|d", "Ctrl+C End Ctrl+V");
    row("Ctrl+C without a selection", "ab|", "Ctrl+C", "kept");
    row("Ctrl+X", "a[bc|d", "Ctrl+X");
    row("Ctrl+X across CR LF then Ctrl+V", "a[b\r\nc|d", "Ctrl+X End Ctrl+V");
    row("Ctrl+X without a selection", "ab|c", "Ctrl+X", "kept");
    row("Ctrl+V line breaks of every kind", "ab|cd", "Ctrl+V", "one\ntwo\r\nthree\rfour");
    row("Ctrl+V over a selection", "a[bc|d", "Ctrl+V", "X\nY");
    row("Ctrl+V ending in a line break", "ab|", "Ctrl+V Left", "x\r\n");
    row("Ctrl+V with an empty clipboard", "a[b|", "Ctrl+V");
    row("Ctrl+Insert then Shift+Insert", "a[bc|d", "Ctrl+Ins End Shift+Ins");
    row("Shift+Insert", "ab|", "Shift+Ins", "xy\nz");
    row("Shift+Delete then Shift+Insert", "a[bc|d", "Shift+Del End Shift+Ins");
    row("Shift+Delete without a selection", "ab|c", "Shift+Del", "kept");
    row("Ctrl+Shift+Insert", "ab|", "Ctrl+Shift+Ins", "xy\nz");
    // On X11 it pastes the selection, which selecting by keys has just set, not the clipboard.
    row("Ctrl+Shift+Insert after selecting by keys", "ab cd|", "Ctrl+Shift+Left Ctrl+Shift+Ins End Ctrl+Shift+Ins", "XY");
}

void tst_TextPaneKeys::sameAsPlainTextEdit()
{
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, clipboard);

    const MarkedText raw = MarkedText::parse(before);
    QVERIFY2(raw.isValid(), qPrintable(before));
    QString error;
    const auto steps = KeyScript::parse(keys, &error);
    QVERIFY2(steps, qPrintable(error));

    PaneBesidePlainTextEdit both;
    const State start{breaksAsOne(raw), lineBreaksAsOne(clipboard), true};

    // Each box starts from the same text, selection and clipboard, with the focus brought by Tab.
    putOnClipboard(clipboard);
    setUp(both.pane, raw);
    QVERIFY(both.tabInto(both.pane));
    QVERIFY2(stateOf(both.pane) == start, qPrintable(stateOf(both.pane).toString()));
    KeyScript::play(*steps, both.pane);
    const State pane = stateOf(both.pane);
    const MarkedText held = heldBy(both.pane);

    putOnClipboard(clipboard);
    setUp(both.plain, breaksAsOne(raw));
    QVERIFY(both.tabInto(both.plain));
    QVERIFY2(stateOf(both.plain) == start, qPrintable(stateOf(both.plain).toString()));
    KeyScript::play(*steps, both.plain);
    const State plain = stateOf(both.plain);

    QVERIFY2(pane == plain, qPrintable(QStringLiteral("\n   before:          %1  keys: %2"
                                                      "\n   QPlainTextEdit:  %3"
                                                      "\n   TextPane:        %4"
                                                      "\n   pane as held:    %5")
                                            .arg(raw.toString(), keys, plain.toString(), pane.toString(),
                                                 held.toString())));
}

void tst_TextPaneKeys::differsOnPurpose_data()
{
    // Before and after as the pane holds its text, with '[' and '|' marking anchor and caret.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("focus"); // the name of the widget with the focus after the keys

    // Enter breaks the line as the files hold it, CR LF, where QPlainTextEdit starts a paragraph
    // (and Shift+Enter inserts a line separator).
    QTest::newRow("Enter gives CR LF") << "ab|cd" << "Return" << "ab\r\n|cd" << "pane";
    QTest::newRow("keypad Enter gives CR LF") << "ab|cd" << "Num+Enter" << "ab\r\n|cd" << "pane";
    QTest::newRow("Shift+Enter gives CR LF") << "ab|cd" << "Shift+Return" << "ab\r\n|cd" << "pane";
    QTest::newRow("Enter over a selection") << "a[bc|d" << "Return" << "a\r\n|d" << "pane";
    QTest::newRow("Enter before a lone CR") << "ab|\rcd" << "Return" << "ab\r\n|\rcd" << "pane";
    QTest::newRow("Enter after a lone CR") << "ab\r|cd" << "Return" << "ab\r\r\n|cd" << "pane";
    QTest::newRow("Enter then Backspace") << "ab|" << "Return Backspace" << "ab|" << "pane";
    QTest::newRow("Enter then Left") << "ab|" << "Return Left" << "ab|\r\n" << "pane";
    QTest::newRow("Enter then undo") << "ab|" << "Return Ctrl+Z" << "ab|" << "pane";

    // Tab moves the focus, as in the program's other fields; the text stays as it was.
    QTest::newRow("Tab moves the focus on") << "ab|cd" << "Tab" << "ab|cd" << "beforePlain";
    QTest::newRow("Tab with a selection") << "a[bc|d" << "Tab" << "a[bc|d" << "beforePlain";
    QTest::newRow("Shift+Tab moves the focus back") << "ab|cd" << "Shift+Tab" << "ab|cd" << "beforePane";

    // A lone CR that comes to stand before a lone LF makes one CR LF, one line break, as the
    // files have it; QPlainTextEdit keeps two paragraphs.
    QTest::newRow("a lone CR meets a lone LF") << "one\r[x|\nfour" << "Del" << "one\r|\nfour" << "pane";

    // Ctrl+Y redoes too, as on Windows, where the program came from.
    QTest::newRow("Ctrl+Y redoes") << "ab|" << "'cd' Ctrl+Z Ctrl+Y" << "abcd|" << "pane";
    QTest::newRow("Ctrl+Y redoes one of two undos") << "ab|" << "'x' Home 'y' Ctrl+Z*2 Ctrl+Y" << "abx|" << "pane";
    QTest::newRow("Ctrl+Y with nothing to redo") << "ab|" << "'cd' Ctrl+Y" << "abcd|" << "pane";

    // A caret move ends a run of typing, even when the caret comes back to where the run
    // stopped: undo takes back what was typed since. QPlainTextEdit joins the two.
    QTest::newRow("undo typing after moving back and forth") << "ab|" << "'xy' Left Right 'z' Ctrl+Z" << "abxy|"
                                                              << "pane";

    // Backspace and Delete at one place are one undo step, whatever was typed when: QPlainTextEdit
    // keeps them apart when the two characters went into its store at different times.
    QTest::newRow("undo Delete then Backspace over typed text") << "ab|cd" << "'x' Del Backspace Ctrl+Z" << "abxc|d"
                                                                << "pane";

    // Up and Down land where the caret's x is, beside an emoji sequence joined by zero-width
    // joiners as well: QPlainTextEdit (Qt 6.4) lands at the end of the line for any x past the
    // sequence's middle.
    const QString family = u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s;
    QTest::newRow("Up beside a joined emoji") << "m " + family + " end\r\nm " + family + "| end" << "Up"
                                              << "m " + family + "| end\r\nm " + family + " end" << "pane";
    QTest::newRow("Down beside a joined emoji") << "m " + family + "| end\r\nm " + family + " end" << "Down"
                                                << "m " + family + " end\r\nm " + family + "| end" << "pane";
}

void tst_TextPaneKeys::differsOnPurpose()
{
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(QString, focus);

    const MarkedText raw = MarkedText::parse(before);
    const MarkedText expected = MarkedText::parse(after);
    QVERIFY2(raw.isValid() && expected.isValid(), qPrintable(before + " / " + after));
    QString error;
    const auto steps = KeyScript::parse(keys, &error);
    QVERIFY2(steps, qPrintable(error));

    PaneBesidePlainTextEdit both;
    putOnClipboard({});
    setUp(both.pane, raw);
    QVERIFY(both.tabInto(both.pane));
    KeyScript::play(*steps, both.pane);

    QCOMPARE(heldBy(both.pane).toString(), expected.toString());
    const QWidget *focused = QApplication::focusWidget();
    QCOMPARE(focused ? focused->objectName() : QString(), focus);
}

void tst_TextPaneKeys::randomKeys_data()
{
    // Seeds from TRICKPACK_KEY_SEEDS when set ("7", "1-5000", "3,9-12"), in rows of fifty.
    QTest::addColumn<quint32>("first");
    QTest::addColumn<quint32>("last");
    constexpr quint32 SeedsPerRow = 50;
    for (const auto &[first, last] : RandomKeys::seedRanges("TRICKPACK_KEY_SEEDS", {1, 300})) {
        // from >= first stops a wrap past the largest seed.
        for (quint32 from = first; from <= last && from >= first; from += SeedsPerRow) {
            const quint32 to = std::min(last, from + (SeedsPerRow - 1));
            QTest::addRow("seeds %u-%u", from, to) << from << to;
        }
    }
}

void tst_TextPaneKeys::randomKeys()
{
    QFETCH(quint32, first);
    QFETCH(quint32, last);

    // Tall enough that no text of the pool scrolls, so that every row has its place on screen.
    PaneBesidePlainTextEdit both(400);
    int agreeing = 0;
    int onPurpose = 0;
    for (quint32 seed = first; seed <= last && seed >= first; ++seed) {
        const RandomKeys::Case drawn = RandomKeys::randomCase(seed);
        const qsizetype all = drawn.keys.size();
        const QList<State> pane = statesAfterEach(both, both.pane, drawn, all);
        const QList<State> plain = statesAfterEach(both, both.plain, drawn, all);
        QVERIFY2(pane.size() == all && plain.size() == all, "the focus did not arrive");
        // The state after each key is that of the keys so far alone: the first that differs ends
        // the shortest failing sequence.
        const qsizetype failing = std::mismatch(pane.begin(), pane.end(), plain.begin()).first - pane.begin();
        if (failing == all) {
            ++agreeing;
            continue;
        }
        const State start{breaksAsOne(drawn.start), lineBreaksAsOne(drawn.clipboard), true};
        const bool undoStepsOnPurpose =
            undoesOrRedoes(drawn.keys.at(failing))
            && (runGoesOnAfterMovingBack(start, pane, failing) || deletesTwiceInARow(start, pane, drawn.keys, failing));
        if (undoStepsOnPurpose || qtStandsInsideACharacter(plain.at(failing))) {
            ++onPurpose;
            continue;
        }

        // Each box as it stood before the failing key.
        statesAfterEach(both, both.pane, drawn, failing);
        statesAfterEach(both, both.plain, drawn, failing);
        const bool rowsDiffer = rowStarts(both.pane) != rowStarts(both.plain);
        const QString keys = drawn.keys.first(failing + 1).join(u' ');
        QVERIFY2(pane.at(failing) == plain.at(failing),
                 qPrintable(QStringLiteral("\n   seed %1 (alone: TRICKPACK_KEY_SEEDS=%1), its shortest failing keys:"
                                           "\n   before:          %2  clipboard: %3  keys: %4"
                                           "\n   QPlainTextEdit:  %5"
                                           "\n   TextPane:        %6%7")
                                .arg(seed)
                                .arg(drawn.start.toString(), MarkedText{drawn.clipboard, -1, -1}.toString(), keys,
                                     plain.at(failing).toString(), pane.at(failing).toString(),
                                     rowsDiffer ? u"\n   (the rows differ)"_s : QString())));
    }
    qInfo("%d of %u sequences agree; %d differ on purpose (undo steps, Qt's caret inside a character)", agreeing,
          last - first + 1, onPurpose);
}

QTEST_MAIN(tst_TextPaneKeys)
#include "tst_textpanekeys.moc"
