// A screen reader reads the panes' text and hears every change to it, its caret and selection.
// Runs where Qt's accessibility is on: a private D-Bus session with an accessibility bus.

#include "view/textpane.h"
#include "view/textpaneaccessible.h"
#include "support/accessibilityon.h"
#include "support/appfixture.h"
#include "support/panebesideplaintextedit.h"
#include "support/shownpane.h"

#include <QAccessible>
#include <QClipboard>
#include <QScrollBar>
#include <QTestAccessibility>
#include <QtTest>

// Qt Test runs each private slot below as a test. It calls initTestCase once before them all, and
// init before every row of every data-driven slot. Slots ending in _data fill the table that their
// namesake reads row by row with QFETCH.
class tst_TextPaneAccessible : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void readsTheTextInCharacters();
    void finalPaneIsReadOnly();
    void editingIsHeard_data();
    void editingIsHeard();
    void transferIsHeard();
    void resetIsHeard();
    void linesEndAtEveryBreak_data();
    void linesEndAtEveryBreak();
    void boundariesAsQtFindsThem_data();
    void boundariesAsQtFindsThem();
    void itemAtEveryOffset_data();
    void itemAtEveryOffset();
    void boxesWhereTheCharactersAre_data();
    void boxesWhereTheCharactersAre();
    void linesAreRowsAsInQt_data();
    void linesAreRowsAsInQt();
    void editsAsTyped_data();
    void editsAsTyped();
    void soundsAsInQt_data();
    void soundsAsInQt();
};

namespace {

// Takes its argument by value, so the caller's string is untouched. CR and LF are written as the
// two-character escapes, so a failed comparison prints breaks legibly. The expected event lists in
// the tables spell breaks as "\\r" and "\\n" for the same reason.
QString Shown(QString text)
{
    return text.replace('\r', "\\r").replace('\n', "\\n");
}

// One event of the pane as a line of text, so that a mismatch shows what a screen reader heard.
QString Described(const QAccessibleEvent *event)
{
    // Each text event type gets its own wording, with positions in characters as the interface
    // reports them.
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto *inserted = static_cast<const QAccessibleTextInsertEvent *>(event);
        return QStringLiteral("inserted %1 \"%2\"").arg(inserted->changePosition()).arg(Shown(inserted->textInserted()));
    }
    case QAccessible::TextRemoved: {
        const auto *removed = static_cast<const QAccessibleTextRemoveEvent *>(event);
        return QStringLiteral("removed %1 \"%2\"").arg(removed->changePosition()).arg(Shown(removed->textRemoved()));
    }
    case QAccessible::TextUpdated: {
        const auto *updated = static_cast<const QAccessibleTextUpdateEvent *>(event);
        return QStringLiteral("updated %1 \"%2\" to \"%3\"")
            .arg(updated->changePosition())
            .arg(Shown(updated->textRemoved()), Shown(updated->textInserted()));
    }
    case QAccessible::TextCaretMoved:
        return QStringLiteral("caret %1").arg(static_cast<const QAccessibleTextCursorEvent *>(event)->cursorPosition());
    case QAccessible::TextSelectionChanged: {
        const auto *selection = static_cast<const QAccessibleTextSelectionEvent *>(event);
        return QStringLiteral("selected %1-%2").arg(selection->selectionStart()).arg(selection->selectionEnd());
    }
    default:
        // Any other event type yields an empty line, and TextEventsOf drops empty lines, so focus,
        // state or value events never reach an expected list.
        return {};
    }
}

// The text events the pane sent since the last clearEvents().
QStringList TextEventsOf(const QObject *pane)
{
    QStringList described;
    for (const QAccessibleEvent *event : QTestAccessibility::events()) {
        const QString line = Described(event);
        // Both tests are needed: the recorder holds events from every object, and panes built
        // alongside (such as the other pane in AppFixture) would otherwise mix into the list.
        if (event->object() == pane && !line.isEmpty())
            described << line;
    }
    return described;
}

} // namespace

void tst_TextPaneAccessible::initTestCase()
{
    recordAccessibility();
}

void tst_TextPaneAccessible::init()
{
    // Every row starts with an empty recorder. Tests that set up text call clearEvents again after
    // the setup, so only the events of the action under test are compared.
    QTestAccessibility::clearEvents();
}

void tst_TextPaneAccessible::readsTheTextInCharacters()
{
    ShownPane shown;
    // Holds characters that take more than one byte in UTF-8, so a byte-based answer would give
    // larger offsets and counts than QString::size().
    const QString text = QString::fromUtf8("caf\xC3\xA9\r\n_L 0x1");
    shown.pane->setPlainText(text);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(shown.pane);
    QVERIFY(accessible);
    QAccessibleTextInterface *textInterface = accessible->textInterface();
    QVERIFY(textInterface);

    // Offsets count characters, not the bytes the pane stores them in.
    QCOMPARE(textInterface->characterCount(), text.size());
    // Characters 2 to 5, an end exclusive of 6: four characters, the last two being CR and LF,
    // whatever bytes they take.
    QCOMPARE(textInterface->text(2, 6), QString::fromUtf8("f\xC3\xA9\r\n"));
    // Offset 4 falls just after the multi-byte character, so a byte-counting pane would land
    // elsewhere and read back a different number.
    textInterface->setCursorPosition(4);
    QCOMPARE(textInterface->cursorPosition(), 4);
    // Selection number 0, from 0 to 4. Reading it back through selection() checks that start and
    // end come back in characters, too.
    textInterface->setSelection(0, 0, 4);
    int start = -1, end = -1;
    textInterface->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 4);
    // The whole text, breaks included, is the accessible Value, not just the visible line.
    QCOMPARE(accessible->text(QAccessible::Value), text);
    // Both flags are needed: a screen reader treats an editable multi-line field differently from
    // a single-line one.
    QVERIFY(accessible->state().editable && accessible->state().multiLine);

    // A screen reader reads a line by the run of attributes around the caret: one run, all of it.
    textInterface->attributes(7, &start, &end);
    // Offset 7 lies on the second line, yet the run starts at 0 and ends at the text's size,
    // across the break in between.
    QCOMPARE(start, 0);
    QCOMPARE(end, text.size());
}

