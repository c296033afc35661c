// A screen reader reads the panes' text and hears every change to it, its caret and selection.
// Runs where Qt's accessibility is on: a private D-Bus session with an accessibility bus.

#include "widgets/textpane.h"
#include "support/appfixture.h"
#include "support/shownpane.h"

#include <QAccessible>
#include <QClipboard>
#include <QTestAccessibility>
#include <QtTest>

// Checks, through Qt's accessibility layer, what a screen reader gets from the text panes: the
// text read by character offsets, the caret, the selection, the read-only state of the final pane,
// and the events that each edit, transfer and reset sends. initTestCase must turn accessibility on
// before any test runs, and init clears the recorded events so that each test sees only its own.
// Described turns each recorded event into a line of text, and TextEventsOf keeps the lines of one
// pane in the order they were sent. A table row can then list exactly what a key sequence should
// produce.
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
};

namespace {

// Writes CR and LF as the two-character escapes \r and \n, so a line break shows up in a compared
// line instead of splitting it.
QString Shown(QString text)
{
    return text.replace('\r', "\\r").replace('\n', "\\n");
}

// One event of the pane as a line of text, so that a mismatch shows what a screen reader heard.
QString Described(const QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto *inserted = static_cast<const QAccessibleTextInsertEvent *>(event);
        // changePosition is a character offset into the pane's text, the same unit that the test
        // rows use.
        return QStringLiteral("inserted %1 \"%2\"").arg(inserted->changePosition()).arg(Shown(inserted->textInserted()));
    }
    case QAccessible::TextRemoved: {
        const auto *removed = static_cast<const QAccessibleTextRemoveEvent *>(event);
        return QStringLiteral("removed %1 \"%2\"").arg(removed->changePosition()).arg(Shown(removed->textRemoved()));
    }
    case QAccessible::TextUpdated: {
        const auto *updated = static_cast<const QAccessibleTextUpdateEvent *>(event);
        // An update is a removal and an insertion at one position, so both texts go into the same
        // line.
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
    // Other event types give an empty line, and TextEventsOf drops empty lines.
    default:
        return {};
    }
}

// The text events the pane sent since the last clearEvents().
QStringList TextEventsOf(const QObject *pane)
{
    QStringList described;
    // events() holds everything recorded since the last clear, from every object, in the order it
    // was sent.
    for (const QAccessibleEvent *event : QTestAccessibility::events()) {
        const QString line = Described(event);
        // Filtering by both the pane and the type keeps the other pane's events and non-text
        // events out of the compared list.
        if (event->object() == pane && !line.isEmpty())
            described << line;
    }
    return described;
}

} // namespace

void tst_TextPaneAccessible::initTestCase()
{
    // Starts recording the events that Qt's accessibility sends; QTestAccessibility::events()
    // relies on this.
    QTestAccessibility::initialize();
    // A loaded machine may take a while to start the accessibility bus and its registry.
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "Qt's accessibility stayed off: no accessibility bus on D-Bus?",
                              30000);
}

void tst_TextPaneAccessible::init()
{
    // Without this, events left over from the previous test would show up in this test's list.
    QTestAccessibility::clearEvents();
}

void tst_TextPaneAccessible::readsTheTextInCharacters()
{
    ShownPane shown;
    // Holds a character that takes more than one UTF-8 byte and a CR LF pair, so byte and
    // character offsets differ.
    const QString text = QString::fromUtf8("caf\xC3\xA9\r\n_L 0x1");
    shown.pane->setPlainText(text);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(shown.pane);
    QVERIFY(accessible);
    QAccessibleTextInterface *textInterface = accessible->textInterface();
    QVERIFY(textInterface);

    // Offsets count characters, not the bytes the pane stores them in.
    QCOMPARE(textInterface->characterCount(), text.size());
    // Offsets 2 to 6 cover four characters: f, the multi-byte character, CR and LF.
    QCOMPARE(textInterface->text(2, 6), QString::fromUtf8("f\xC3\xA9\r\n"));
    textInterface->setCursorPosition(4);
    QCOMPARE(textInterface->cursorPosition(), 4);
    // Sets selection number 0 to span offsets 0 to 4.
    textInterface->setSelection(0, 0, 4);
    int start = -1, end = -1;
    textInterface->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 4);
    // The Value text is the whole text unchanged, with its CR LF pair kept.
    QCOMPARE(accessible->text(QAccessible::Value), text);
    QVERIFY(accessible->state().editable && accessible->state().multiLine);

    // A screen reader reads a line by the run of attributes around the caret: one run, all of it.
    textInterface->attributes(7, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, text.size());
}