void tst_TextPaneAccessible::finalPaneIsReadOnly()
{
    // AppFixture gives the main window with both panes, reached by final() and wip().
    AppFixture main;
    QAccessibleInterface *final = QAccessible::queryAccessibleInterface(main.final());
    QCOMPARE(final->text(QAccessible::Name),
             Controls::definitionOf(mainWindowDefinition, MainWindowNames::finalPane).accessibleName);
    QVERIFY(final->state().readOnly && !final->state().editable);
    // An assistive tool's edits are refused there.
    main.final()->setPlainText("_L 0x1");
    // setPlainText is a program call and does fill the read-only pane. The editable-text interface
    // is still handed out, so that each of the three calls can be tried and shown to do nothing.
    QAccessibleEditableTextInterface *finalEditor = final->editableTextInterface();
    QVERIFY(finalEditor);
    finalEditor->insertText(0, "x");
    finalEditor->deleteText(0, 2);
    finalEditor->replaceText(0, 2, "y");
    // After insert, delete and replace, the text is exactly what setPlainText put there.
    QCOMPARE(main.final()->toPlainText(), "_L 0x1");
    QAccessibleInterface *wip = QAccessible::queryAccessibleInterface(main.wip());
    QCOMPARE(wip->text(QAccessible::Name),
             Controls::definitionOf(mainWindowDefinition, MainWindowNames::wipPane).accessibleName);
    QVERIFY(wip->state().editable && !wip->state().readOnly);
}

void tst_TextPaneAccessible::editingIsHeard_data()
{
    // The pane's text before, with | for the caret; the keys pressed; the clipboard for Ctrl+V;
    // and the events heard, in characters.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("heard");

    // A single character that takes three bytes in UTF-8, so the rows using it show offsets
    // counted in characters. For example, after "euro|" the typed character goes to 1, not 3.
    const QString euro = QString(QChar(0x20AC));
    // QTest sends the X key without Shift, so the character typed and heard is lowercase.
    QTest::newRow("typing") << "ab|" << QKeySequence("X") << QString() << QStringList{"inserted 2 \"x\"", "caret 3"};
    QTest::newRow("typing after a three-byte character") << euro + "|" << QKeySequence("X") << QString()
                                                         << QStringList{"inserted 1 \"x\"", "caret 2"};
    // Enter writes CR and then LF as two inserts, at 1 and 2, and the caret ends after both, at 3.
    QTest::newRow("Enter") << "a|b" << QKeySequence(Qt::Key_Return) << QString()
                           << QStringList{"inserted 1 \"\\r\"", "inserted 2 \"\\n\"", "caret 3"};
    QTest::newRow("Backspace") << "ab|" << QKeySequence(Qt::Key_Backspace) << QString()
                               << QStringList{"removed 1 \"b\"", "caret 1"};
    // Backspace after a CR LF takes both characters in one removal, so the caret goes from 3 to 1.
    QTest::newRow("Backspace over CR LF") << "a\r\n|b" << QKeySequence(Qt::Key_Backspace) << QString()
                                          << QStringList{"removed 1 \"\\r\\n\"", "caret 1"};
    // No caret event: the caret stays at 0 while the character after it goes.
    QTest::newRow("Delete") << "|ab" << QKeySequence(Qt::Key_Delete) << QString()
                            << QStringList{"removed 0 \"a\""};
    QTest::newRow("Ctrl+Backspace") << "ab cd|" << QKeySequence("Ctrl+Backspace") << QString()
                                    << QStringList{"removed 3 \"cd\"", "caret 3"};
    QTest::newRow("Left") << euro + "b|" << QKeySequence(Qt::Key_Left) << QString() << QStringList{"caret 1"};
    QTest::newRow("Ctrl+Home") << "a\r\nb|" << QKeySequence("Ctrl+Home") << QString() << QStringList{"caret 0"};
    QTest::newRow("Shift+Left") << "ab|" << QKeySequence("Shift+Left") << QString()
                                << QStringList{"caret 1", "selected 1-2"};
    // The caret starts at 1 and Ctrl+A moves it to the end, 2, so a caret event comes before the
    // selection.
    QTest::newRow("Ctrl+A") << "a|b" << QKeySequence("Ctrl+A") << QString() << QStringList{"caret 2", "selected 0-2"};
    // Here the caret is already at 2, so Ctrl+A tells only the selection. After typing, the
    // collapsed selection is told as 1-1.
    QTest::newRow("typing over a selection") << "ab|" << QKeySequence("Ctrl+A, X") << QString()
                                             << QStringList{"selected 0-2", "removed 0 \"ab\"", "inserted 0 \"x\"",
                                                            "caret 1", "selected 1-1"};
    QTest::newRow("Right ends a selection") << "ab|" << QKeySequence("Shift+Left, Right") << QString()
                                            << QStringList{"caret 1", "selected 1-2", "caret 2", "selected 2-2"};
    // The LF in the clipboard arrives as CR LF. The text becomes "a", euro, CR, LF, "_L", so the
    // caret lands at 1 + 5 = 6.
    QTest::newRow("paste with a break") << "a|" << QKeySequence("Ctrl+V") << euro + "\n_L"
                                        << QStringList{"inserted 1 \"" + euro + "\\r\\n_L\"", "caret 6"};
    const QString withNul = QStringLiteral("A") + QChar(0) + QStringLiteral("B");
    // A NUL is inserted as it stands and counts as one character, so the caret ends at 3 after
    // three characters.
    QTest::newRow("paste with a NUL") << "|" << QKeySequence("Ctrl+V") << withNul
                                      << QStringList{"inserted 0 \"" + withNul + "\"", "caret 3"};
    // Undo tells the removal of what typing inserted, at the same place, and the caret goes back
    // to 1.
    QTest::newRow("undo typing") << "a|" << QKeySequence("X, Ctrl+Z") << QString()
                                 << QStringList{"inserted 1 \"x\"", "caret 2", "removed 1 \"x\"", "caret 1"};
}

void tst_TextPaneAccessible::editingIsHeard()
{
    QFETCH(QString, before);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, heard);

    ShownPane shown;
    // The bar's index is also the caret's offset once the bar is removed, since every character
    // before it keeps its place.
    const qsizetype caret = before.indexOf('|');
    // remove() changes the fetched copy in place, so setPlainText gets the text without the bar.
    shown.pane->setPlainText(before.remove(caret, 1));
    QAccessible::queryAccessibleInterface(shown.pane)->textInterface()->setCursorPosition(int(caret));
    // Set on every row, even to an empty string, so a Ctrl+V row never pastes what an earlier row
    // left behind.
    QApplication::clipboard()->setText(clipboard);
    // Cleared after the text and caret are set, so those setup steps are not among the events
    // compared.
    QTestAccessibility::clearEvents();

    // A comma-separated QKeySequence is sent chord by chord. For example, "Ctrl+A, X" selects all
    // and then types.
    QTest::keySequence(shown.pane, keys);
    QCOMPARE(TextEventsOf(shown.pane), heard);
}

void tst_TextPaneAccessible::transferIsHeard()
{
    AppFixture main;
    // The wip text ends with a break, and final holds other text, so the test shows the old text
    // going and what arrives.
    main.wip()->setPlainText("_L 0x1\r\n");
    main.final()->setPlainText("old");
    QTestAccessibility::clearEvents();

    main.trigger(MainWindowNames::transferButton);
    // Final's old text is removed whole and the wip text arrives in one insert, with one more CR
    // LF after the wip pane's own break. No caret event is expected for final.
    QCOMPARE(TextEventsOf(main.final()),
             (QStringList{"removed 0 \"old\"", "inserted 0 \"_L 0x1\\r\\n\\r\\n\""}));
    // The transfer leaves the wip pane unheard: no removal and no caret move there.
    QVERIFY(TextEventsOf(main.wip()).isEmpty());
}

void tst_TextPaneAccessible::resetIsHeard()
{
    AppFixture main;
    main.wip()->setPlainText("_L 0x1");
    // Offset 6 is the end of the six-character text. The reset's move to 0 is then a real change
    // and sends a caret event.
    QAccessible::queryAccessibleInterface(main.wip())->textInterface()->setCursorPosition(6);
    QTestAccessibility::clearEvents();

    main.trigger(MainWindowNames::resetWipButton);
    QCOMPARE(TextEventsOf(main.wip()), (QStringList{"removed 0 \"_L 0x1\"", "caret 0"}));
}