void tst_TextPaneAccessible::finalPaneIsReadOnly()
{
    AppFixture main;
    QAccessibleInterface *final = QAccessible::queryAccessibleInterface(main.final());
    QCOMPARE(final->text(QAccessible::Name), QStringLiteral("Final File"));
    // Only the WIP pane reports itself as editable, so a screen reader treats only WIP as an
    // input.
    QVERIFY(final->state().readOnly && !final->state().editable);
    QAccessibleInterface *wip = QAccessible::queryAccessibleInterface(main.wip());
    QCOMPARE(wip->text(QAccessible::Name), QStringLiteral("WIP"));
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

    // One character that takes three bytes in UTF-8, so any byte offset would show up as a wrong
    // position.
    const QString euro = QString(QChar(0x20AC));
    // QKeySequence("X") has no Shift, so the key types a lowercase x.
    QTest::newRow("typing") << "ab|" << QKeySequence("X") << QString() << QStringList{"inserted 2 \"x\"", "caret 3"};
    QTest::newRow("typing after a three-byte character") << euro + "|" << QKeySequence("X") << QString()
                                                         << QStringList{"inserted 1 \"x\"", "caret 2"};
    // Enter inserts CR LF, two characters, so the caret goes from 1 to 3.
    QTest::newRow("Enter") << "a|b" << QKeySequence(Qt::Key_Return) << QString()
                           << QStringList{"inserted 1 \"\\r\\n\"", "caret 3"};
    QTest::newRow("Backspace") << "ab|" << QKeySequence(Qt::Key_Backspace) << QString()
                               << QStringList{"removed 1 \"b\"", "caret 1"};
    // Backspace removes the whole CR LF pair at once, and the caret moves from 3 back to 1.
    QTest::newRow("Backspace over CR LF") << "a\r\n|b" << QKeySequence(Qt::Key_Backspace) << QString()
                                          << QStringList{"removed 1 \"\\r\\n\"", "caret 1"};
    // Delete leaves the caret at 0, so no caret event is expected.
    QTest::newRow("Delete") << "|ab" << QKeySequence(Qt::Key_Delete) << QString()
                            << QStringList{"removed 0 \"a\""};
    // Ctrl+Backspace removes the word before the caret, from offset 5 back to 3.
    QTest::newRow("Ctrl+Backspace") << "ab cd|" << QKeySequence("Ctrl+Backspace") << QString()
                                    << QStringList{"removed 3 \"cd\"", "caret 3"};
    QTest::newRow("Left") << euro + "b|" << QKeySequence(Qt::Key_Left) << QString() << QStringList{"caret 1"};
    QTest::newRow("Ctrl+Home") << "a\r\nb|" << QKeySequence("Ctrl+Home") << QString() << QStringList{"caret 0"};
    // The selection event comes before the caret event, and the caret sits at the start of the
    // selection.
    QTest::newRow("Shift+Left") << "ab|" << QKeySequence("Shift+Left") << QString()
                                << QStringList{"selected 1-2", "caret 1"};
    QTest::newRow("Ctrl+A") << "a|b" << QKeySequence("Ctrl+A") << QString() << QStringList{"selected 0-2", "caret 2"};
    // Replacing a selection is heard as a removal followed by an insertion, not as one update;
    // then an empty selection is heard at the new caret.
    QTest::newRow("typing over a selection") << "ab|" << QKeySequence("Ctrl+A, X") << QString()
                                             << QStringList{"selected 0-2", "removed 0 \"ab\"", "inserted 0 \"x\"",
                                                            "selected 1-1", "caret 1"};
    // Right collapses the selection at its end, 2, and reports it as an empty selection.
    QTest::newRow("Right ends a selection") << "ab|" << QKeySequence("Shift+Left, Right") << QString()
                                            << QStringList{"selected 1-2", "caret 1", "selected 2-2", "caret 2"};
    // The pasted LF becomes CR LF: the euro, CR, LF, _ and L make 5 characters inserted at 1,
    // which puts the caret at 6.
    QTest::newRow("paste with a break") << "a|" << QKeySequence("Ctrl+V") << euro + "\n_L"
                                        << QStringList{"inserted 1 \"" + euro + "\\r\\n_L\"", "caret 6"};
    const QString withNul = QStringLiteral("A") + QChar(0) + QStringLiteral("B");
    // The NUL stays in the text as a character of its own, so the caret ends at 3.
    QTest::newRow("paste with a NUL") << "|" << QKeySequence("Ctrl+V") << withNul
                                      << QStringList{"inserted 0 \"" + withNul + "\"", "caret 3"};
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
    // The offset of '|' in before is also the caret's character offset once the '|' is removed.
    const qsizetype caret = before.indexOf('|');
    shown.pane->setPlainText(before.remove(caret, 1));
    QAccessible::queryAccessibleInterface(shown.pane)->textInterface()->setCursorPosition(int(caret));
    QApplication::clipboard()->setText(clipboard);
    // Clears the events of the setup above, so that only the keys' events are compared.
    QTestAccessibility::clearEvents();

    QTest::keySequence(shown.pane, keys);
    QCOMPARE(TextEventsOf(shown.pane), heard);
}

void tst_TextPaneAccessible::transferIsHeard()
{
    AppFixture main;
    main.wip()->setPlainText("_L 0x1\r\n");
    main.final()->setPlainText("old");
    QTestAccessibility::clearEvents();

    // The transfer is heard as the removal of the old final text, then an insertion that adds a CR
    // LF after the WIP text; WIP itself sends nothing.
    main.trigger("transfer");
    QCOMPARE(TextEventsOf(main.final()),
             (QStringList{"removed 0 \"old\"", "inserted 0 \"_L 0x1\\r\\n\\r\\n\""}));
    QVERIFY(TextEventsOf(main.wip()).isEmpty());
}

void tst_TextPaneAccessible::resetIsHeard()
{
    AppFixture main;
    main.wip()->setPlainText("_L 0x1");
    // Puts the caret at the end of the six characters, so the reset must move it back to 0.
    QAccessible::queryAccessibleInterface(main.wip())->textInterface()->setCursorPosition(6);
    QTestAccessibility::clearEvents();

    main.trigger("Command4");
    QCOMPARE(TextEventsOf(main.wip()), (QStringList{"removed 0 \"_L 0x1\"", "caret 0"}));
}

QTEST_MAIN(tst_TextPaneAccessible)
#include "tst_textpaneaccessible.moc"