void tst_TextPaneAccessible::linesEndAtEveryBreak_data()
{
    // The text, an offset, which line is asked for, and the line heard with its start and end.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("side"); // -1 before, 0 at, 1 after
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("start");

    // Lines run 0-5 ("_S A" CR LF), 6-10 ("_G B" LF), 11-16 ("_C0 C" CR) and 17-22 (no break). The
    // size is 23, so offset 23 is the end.
    const QString mixed = "_S A\r\n_G B\n_C0 C\r_L 0x1";
    QTest::newRow("at, CR LF line") << mixed << 2 << 0 << "_S A\r\n" << 0;
    QTest::newRow("at, on the CR of CR LF") << mixed << 4 << 0 << "_S A\r\n" << 0;
    QTest::newRow("at, LF line") << mixed << 6 << 0 << "_G B\n" << 6;
    QTest::newRow("at, lone CR line") << mixed << 11 << 0 << "_C0 C\r" << 11;
    QTest::newRow("at, last line without a break") << mixed << 20 << 0 << "_L 0x1" << 17;
    QTest::newRow("at, the end") << mixed << 23 << 0 << "_L 0x1" << 17;
    QTest::newRow("before, from a lone CR line") << mixed << 12 << -1 << "_G B\n" << 6;
    QTest::newRow("before, from the last line") << mixed << 17 << -1 << "_C0 C\r" << 11;
    QTest::newRow("after, from a CR LF line") << mixed << 0 << 1 << "_G B\n" << 6;
    QTest::newRow("after, from an LF line") << mixed << 9 << 1 << "_C0 C\r" << 11;
    QTest::newRow("after, from a lone CR line") << mixed << 16 << 1 << "_L 0x1" << 17;
    // Offset 2 is the second CR, which alone makes up a line from 2 to 3.
    QTest::newRow("at, an empty line between two CRs") << "a\r\rb" << 2 << 0 << "\r" << 2;
    // After a final break there is an empty line of its own, starting and ending at the size, 3.
    QTest::newRow("at, after a final break") << "a\r\n" << 3 << 0 << "" << 3;
    // Where no line exists, the answer is empty and both start and end are -1. The check below
    // expects end -1 whenever start is below zero.
    QTest::newRow("before the first line") << mixed << 3 << -1 << "" << -1;
    QTest::newRow("after the last line") << mixed << 18 << 1 << "" << -1;
}

void tst_TextPaneAccessible::linesEndAtEveryBreak()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, side);
    QFETCH(QString, line);
    QFETCH(int, start);

    TextPane pane;
    pane.setPlainText(text);
    QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(&pane)->textInterface();
    // Started at -2, a value no answer uses, so an out-parameter the pane forgets to set fails the
    // comparison.
    int heardStart = -2, heardEnd = -2;
    const QString heard = side < 0   ? reader->textBeforeOffset(offset, QAccessible::LineBoundary, &heardStart, &heardEnd)
                          : side > 0 ? reader->textAfterOffset(offset, QAccessible::LineBoundary, &heardStart, &heardEnd)
                                     : reader->textAtOffset(offset, QAccessible::LineBoundary, &heardStart, &heardEnd);
    QCOMPARE(Shown(heard), Shown(line));
    QCOMPARE(heardStart, start);
    // The end is derived as start plus the line's length. For example, "_G B" LF from 6 must end
    // at 11.
    QCOMPARE(heardEnd, start < 0 ? -1 : start + int(line.size()));
}

void tst_TextPaneAccessible::boundariesAsQtFindsThem_data()
{
    QTest::addColumn<QString>("text");
    // Each begins with a letter: Qt 6.4's own answer never returns for a word at an offset where
    // no word begins or ends, such as the start of "_S"; the pane's does (itemAtEveryOffset).
    QTest::newRow("cheat lines, LF") << "Codes\n_S ULUS-10041\n_G Game (US)\n\n_C0 Max Money. Now!\n_L 0x2012F3A8 0x000003E7";
    QTest::newRow("cheat lines, CR LF") << "Codes\r\n_C0 Infinite Health\r\n_L 0x1 0x2\r\n";
    QTest::newRow("blanks, accents and a four-byte character")
        << QString::fromUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80 e\xCC\x81t\xC3\xA9 \n\t x");
}

// Characters, words and sentences come from the lines around an offset; Qt's own answer, from
// the whole text, is the same. So are lines where every break is an LF.
void tst_TextPaneAccessible::boundariesAsQtFindsThem()
{
    QFETCH(QString, text);

    TextPane pane;
    pane.setPlainText(text);
    QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(&pane)->textInterface();
    // NoBoundary asks for the whole text, so it is compared here too.
    QList<QAccessible::TextBoundaryType> types{QAccessible::CharBoundary, QAccessible::WordBoundary,
                                               QAccessible::SentenceBoundary, QAccessible::NoBoundary};
    // The base class's own lines are compared only when there is no CR. The pane also ends a line
    // at a lone CR, as linesEndAtEveryBreak checks.
    if (!text.contains(u'\r'))
        types << QAccessible::LineBoundary;
    for (QAccessible::TextBoundaryType type : types) {
        // Offsets run from -1 to the size inclusive, so one place out of range on each side is
        // asked too.
        for (int offset = -1; offset <= text.size(); ++offset) {
            for (int side = -1; side <= 1; ++side) {
                // Both sides start at -2, so an unset out-parameter on either side shows as a
                // mismatch.
                int start = -2, end = -2, qtStart = -2, qtEnd = -2;
                QString heard, qt;
                if (side < 0) {
                    heard = reader->textBeforeOffset(offset, type, &start, &end);
                    // The qualified call skips the virtual override and runs
                    // QAccessibleTextInterface's own implementation, which is the reference here.
                    qt = reader->QAccessibleTextInterface::textBeforeOffset(offset, type, &qtStart, &qtEnd);
                } else if (side > 0) {
                    heard = reader->textAfterOffset(offset, type, &start, &end);
                    qt = reader->QAccessibleTextInterface::textAfterOffset(offset, type, &qtStart, &qtEnd);
                } else if ((offset == text.size() || offset == -1) && type != QAccessible::NoBoundary && type != QAccessible::LineBoundary) {
                    // Nothing starts at the end; Qt 6.4's own rules loop for ever there after a word.
                    heard = reader->textAtOffset(offset, type, &start, &end);
                    // Qt's side is not asked. The expected answer is empty with -1 for both ends,
                    // and qt stays an empty string.
                    qtStart = qtEnd = -1;
                } else {
                    heard = reader->textAtOffset(offset, type, &start, &end);
                    qt = reader->QAccessibleTextInterface::textAtOffset(offset, type, &qtStart, &qtEnd);
                }
                const QString where = QStringLiteral("type %1, offset %2, side %3").arg(type).arg(offset).arg(side);
                QVERIFY2(heard == qt && start == qtStart && end == qtEnd,
                         qPrintable(where + QStringLiteral(": heard \"%1\" %2-%3, Qt \"%4\" %5-%6")
                                                .arg(Shown(heard)).arg(start).arg(end)
                                                .arg(Shown(qt)).arg(qtStart).arg(qtEnd)));
            }
        }
    }
}

void tst_TextPaneAccessible::itemAtEveryOffset_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("start");

    const int word = QAccessible::WordBoundary;
    // Where no word begins, Qt's rules give the stretch up to the next word's start.
    QTest::newRow("word at the start of _S") << word << 0 << "_S " << 0;
    QTest::newRow("word inside _S") << word << 1 << "_S " << 0;
    // Offset 15 is the "_" after CR LF. The stretch runs from the break at 13 up to "Game" at 18,
    // so it holds "\r\n_G ".
    QTest::newRow("word at a line's start before _G") << word << 15 << "\r\n_G " << 13;
    // "ULUS-10041" splits at the hyphen: offset 9 is inside "10041", which spans 8 to 12.
    QTest::newRow("word inside a code") << word << 9 << "10041" << 8;
    QTest::newRow("character at a line's start") << int(QAccessible::CharBoundary) << 15 << "_" << 15;
    // The sentence ends where the second line begins, at 15, so it holds the first line's break.
    QTest::newRow("sentence at the start") << int(QAccessible::SentenceBoundary) << 0 << "_S ULUS-10041\r\n" << 0;
    // The list has 29 characters, so offset 30 lies past them. The answer is empty and both ends
    // are -1.
    QTest::newRow("word at the end") << word << 30 << "" << -1;
}

// What a screen reader asks at every caret place in a cheat list gets an answer, and the right one.
void tst_TextPaneAccessible::itemAtEveryOffset()
{
    QFETCH(int, type);
    QFETCH(int, offset);
    QFETCH(QString, item);
    QFETCH(int, start);

    TextPane pane;
    // Laid out as 0-12, CR at 13, LF at 14, "_G Game (US)" at 15-26, CR at 27 and LF at 28.
    pane.setPlainText("_S ULUS-10041\r\n_G Game (US)\r\n");
    QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(&pane)->textInterface();
    int heardStart = -2, heardEnd = -2;
    const QString heard = reader->textAtOffset(offset, QAccessible::TextBoundaryType(type), &heardStart, &heardEnd);
    QCOMPARE(Shown(heard), Shown(item));
    QCOMPARE(heardStart, start);
    QCOMPARE(heardEnd, start < 0 ? -1 : start + int(item.size()));
}

void tst_TextPaneAccessible::boxesWhereTheCharactersAre_data()
{
    // The text, the line at the top of the view, a character and where its box stands.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("topLine");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("where");

    QString lines;
    // Each line is three padded digits, a blank, ten letters, CR and LF: 16 characters. So line n
    // starts at n * 16.
    for (int line = 0; line < 200; ++line)
        lines += QStringLiteral("%1 abcdefghij\r\n").arg(line, 3, 10, QLatin1Char('0')); // 16 characters
    QTest::newRow("the first character") << lines << 0 << 0 << "shown";
    QTest::newRow("a letter in the view") << lines << 0 << 2 * 16 + 5 << "shown";
    QTest::newRow("a CR in the view") << lines << 0 << 16 + 14 << "shown";
    QTest::newRow("the line after the view") << lines << 0 << 60 * 16 << "below";
    QTest::newRow("the last character") << lines << 0 << 200 * 16 - 1 << "below";
    QTest::newRow("a letter in the view, scrolled") << lines << 100 << 101 * 16 + 4 << "shown";
    QTest::newRow("the line before the view") << lines << 100 << 99 * 16 + 3 << "above";
    QTest::newRow("the first character, scrolled away") << lines << 100 << 0 << "above";
    // 2000 words make one line of 10000 characters with no break, which only wrapping can show on
    // several rows.
    const QString words = QStringLiteral("word ").repeated(2000);
    QTest::newRow("a wrapped line's first row") << words << 0 << 7 << "shown";
    QTest::newRow("a wrapped line past the view") << words << 0 << 9000 << "below";
}

// A character shown has its glyph's box, which a point finds again; one off the view has a box
// off the screen, on the side where it lies, so that a screen reader's search for the rows shown
// ends there. Further text is never higher.
void tst_TextPaneAccessible::boxesWhereTheCharactersAre()
{
    QFETCH(QString, text);
    QFETCH(int, topLine);
    QFETCH(int, offset);
    QFETCH(QString, where);

    ShownPane shown;
    shown.pane->setPlainText(text);
    // The scroll bar's value is taken as the top line, which is what the rows' topLine stands for.
    shown.pane->verticalScrollBar()->setValue(topLine);
    QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(shown.pane)->textInterface();
    // The viewport is mapped to global coordinates because characterRect answers in screen
    // coordinates.
    const QRect view(shown.pane->viewport()->mapToGlobal(QPoint()), shown.pane->viewport()->size());
    const QRect screen = shown.pane->screen()->geometry();
    // A character off the view must still have a box, placed beyond the screen's edge on its side.
    const QRect box = reader->characterRect(offset);
    const QString shownAs = QStringLiteral("box %1,%2 %3x%4 in view %5,%6 %7x%8")
                                .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                                .arg(view.x()).arg(view.y()).arg(view.width()).arg(view.height());
    if (where == "shown") {
        QVERIFY2(view.contains(box), qPrintable(shownAs));
        // Finding the box's centre again checks that offsetAtPoint and characterRect agree.
        QCOMPARE(reader->offsetAtPoint(box.center()), offset);
        const QRect next = reader->characterRect(offset + 1);
        // The next box starts right where this one stops, with no gap or overlap. QRect's left
        // plus width is one past its right().
        QCOMPARE(next.left(), box.left() + box.width());
        if (!text.at(offset).isSpace())
            QCOMPARE_GT(box.width(), 1);
    } else if (where == "above") {
        // Below the top of both the view and the screen, so the box can't be taken for one on
        // screen.
        QVERIFY2(box.bottom() < std::min(view.top(), screen.top()), qPrintable(shownAs));
        QCOMPARE(reader->offsetAtPoint(box.center()), -1);
    } else {
        QVERIFY2(box.top() > std::max(view.bottom(), screen.bottom()), qPrintable(shownAs));
        QCOMPARE(reader->offsetAtPoint(box.center()), -1);
    }
    // Starts at INT_MIN, so the first character always passes.
    int top = INT_MIN;
    // Every third character is checked, from the first to the last, scrolled part included.
    for (int at = 0; at < text.size(); at += 3) {
        const QRect atBox = reader->characterRect(at);
        QVERIFY2(atBox.top() >= top, qPrintable(QStringLiteral("character %1 stands higher than the one before").arg(at)));
        top = atBox.top();
    }
}

void tst_TextPaneAccessible::linesAreRowsAsInQt_data()
{
    QTest::addColumn<QString>("text");
    // Three hundred characters of words on one line must wrap into several rows between two short
    // lines.
    QTest::newRow("a line of words wrapped") << "_C0 Codes\n" + QStringLiteral("word ").repeated(60) + "end\n_L 0x1 0x2";
    QTest::newRow("a line with no blank wrapped") << "_C0 Codes\n" + QStringLiteral("x").repeated(250) + "\n_L 0x1";
    // 45 times "ab " is 135 characters, then 80 blanks, so a run of blanks lies where a row wraps.
    QTest::newRow("blanks across a row's end") << QStringLiteral("ab ").repeated(45) + QStringLiteral(" ").repeated(80) + "cd";
}

// A screen reader's line is the row on screen, where Qt's box starts it; the pane's holds the
// blanks that hang at its end and the line's break too, so that the rows cover the text.
void tst_TextPaneAccessible::linesAreRowsAsInQt()
{
    QFETCH(QString, text);

    PaneBesidePlainTextEdit beside;
    beside.pane->setPlainText(text);
    beside.plain->setPlainText(text);
    QAccessibleTextInterface *pane = QAccessible::queryAccessibleInterface(beside.pane)->textInterface();
    QAccessibleTextInterface *qt = QAccessible::queryAccessibleInterface(beside.plain)->textInterface();
    // Offsets run to the size inclusive, so the caret place after the last character is asked too.
    for (int offset = 0; offset <= text.size(); ++offset) {
        // Before the first row, Qt's box answers the first row, with a warning: nothing is right.
        int rowStart = -1, rowEnd = -1;
        // Only the row's start and end are kept. They pick the sides asked next and are checked
        // against the row after.
        pane->textAtOffset(offset, QAccessible::LineBoundary, &rowStart, &rowEnd);
        // On the first row only "at" is asked. From any later row, "before" is asked as well.
        for (int side = rowStart == 0 ? 0 : -1; side <= 0; ++side) {
            int start = -2, end = -2, qtStart = -2, qtEnd = -2;
            const QString heard = side < 0 ? pane->textBeforeOffset(offset, QAccessible::LineBoundary, &start, &end)
                                           : pane->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
            const QString qtHeard = side < 0 ? qt->textBeforeOffset(offset, QAccessible::LineBoundary, &qtStart, &qtEnd)
                                             : qt->textAtOffset(offset, QAccessible::LineBoundary, &qtStart, &qtEnd);
            const QString where = QStringLiteral("offset %1, side %2: heard %3-%4 \"%5\", Qt %6-%7 \"%8\"")
                                      .arg(offset).arg(side).arg(start).arg(end).arg(Shown(heard))
                                      .arg(qtStart).arg(qtEnd).arg(Shown(qtHeard));
            // Same start as Qt. The pane's text begins with Qt's, and whatever follows is blanks
            // or a break.
            QVERIFY2(start == qtStart && heard.startsWith(qtHeard) && heard.mid(qtHeard.size()).trimmed().isEmpty(),
                     qPrintable(where));
            // The text told must be exactly the characters between the ends told with it.
            QCOMPARE(heard, text.mid(start, end - start));
        }
        // Qt's box answers the row itself for the row after; the pane, the row that starts
        // where the row ends.
        int nextStart = -2, nextEnd = -2;
        // Asked from every offset, not just rows' starts, so the row after must not depend on
        // where in the row the caret is.
        const QString after = pane->textAfterOffset(offset, QAccessible::LineBoundary, &nextStart, &nextEnd);
        // Only the last row ends at the size, so every other row has a next row starting at its
        // end. Past the last row the start is -1.
        if (rowEnd < text.size()) {
            QCOMPARE(nextStart, rowEnd);
            QCOMPARE(after, pane->textAtOffset(rowEnd, QAccessible::LineBoundary, &nextStart, &nextEnd));
        } else {
            QCOMPARE(nextStart, -1);
        }
    }
}

void tst_TextPaneAccessible::editsAsTyped_data()
{
    // The text before, with | for the caret; the edit: what replaces the characters from start to
    // end; the text after, with the caret; and the events heard.
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("heard");

    // The caret was at 0, yet it ends just after the insert: 1 + 2 = 3.
    QTest::newRow("insert") << "|ab cd" << 1 << 1 << "XY" << "aXY|b cd" << QStringList{"inserted 1 \"XY\"", "caret 3"};
    // An LF becomes CR LF, two inserts as from Enter, with the caret after both at 3.
    QTest::newRow("insert a break") << "ab|" << 1 << 1 << "\n" << "a\r\n|b"
                                    << QStringList{"inserted 1 \"\\r\"", "inserted 2 \"\\n\"", "caret 3"};
    QTest::newRow("delete") << "ab cd|" << 0 << 2 << "" << "| cd" << QStringList{"removed 0 \"ab\"", "caret 0"};
    // A start after the end deletes the same range as the forward row.
    QTest::newRow("delete backwards") << "ab cd|" << 2 << 0 << "" << "| cd" << QStringList{"removed 0 \"ab\"", "caret 0"};
    QTest::newRow("replace") << "|ab cd" << 1 << 3 << "QQQ" << "aQQQ|cd"
                             << QStringList{"removed 1 \"b \"", "inserted 1 \"QQQ\"", "caret 4"};
    // No bar in the text: the caret is not set before the edit.
    QTest::newRow("delete a selection") << "ab cd" << 0 << 5 << "" << "|" << QStringList{"removed 0 \"ab cd\"", "caret 0"};
    // End 99 is past the two characters, and only "b" at 1 is removed.
    QTest::newRow("past the end") << "ab|" << 1 << 99 << "" << "a|" << QStringList{"removed 1 \"b\"", "caret 1"};
}

// An assistive tool's edit is made as keys make it: the events, the caret after it, and one
// step to undo, apart from the typing before it.
void tst_TextPaneAccessible::editsAsTyped()
{
    QFETCH(QString, before);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, replacement);
    QFETCH(QString, after);
    QFETCH(QStringList, heard);

    ShownPane shown;
    const qsizetype caret = before.indexOf('|');
    const QString text = QString(before).remove('|');
    // All but the last character are set directly. The last is typed, so the undo history holds a
    // typing step before the edit. The text must not be empty.
    shown.pane->setPlainText(text.left(text.size() - 1));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(shown.pane);
    // The caret goes to the end of what was set, so the typed character lands last, rebuilding the
    // whole text.
    accessible->textInterface()->setCursorPosition(int(text.size() - 1));
    // Once the pane has taken the key, its text matches the row's text with the bar removed.
    QTest::keyClicks(shown.pane, text.right(1));
    // indexOf gives -1 when there is no bar, and then the caret stays where the typing left it.
    if (caret >= 0)
        accessible->textInterface()->setCursorPosition(int(caret));
    QTestAccessibility::clearEvents();

    QAccessibleEditableTextInterface *editor = accessible->editableTextInterface();
    QVERIFY(editor);
    // An empty range inserts, an empty replacement deletes, and anything else replaces, so each of
    // the three calls is run.
    if (start == end)
        editor->insertText(start, replacement);
    else if (replacement.isEmpty())
        editor->deleteText(start, end);
    else
        editor->replaceText(start, end, replacement);
    QCOMPARE(TextEventsOf(shown.pane), heard);
    QCOMPARE(Shown(shown.pane->toPlainText()), Shown(QString(after).remove('|')));
    // The expected caret is where the bar stands in the text after.
    QCOMPARE(accessible->textInterface()->cursorPosition(), after.indexOf('|'));

    // One Ctrl+Z must undo the whole edit and only it: the typed last character is still there
    // afterwards.
    QTest::keyClick(shown.pane, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Shown(shown.pane->toPlainText()), Shown(text));
}

void tst_TextPaneAccessible::soundsAsInQt_data()
{
    // The text, the selection before (anchor and caret), the keys, the clipboard for Ctrl+V.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("clipboard");

    // Offset 6 is the end of the six-character line, and 2 is inside it.
    QTest::newRow("Return at a line's end") << "_L 0x1" << 6 << 6 << QKeySequence(Qt::Key_Return) << QString();
    QTest::newRow("Return inside a line") << "_L 0x1" << 2 << 2 << QKeySequence(Qt::Key_Return) << QString();
    QTest::newRow("paste over a selection") << "ab cd" << 1 << 4 << QKeySequence("Ctrl+V") << "XY";
    // Anchor after caret: the selection runs backwards, from 4 to 1.
    QTest::newRow("paste over a selection made backwards") << "ab cd" << 4 << 1 << QKeySequence("Ctrl+V") << "XY";
    QTest::newRow("typing over a selection") << "ab cd" << 0 << 5 << QKeySequence("Z") << QString();
    QTest::newRow("Shift+Left") << "ab cd" << 5 << 5 << QKeySequence("Shift+Left") << QString();
    QTest::newRow("Left ends a selection") << "ab cd" << 2 << 4 << QKeySequence(Qt::Key_Left) << QString();
}

// What a screen reader hears of a line end and of a paste is what Qt's box makes it hear: the
// same events in the same order. Where Qt's box tells a change in one event, the pane tells what
// went and what came; its line end is two characters, told one at a time.
void tst_TextPaneAccessible::soundsAsInQt()
{
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, clipboard);

    PaneBesidePlainTextEdit beside;
    beside.pane->setPlainText(text);
    beside.plain->setPlainText(text);
    QApplication::clipboard()->setText(clipboard);
    // Index 0 holds the pane's events and index 1 Qt's box's, as the bool index below picks.
    QStringList heard[2];
    // The same setup and keys go to each box in turn. The clipboard, set once above, serves both.
    for (QWidget *box : {static_cast<QWidget *>(beside.pane), static_cast<QWidget *>(beside.plain)}) {
        QVERIFY(beside.tabInto(box));
        QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(box)->textInterface();
        // Selection number 0 from the anchor to the caret.
        reader->setSelection(0, anchor, caret);
        // With no selection, the caret is placed directly.
        if (anchor == caret)
            reader->setCursorPosition(caret);
        else if (box == beside.plain) { // Qt's box selects forwards only
            // The anchor is set first and the caret moved with KeepAnchor, so a backwards
            // selection keeps its direction.
            QTextCursor cursor = beside.plain->textCursor();
            cursor.setPosition(anchor);
            cursor.setPosition(caret, QTextCursor::KeepAnchor);
            beside.plain->setTextCursor(cursor);
        }
        QTestAccessibility::clearEvents();
        QTest::keySequence(box, keys);
        // True is 1, so Qt's box's events go to heard[1].
        heard[box == beside.plain] = TextEventsOf(box);
    }
    // Qt's box tells a replaced stretch in one event, what went as blanks, its line end as one
    // character, and a selection from anchor to caret: told here as the pane tells them.
    static const QRegularExpression selected(QStringLiteral("^selected (\\d+)-(\\d+)$"));
    // Captures the offset, the blanks standing for what went, and what came.
    static const QRegularExpression updated(QStringLiteral("^updated (\\d+) \"( *)\" to \"(.*)\"$"));
    static const QRegularExpression offset(QStringLiteral("(\\d+)"));
    // The one character in which Qt's box tells a line end.
    const QString lineEnd(QChar(0x2029));
    QStringList qt;
    // No line end seen yet. At INT_MAX no offset is greater, so nothing is shifted.
    int lineEndAt = INT_MAX;
    for (QString event : heard[1]) {
        // Matches the first number in the event, which in every event described is its offset.
        const QRegularExpressionMatch match = offset.match(event);
        // An offset after a line end Qt told as one character is one more in the pane, whose break
        // is CR LF. For example, Return at 6 gives Qt's caret 7, told here as 8.
        if (match.hasMatch() && match.captured(1).toInt() > lineEndAt)
            event.replace(match.capturedStart(1), match.capturedLength(1), QString::number(match.captured(1).toInt() + 1));
        // What went is rebuilt from the text before the keys, taking as many characters as there
        // are blanks. For example, three blanks at 1 in "ab cd" give removed 1 "b c".
        if (const QRegularExpressionMatch replaced = updated.match(event); replaced.hasMatch()) {
            const QString at = replaced.captured(1);
            qt << QStringLiteral("removed %1 \"%2\"").arg(at, text.mid(at.toInt(), replaced.captured(2).size()))
               << QStringLiteral("inserted %1 \"%2\"").arg(at, replaced.captured(3));
        } else if (const QRegularExpressionMatch selection = selected.match(event); selection.hasMatch()) {
            // The smaller bound first, so a selection told anchor-first matches the pane's
            // start-end order.
            const int from = selection.captured(1).toInt();
            const int to = selection.captured(2).toInt();
            qt << QStringLiteral("selected %1-%2").arg(std::min(from, to)).arg(std::max(from, to));
        } else if (event.endsWith("\"" + lineEnd + "\"")) {
            // Uses the offset from the first match, so later events can be shifted. One insert
            // becomes CR at that offset and LF just after it.
            lineEndAt = match.captured(1).toInt();
            qt << QStringLiteral("inserted %1 \"\\r\"").arg(lineEndAt) << QStringLiteral("inserted %1 \"\\n\"").arg(lineEndAt + 1);
        } else {
            qt << event;
        }
    }
    // Qt's events, rewritten, must equal the pane's in content and order.
    QCOMPARE(heard[0], qt);
}

// Creates the application object the widgets and clipboard need, then runs every slot of the
// class.
QTEST_MAIN(tst_TextPaneAccessible)
#include "tst_textpaneaccessible.moc"
