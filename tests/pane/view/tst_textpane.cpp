// The text panes as widgets: they show, scroll, paint and hand their events to their control.

#include "view/textpane.h"
#include "support/contextmenu.h"
#include "support/keyscript.h"
#include "support/markedpane.h"
#include "support/modaldialogs.h"
#include "support/shownpane.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

class tst_TextPane : public QObject
{
    Q_OBJECT

private slots:
    void looksLikeATextBox();
    void takesItsWindowsFont();
    void codeEditorKeysDoNothing_data();
    void codeEditorKeysDoNothing();
    void itsKeysComeBeforeTheWindowsShortcuts_data();
    void itsKeysComeBeforeTheWindowsShortcuts();
    void ctrlWheelDoesNotZoom();
    void mouseSelects();
    void wrapsAtWordsByTheFontsAdvances_data();
    void wrapsAtWordsByTheFontsAdvances();
    void typingInAVeryLongLineKeepsItsRows();
    void dropsTextAtTheDropPoint_data();
    void dropsTextAtTheDropPoint();
    void refusesDropsItCannotTake_data();
    void refusesDropsItCannotTake();
    void showsWhereADropWouldGo();
    void draggingOutOffersOnlyACopy();
    void preeditChangesNoText_data();
    void preeditChangesNoText();
    void preeditIsDrawn();
    void preeditPushesTheRowAlong_data();
    void preeditPushesTheRowAlong();
    void readOnlyTurnsInputMethodsAway();
    void wheelStepsAddUpToNotches_data();
    void wheelStepsAddUpToNotches();
    void pixelsScrollByRows_data();
    void pixelsScrollByRows();
    void scrollingStopsAtTheLastRow_data();
    void scrollingStopsAtTheLastRow();
    void scrollBarStepsByRows_data();
    void scrollBarStepsByRows();
    void scrollBarDraggedThroughALongLine_data();
    void scrollBarDraggedThroughALongLine();
    void contextMenuOfATextBox_data();
    void contextMenuOfATextBox();
    void pasteIsOfferedWithoutReadingTheClipboard();
    void contextMenuItemsAct_data();
    void contextMenuItemsAct();
    void selectionIsOneBandOfColour_data();
    void selectionIsOneBandOfColour();
    void editsRepaintWholeGlyphs_data();
    void editsRepaintWholeGlyphs();
    void editAcrossALineBreakShowsAsAFreshPane_data();
    void editAcrossALineBreakShowsAsAFreshPane();
    void fontChangeWhileScrolledToTheEnd_data();
    void fontChangeWhileScrolledToTheEnd();
};

void tst_TextPane::looksLikeATextBox()
{
    TextPane pane;
    pane.setPlainText(QString::fromUtf8("\xC3\xA9t\xC3\xA9\r\nx"));
    // Each character is one step for the caret, whatever its bytes; CR LF is one character.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&pane, &right);
    QCOMPARE(pane.caret(), 2);
    pane.select(5, 5);
    QApplication::sendEvent(&pane, &right);
    QCOMPARE(pane.caret(), 7);
    QCOMPARE(pane.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The vertical scroll bar shows whether or not the text overflows.
    pane.resize(200, 100);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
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
    shown.pane->select(0, 7); // "_c0 one", selected
    QTest::keyClick(shown.pane, key.key(), key.keyboardModifiers());
    QCOMPARE(shown.pane->toPlainText(), "_c0 one\r\n_L two");
    QCOMPARE(shown.pane->font().pointSizeF(), shown.window.font().pointSizeF());

    // Insert does not switch to overtype: typing after it still inserts.
    QTest::keyClick(shown.pane, Qt::Key_Insert);
    QTest::keyClick(shown.pane, Qt::Key_Home);
    QTest::keyClicks(shown.pane, "X");
    QCOMPARE(shown.pane->toPlainText(), "X_c0 one\r\n_L two");
}

void tst_TextPane::itsKeysComeBeforeTheWindowsShortcuts_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("after");
    QTest::newRow("Right") << QKeyCombination(Qt::Key_Right) << "one t|wo\r\nthree";
    QTest::newRow("Shift+Left") << QKeyCombination(Qt::ShiftModifier, Qt::Key_Left) << "one| [two\r\nthree";
    QTest::newRow("End") << QKeyCombination(Qt::Key_End) << "one two|\r\nthree";
    QTest::newRow("Ctrl+Home") << QKeyCombination(Qt::ControlModifier, Qt::Key_Home) << "|one two\r\nthree";
    QTest::newRow("Ctrl+Shift+End") << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_End)
                                    << "one [two\r\nthree|";
    QTest::newRow("Ctrl+Left") << QKeyCombination(Qt::ControlModifier, Qt::Key_Left) << "|one two\r\nthree";
    QTest::newRow("Delete") << QKeyCombination(Qt::Key_Delete) << "one |wo\r\nthree";
    QTest::newRow("Ctrl+A") << QKeyCombination(Qt::ControlModifier, Qt::Key_A) << "[one two\r\nthree|";
}

// A window's shortcut on a key that the pane moves or edits by waits: the pane takes the key.
void tst_TextPane::itsKeysComeBeforeTheWindowsShortcuts()
{
    QFETCH(QKeyCombination, key);
    QFETCH(QString, after);

    ShownPane shown;
    QAction shortcut(&shown.window);
    shortcut.setShortcut(key);
    shown.window.addAction(&shortcut);
    QSignalSpy triggered(&shortcut, &QAction::triggered);
    setUp(shown.pane, marked("one |two\r\nthree"));
    QTest::keyClick(shown.pane, key.key(), key.keyboardModifiers());
    QCOMPARE(heldBy(shown.pane).toString(), marked(after).toString());
    QCOMPARE(triggered.count(), 0);
}

void tst_TextPane::ctrlWheelDoesNotZoom()
{
    ShownPane shown;
    shown.pane->setPlainText(QString("line\r\n").repeated(200));
    QWheelEvent wheel(QPointF(10, 10), shown.pane->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(shown.pane->viewport(), &wheel);
    QCOMPARE(shown.pane->font().pointSizeF(), shown.window.font().pointSizeF());
    // The wheel still scrolls.
    QVERIFY(shown.pane->verticalScrollBar()->value() > 0);
}

void tst_TextPane::mouseSelects()
{
    ShownPane shown;
    shown.pane->setPlainText("_L 0x2012F3A8 0x000003E7\r\nsecond line");
    QWidget *viewport = shown.pane->viewport();
    const QPoint onL = shown.pane->caretRect(1).center() - QPoint(3, 0);
    const QPoint inWord = shown.pane->caretRect(6).center();
    const QPoint secondLine = shown.pane->caretRect(29).center();

    QTest::mouseClick(viewport, Qt::LeftButton, {}, inWord);
    QCOMPARE(shown.pane->caret(), 6);
    QVERIFY(!shown.pane->hasSelection());

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, secondLine);
    QCOMPARE(shown.pane->anchor(), 6);
    QCOMPARE(shown.pane->caret(), 29);

    QTest::mousePress(viewport, Qt::LeftButton, {}, onL);
    QTest::mouseMove(viewport, inWord);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, inWord);
    QCOMPARE(shown.pane->anchor(), 1);
    QCOMPARE(shown.pane->caret(), 6);

    QTest::mouseDClick(viewport, Qt::LeftButton, {}, inWord);
    QCOMPARE(shown.pane->anchor(), 3);
    QCOMPARE(shown.pane->caret(), 13); // the word 0x2012F3A8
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
    QFont plain = shown.pane->font();
    plain.setKerning(false);
    const QFontMetricsF metrics(plain);
    const qreal width = shown.pane->viewport()->width() - 4;

    // Walk the text by rows on screen: each row fits the width, and the next row's first
    // character would not have fitted; a row ends after a blank unless one word fills it.
    qsizetype rowStart = 0;
    int y = shown.pane->caretRect(0).center().y();
    while (rowStart < text.size()) {
        qsizetype rowEnd = shown.pane->document().utf16Offset(
            shown.pane->positionAt(QPoint(shown.pane->viewport()->width() - 1, y)));
        // The caret stops before the blank that a wrapped row broke at; the row holds it.
        if (rowEnd < text.size() && text.at(rowEnd) == u' ')
            ++rowEnd;
        const QString row = text.mid(rowStart, rowEnd - rowStart);
        // Blanks at a row's end may hang past the edge, as in Qt's text boxes.
        const QString fitting = QString(row).replace(QRegularExpression(QStringLiteral(" +$")), QString());
        QVERIFY2(metrics.horizontalAdvance(fitting) <= width + 0.5, qPrintable(row));
        if (rowEnd < text.size()) {
            const QString nextWord = text.mid(rowEnd).section(u' ', 0, 0);
            QVERIFY2(metrics.horizontalAdvance(row + nextWord.left(1)) > width - 0.5 || row.endsWith(u' '),
                     qPrintable(row));
            QVERIFY(row.endsWith(u' ') || !row.contains(u' '));
        }
        rowStart = rowEnd;
        y += shown.pane->caretRect(0).height();
        if (y > shown.pane->viewport()->height())
            break;
    }
}

void tst_TextPane::typingInAVeryLongLineKeepsItsRows()
{
    ShownPane shown;
    const QString line = QString("_L 0x2012F3A8 ").repeated(20000);
    shown.pane->setPlainText(line);
    QTest::keyClick(shown.pane, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(shown.pane, "ab");
    QCOMPARE(shown.pane->toPlainText(), line + "ab");
    // The caret's row is the last on screen, at the end of the text.
    QVERIFY(shown.pane->caretRect(shown.pane->caret()).bottom() <= shown.pane->viewport()->height());
    QVERIFY(shown.pane->caretRect(shown.pane->caret()).top() >= 0);
}

namespace {

// The answers a pane gives a drag from another program that enters, moves and drops at point,
// offering a copy or a move, as the window system delivers it to the viewport.
struct DropAnswers
{
    bool enterAccepted;
    bool moveAccepted;
    bool dropAccepted;
    Qt::DropAction moveAction;
    Qt::DropAction dropAction;
};

DropAnswers dragAndDrop(TextPane *pane, const QMimeData *data, QPoint point)
{
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(point, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane->viewport(), &enter);
    QDragMoveEvent move(point, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane->viewport(), &move);
    QDropEvent drop(point, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane->viewport(), &drop);
    return {enter.isAccepted(), move.isAccepted(), drop.isAccepted(), move.dropAction(), drop.dropAction()};
}

// The smallest rectangle holding every pixel that differs between two pictures of a size.
QRect differing(const QImage &one, const QImage &other)
{
    QRect found;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (one.pixel(x, y) != other.pixel(x, y))
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

// The pane's viewport as a full paint draws it now.
QImage picture(TextPane *pane)
{
    return pane->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether the pane paints anything but its background, which its bottom right corner shows.
bool showsText(TextPane *pane)
{
    const QImage painted = picture(pane);
    if (painted.isNull())
        return false;
    const QRgb background = painted.pixel(painted.width() - 1, painted.height() - 1);
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            if (painted.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

// The widget as the window system shows it: what was last painted into its window, not a fresh
// rendering, so that a part left unpainted after a change still shows what was there before.
QImage onScreen(QWidget *widget)
{
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return widget->screen()
        ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Each row on screen as the UTF-16 offsets where it starts and where End takes the caret.
QString rowsOnScreen(TextPane *pane)
{
    QStringList rows;
    const int height = pane->caretRect(0).height();
    const int right = pane->viewport()->width() - 1;
    for (int y = height / 2; y < pane->viewport()->height(); y += height) {
        const QString row = QStringLiteral("%1-%2")
                                .arg(pane->document().utf16Offset(pane->positionAt(QPoint(0, y))))
                                .arg(pane->document().utf16Offset(pane->positionAt(QPoint(right, y))));
        if (!rows.isEmpty() && rows.last() == row)
            break; // past the last row
        rows << row;
    }
    return rows.join(u' ');
}

// What an input method learns by asking the pane, as it asks: by an event.
QVariant askedByInputMethod(TextPane *pane, Qt::InputMethodQuery query)
{
    QInputMethodQueryEvent event(query);
    QApplication::sendEvent(pane, &event);
    return event.value(query);
}

QRectF inputMethodCaret(TextPane *pane)
{
    return askedByInputMethod(pane, Qt::ImCursorRectangle).toRectF();
}

void wheel(TextPane *pane, QPoint pixels, QPoint degreesInEighths)
{
    const QPointF at(10, 10);
    QWheelEvent event(at, pane->viewport()->mapToGlobal(at), pixels, degreesInEighths, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane->viewport(), &event);
}

// Short lines of ten bytes each, one row each, many more than a pane shows.
QString numberedLines()
{
    QString text;
    for (int line = 0; line < 300; ++line)
        text += QStringLiteral("line %1\r\n").arg(line, 3, 10, QLatin1Char('0'));
    return text;
}

// A shown pane holding a text, with the height of its rows and how many of them it shows whole.
struct ScrolledPane : ShownPane
{
    explicit ScrolledPane(const QString &text)
    {
        pane->setPlainText(text);
        lineHeight = pane->caretRect(0).height();
        rows = pane->viewport()->height() / lineHeight;
    }
    int lineHeight = 0;
    int rows = 0;
};

void putOnClipboard(const QString &text)
{
    if (text.isEmpty())
        QApplication::clipboard()->clear();
    else
        QApplication::clipboard()->setText(text);
}

// Two narrow panes side by side in a shown window, so that lines wrap: one to edit and a fresh
// one to show how the edited text should look. Neither takes the focus, so no caret blinks in
// what is compared; keys reach the edited pane all the same.
struct EditedBesideFresh
{
    QWidget window;
    TextPane *edited = new TextPane(&window);
    TextPane *fresh = new TextPane(&window);

    EditedBesideFresh()
    {
        for (TextPane *pane : {edited, fresh})
            pane->setFocusPolicy(Qt::NoFocus);
        edited->setGeometry(0, 0, 170, 240);
        fresh->setGeometry(180, 0, 170, 240);
        window.resize(350, 240);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            QTest::qFail("the panes' window was never exposed", __FILE__, __LINE__);
    }
};

} // namespace

// Drops ---------------------------------------------------------------------------------------

void tst_TextPane::dropsTextAtTheDropPoint_data()
{
    QTest::addColumn<QString>("before"); // with the pane's selection marked
    QTest::addColumn<int>("at");         // where the drop is, as a UTF-16 offset
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("after"); // with the caret marked

    QTest::newRow("a word into a line") << "|_L 0x2012F3A8\r\n_L 1" << 3 << "X " << "_L X |0x2012F3A8\r\n_L 1";
    QTest::newRow("line breaks made CR LF") << "|ab\r\ncd" << 1 << "1\n2\r3\r\n4" << "a1\r\n2\r\n3\r\n4|b\r\ncd";
    QTest::newRow("at a line's end") << "|ab\r\ncd" << 2 << "\nx" << "ab\r\nx|\r\ncd";
    QTest::newRow("at the text's end") << "ab\r\n|cd" << 6 << "e" << "ab\r\ncde|";
    QTest::newRow("NUL and lone breaks around kept") << "|a" + QString(QChar(0)) + "b\rc\nd" << 2 << "Y"
                                                     << "a" + QString(QChar(0)) + "Y|b\rc\nd";
    QTest::newRow("a NUL dropped") << "|ab" << 1 << "x" + QString(QChar(0)) + "y"
                                   << "ax" + QString(QChar(0)) + "y|b";
    QTest::newRow("a selection elsewhere stays") << "[ab| cd" << 5 << "X" << "ab cdX|";
    QTest::newRow("into the selection, which stays") << "a[bc|d" << 2 << "X" << "abX|cd";
}

void tst_TextPane::dropsTextAtTheDropPoint()
{
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(QString, dropped);
    QFETCH(QString, after);

    ShownPane shown;
    setUp(shown.pane, marked(before));
    QMimeData data;
    data.setText(dropped);
    const DropAnswers answers = dragAndDrop(shown.pane, &data, pointAt(shown.pane, at));
    QVERIFY(answers.enterAccepted);
    QVERIFY(answers.moveAccepted);
    QVERIFY(answers.dropAccepted);
    // Another program's text is copied in, never moved: the other program keeps it.
    QCOMPARE(answers.moveAction, Qt::CopyAction);
    QCOMPARE(answers.dropAction, Qt::CopyAction);
    QCOMPARE(heldBy(shown.pane).toString(), marked(after).toString());

    // One step takes the whole drop back, and makes it again.
    QTest::keyClick(shown.pane, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shown.pane->toPlainText(), marked(before).text);
    QTest::keyClick(shown.pane, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shown.pane->toPlainText(), marked(after).text);
}

void tst_TextPane::refusesDropsItCannotTake_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("text on a read-only pane") << true << "text/plain" << QByteArray("dropped");
    QTest::newRow("a picture") << false << "image/png" << QByteArray("\x89PNG\r\n\x1a\n", 8);
    QTest::newRow("bytes of no kind") << false << "application/octet-stream" << QByteArray("x");
    QTest::newRow("a picture on a read-only pane") << true << "image/png" << QByteArray("\x89PNG\r\n\x1a\n", 8);
}

void tst_TextPane::refusesDropsItCannotTake()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, format);
    QFETCH(QByteArray, data);

    ShownPane shown;
    shown.pane->setReadOnly(readOnly);
    shown.pane->setPlainText("_L 0x2012F3A8\r\n");
    // The window system offers a drag only to a widget that takes drops.
    QCOMPARE(shown.pane->viewport()->acceptDrops(), !readOnly);

    QMimeData mimeData;
    mimeData.setData(format, data);
    const DropAnswers answers = dragAndDrop(shown.pane, &mimeData, pointAt(shown.pane, 3));
    QVERIFY(!answers.enterAccepted);
    QVERIFY(!answers.moveAccepted);
    QVERIFY(!answers.dropAccepted);
    QCOMPARE(shown.pane->toPlainText(), "_L 0x2012F3A8\r\n");
}

void tst_TextPane::showsWhereADropWouldGo()
{
    ShownPane shown;
    shown.pane->setPlainText("_L 0x2012F3A8\r\n_L 0x000003E7");
    shown.pane->clearFocus(); // no caret of its own
    QWidget *viewport = shown.pane->viewport();
    const QImage before = picture(shown.pane);
    QMimeData data;
    data.setText("x");

    QDragEnterEvent enter(pointAt(shown.pane, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    // A caret shows where the text would go, and follows the drag; nothing else changes.
    for (const qsizetype offset : {3, 5, 20}) {
        QDragMoveEvent move(pointAt(shown.pane, offset), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QVERIFY(move.isAccepted());
        QCOMPARE(move.dropAction(), Qt::CopyAction);
        const QRect changed = differing(before, picture(shown.pane));
        QVERIFY2(!changed.isEmpty(), qPrintable(QStringLiteral("no drop caret at %1").arg(offset)));
        QVERIFY2(shown.pane->caretRect(shown.pane->document().positionOfUtf16(offset)).contains(changed),
                 qPrintable(QStringLiteral("more than a caret changed at %1").arg(offset)));
    }
    QDragLeaveEvent leave;
    QApplication::sendEvent(viewport, &leave);
    QCOMPARE(picture(shown.pane), before);
    QCOMPARE(shown.pane->toPlainText(), "_L 0x2012F3A8\r\n_L 0x000003E7");
}

void tst_TextPane::draggingOutOffersOnlyACopy()
{
    // Offscreen, a drag ends as soon as it starts, dropped nowhere; on a real window system it
    // would wait in its own loop for a drop.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("a drag out waits for a drop on a real window system");

    ShownPane shown;
    const QString text = "_L 0x2012F3A8" + QString(QChar(0)) + "\r\n_L 1";
    shown.pane->setPlainText(text);
    shown.pane->select(3, 16); // "0x2012F3A8", the NUL and the line break
    QWidget *viewport = shown.pane->viewport();
    const QPoint inSelection = shown.pane->caretRect(5).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, inSelection);
    QTest::mouseMove(viewport, inSelection + QPoint(QApplication::startDragDistance() + 2, 0));

    // The drag is deleted on the next pass of the event loop; none has run since it ended.
    const QPointer<QDrag> drag = shown.pane->findChild<QDrag *>();
    QVERIFY(drag);
    QCOMPARE(drag->supportedActions(), Qt::DropActions(Qt::CopyAction));
    QCOMPARE(drag->mimeData()->text(), text.mid(3, 13));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, inSelection + QPoint(QApplication::startDragDistance() + 2, 0));
    QCOMPARE(shown.pane->toPlainText(), text);
    QCOMPARE(shown.pane->anchor(), 3);
    QCOMPARE(shown.pane->caret(), 16);
}

// Input methods -------------------------------------------------------------------------------

void tst_TextPane::preeditChangesNoText_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<int>("cursor"); // in the preedit; none when below zero
    QTest::addColumn<QString>("beforeCursor");

    QTest::newRow("at the end") << "ab|" << "xy" << -1 << "xy";
    QTest::newRow("in a line") << "a|b\r\nc" << "xyz" << -1 << "xyz";
    QTest::newRow("its cursor inside it") << "a|b" << "xyz" << 1 << "x";
    QTest::newRow("its cursor at its start") << "a|b" << "xyz" << 0 << "";
    QTest::newRow("wide characters") << "|" << QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC") << -1
                                     << QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC");
}

void tst_TextPane::preeditChangesNoText()
{
    QFETCH(QString, before);
    QFETCH(QString, preedit);
    QFETCH(int, cursor);
    QFETCH(QString, beforeCursor);

    ShownPane shown;
    setUp(shown.pane, marked(before));
    const QRectF caret = inputMethodCaret(shown.pane);

    QList<QInputMethodEvent::Attribute> attributes;
    if (cursor >= 0)
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, cursor, 1, QVariant());
    QInputMethodEvent composing(preedit, attributes);
    QApplication::sendEvent(shown.pane, &composing);
    QCOMPARE(heldBy(shown.pane).toString(), marked(before).toString());
    // The input method's window follows the caret within what is being composed.
    const QRectF moved = inputMethodCaret(shown.pane);
    const qreal width = QFontMetricsF(shown.pane->viewport()->font()).horizontalAdvance(beforeCursor);
    QCOMPARE(moved.top(), caret.top());
    QVERIFY2(qAbs(moved.left() - caret.left() - width) <= 1,
             qPrintable(QStringLiteral("moved by %1, not %2").arg(moved.left() - caret.left()).arg(width)));

    // Given up, it leaves everything as it was.
    QInputMethodEvent cancelled;
    QApplication::sendEvent(shown.pane, &cancelled);
    QCOMPARE(heldBy(shown.pane).toString(), marked(before).toString());
    QCOMPARE(inputMethodCaret(shown.pane), caret);

    // Committed, it leaves nothing being composed: the input method's caret is the pane's.
    QApplication::sendEvent(shown.pane, &composing);
    QInputMethodEvent committing;
    committing.setCommitString(preedit);
    QApplication::sendEvent(shown.pane, &committing);
    QCOMPARE(inputMethodCaret(shown.pane).topLeft(),
             QPointF(shown.pane->caretRect(shown.pane->caret()).translated(shown.pane->viewport()->pos()).topLeft()));
}

void tst_TextPane::preeditIsDrawn()
{
    ShownPane shown;
    setUp(shown.pane, marked("_L 0x20|12\r\n_L 0x30"));
    shown.pane->clearFocus(); // no blinking caret in the pictures
    QWidget *viewport = shown.pane->viewport();
    const QImage before = picture(shown.pane);
    QTRY_COMPARE(onScreen(viewport), before);
    const QRect caret = shown.pane->caretRect(shown.pane->caret());
    const QRect caretRow(0, caret.top(), viewport->width(), caret.height());

    // What is being composed shows in the caret's row, all of it: the pane repaints by rows.
    QInputMethodEvent composing("xyz", {});
    QApplication::sendEvent(shown.pane, &composing);
    const QImage withPreedit = picture(shown.pane);
    const QRect changed = differing(before, withPreedit);
    QVERIFY(!changed.isEmpty());
    QVERIFY2(caretRow.contains(changed), qPrintable(QStringLiteral("changed: %1,%2 %3x%4, the row: %5,%6 %7x%8")
                                                        .arg(changed.x()).arg(changed.y()).arg(changed.width())
                                                        .arg(changed.height()).arg(caretRow.x()).arg(caretRow.y())
                                                        .arg(caretRow.width()).arg(caretRow.height())));
    QTRY_COMPARE(onScreen(viewport), withPreedit);

    QInputMethodEvent cancelled;
    QApplication::sendEvent(shown.pane, &cancelled);
    QCOMPARE(picture(shown.pane), before);
    QTRY_COMPARE(onScreen(viewport), before);
}

void tst_TextPane::preeditPushesTheRowAlong_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("plain text") << "_L 0x20|12 ab\r\n_L 0x30";
    // Laid out by Qt's text layout, for the combining accent.
    QTest::newRow("shaped text") << "_L e\u0301 0x20|12 ab\r\n_L 0x30";
    QTest::newRow("right-to-left text") << "\u05E9\u05DC\u05D5\u05DD \u05E2|\u05D5\u05DC\u05DD ab\r\n_L 0x30";
}

// What is being composed shows as if it were typed, underlined: the rest of the row moves along
// by its width, nothing is drawn over it.
void tst_TextPane::preeditPushesTheRowAlong()
{
    QFETCH(QString, before);

    ShownPane shown;
    setUp(shown.pane, marked(before));
    shown.pane->clearFocus(); // no blinking caret in the pictures
    const QRect caret = shown.pane->caretRect(shown.pane->caret());
    const QString composed = QStringLiteral("xyz");

    QInputMethodEvent composing(composed, {});
    QApplication::sendEvent(shown.pane, &composing);
    const QImage withPreedit = picture(shown.pane);
    QInputMethodEvent committing;
    committing.setCommitString(composed);
    QApplication::sendEvent(shown.pane, &committing);
    const QImage typed = picture(shown.pane);

    const qreal width = QFontMetricsF(shown.pane->viewport()->font()).horizontalAdvance(composed);
    const QRect composedCells(caret.left() - 1, caret.top(), qCeil(width) + 2, caret.height());
    const QRect changed = differing(withPreedit, typed);
    QVERIFY(!changed.isEmpty()); // the underline
    QVERIFY2(composedCells.contains(changed),
             qPrintable(QStringLiteral("differs at %1,%2 %3x%4 beyond the composed text at %5,%6 %7x%8")
                            .arg(changed.x()).arg(changed.y()).arg(changed.width()).arg(changed.height())
                            .arg(composedCells.x()).arg(composedCells.y()).arg(composedCells.width())
                            .arg(composedCells.height())));
}

// The widget's part of read-only: it tells Qt that it takes no input method, and takes them again
// once editable. That the control refuses their text is tst_panecontrol's.
void tst_TextPane::readOnlyTurnsInputMethodsAway()
{
    ShownPane shown;
    shown.pane->setReadOnly(true);
    QVERIFY(!shown.pane->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(!askedByInputMethod(shown.pane, Qt::ImEnabled).toBool());

    shown.pane->setReadOnly(false);
    QVERIFY(shown.pane->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(askedByInputMethod(shown.pane, Qt::ImEnabled).toBool());
}

// The wheel -----------------------------------------------------------------------------------

void tst_TextPane::wheelStepsAddUpToNotches_data()
{
    // Eighths of a degree, as QWheelEvent counts; a notch of an ordinary wheel is 120.
    QTest::addColumn<QList<int>>("fine");
    QTest::addColumn<QList<int>>("notches");

    const auto times = [](int step, int count) { return QList<int>(count, step); };
    QTest::newRow("eighths of a notch") << times(-15, 8) << QList<int>{-120};
    QTest::newRow("halves of a notch") << times(-60, 2) << QList<int>{-120};
    QTest::newRow("tenths of a notch") << times(-12, 10) << QList<int>{-120};
    QTest::newRow("three notches in eighths") << times(-15, 24) << times(-120, 3);
    QTest::newRow("down, then back up in eighths") << times(-120, 2) + times(15, 8) << QList<int>{-120};
}

void tst_TextPane::wheelStepsAddUpToNotches()
{
    QFETCH(QList<int>, fine);
    QFETCH(QList<int>, notches);

    ShownPane byFineSteps;
    ShownPane byNotches;
    for (ShownPane *shown : {&byFineSteps, &byNotches})
        shown->pane->setPlainText(numberedLines());
    for (const int step : fine)
        wheel(byFineSteps.pane, {}, QPoint(0, step));
    for (const int step : notches)
        wheel(byNotches.pane, {}, QPoint(0, step));

    QVERIFY(byNotches.pane->verticalScrollBar()->value() > 0);
    QCOMPARE(byFineSteps.pane->verticalScrollBar()->value(), byNotches.pane->verticalScrollBar()->value());
    QCOMPARE(byFineSteps.pane->positionAt(QPoint(1, 1)), byNotches.pane->positionAt(QPoint(1, 1)));
}

void tst_TextPane::pixelsScrollByRows_data()
{
    // A touchpad's steps, in rows: each is sent as the nearest whole number of pixels, the
    // pixels of all adding up to the rows of all.
    QTest::addColumn<QList<qreal>>("steps");
    QTest::addColumn<int>("rows");

    QTest::newRow("a row") << QList<qreal>{-1} << 1;
    QTest::newRow("half a row, twice") << QList<qreal>{-0.5, -0.5} << 1;
    QTest::newRow("less than a row") << QList<qreal>{-0.8} << 0;
    QTest::newRow("tenths of a row") << QList<qreal>(10, -0.1) << 1;
    QTest::newRow("thirds of three rows") << QList<qreal>(9, -1.0 / 3) << 3;
    QTest::newRow("three rows at once") << QList<qreal>{-3} << 3;
    QTest::newRow("down two, up one") << QList<qreal>{-2, 1} << 1;
    QTest::newRow("up at the top") << QList<qreal>{1} << 0;
}

void tst_TextPane::pixelsScrollByRows()
{
    QFETCH(QList<qreal>, steps);
    QFETCH(int, rows);

    ShownPane shown;
    shown.pane->setPlainText(numberedLines());
    const int lineHeight = shown.pane->caretRect(0).height();
    qreal sum = 0;
    int sent = 0;
    for (const qreal step : steps) {
        sum += step;
        const int pixels = qRound(sum * lineHeight) - sent;
        sent += pixels;
        wheel(shown.pane, QPoint(0, pixels), QPoint(0, pixels * 120 / lineHeight));
    }
    // Each line is a row of ten bytes.
    QCOMPARE(shown.pane->positionAt(QPoint(1, 1)), qsizetype(rows) * 10);
    QCOMPARE(shown.pane->verticalScrollBar()->value(), rows);
}

// However far the wheel goes, the text's last row stays at the bottom, and the scroll bar ends
// there, a step back showing one row more above, however long the last line is.
void tst_TextPane::scrollingStopsAtTheLastRow_data()
{
    QTest::addColumn<QString>("text");
    const QString longLine = QStringLiteral("_L 0x2012F3A8 ").repeated(20000);
    QTest::newRow("short lines") << numberedLines();
    QTest::newRow("one very long line") << longLine;
    QTest::newRow("short lines, then a very long one") << numberedLines() + longLine;
    QTest::newRow("a very long line, then a short one") << longLine + "\r\nlast";
}

void tst_TextPane::scrollingStopsAtTheLastRow()
{
    QFETCH(QString, text);

    const ScrolledPane shown(text);
    TextPane *pane = shown.pane;
    const int lineHeight = shown.lineHeight;
    const int rows = shown.rows;
    wheel(pane, QPoint(), QPoint(0, -120 * 100000));

    QCOMPARE(pane->caretRect(pane->text().size()).top(), (rows - 1) * lineHeight);
    QScrollBar *bar = pane->verticalScrollBar();
    QVERIFY(bar->isEnabled());
    QCOMPARE(bar->value(), bar->maximum());
    const qsizetype top = pane->positionAt(QPoint(1, 1));
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(pane->positionAt(QPoint(1, lineHeight + 1)), top);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(pane->positionAt(QPoint(1, 1)), top);
    // Back up, the last row goes below the screen.
    wheel(pane, QPoint(), QPoint(0, 120));
    QVERIFY(pane->caretRect(pane->text().size()).top() >= rows * lineHeight);
}

// The scroll bar counts rows, as Qt's plain text box does: each step of it, all the way down,
// moves the text up one row, wrapped lines' rows included, and its end shows the last row at the
// bottom.
void tst_TextPane::scrollBarStepsByRows_data()
{
    QTest::addColumn<QString>("text");
    const QString wrapped = QStringLiteral("_L 0x2012F3A8 0x000003E7 ").repeated(60);
    QTest::newRow("short lines") << numberedLines().left(400);
    QTest::newRow("a wrapped line between short ones") << "first\r\n" + wrapped + "\r\nlast\r\nend";
    QTest::newRow("wrapped lines") << (wrapped + "\r\n").repeated(3);
    QTest::newRow("one wrapped line") << wrapped;
    QTest::newRow("a run of one letter") << QString(3000, u'a');
}

void tst_TextPane::scrollBarStepsByRows()
{
    QFETCH(QString, text);

    const ScrolledPane shown(text);
    TextPane *pane = shown.pane;
    const int lineHeight = shown.lineHeight;
    const int rows = shown.rows;
    QScrollBar *bar = pane->verticalScrollBar();
    QCOMPARE(bar->singleStep(), 1);
    QCOMPARE(bar->pageStep(), rows);
    int steps = 0;
    while (bar->value() < bar->maximum()) {
        const qsizetype secondRow = pane->positionAt(QPoint(1, lineHeight + 1));
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        ++steps;
        QCOMPARE(bar->value(), steps);
        QCOMPARE(pane->positionAt(QPoint(1, 1)), secondRow);
    }
    QVERIFY(steps > 0);
    QCOMPARE(pane->caretRect(pane->text().size()).top(), (rows - 1) * lineHeight);
}

// Dragging the scroll bar through a text of one long line shows each part of it where the bar
// stands, laying out no more than the rows passed over.
void tst_TextPane::scrollBarDraggedThroughALongLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a megabyte of codes") << QStringLiteral("_L 0x2012F3A8 0x000003E7 ").repeated(40000);
    QTest::newRow("a megabyte of one letter") << QString(1000000, u'a');
}

void tst_TextPane::scrollBarDraggedThroughALongLine()
{
    QFETCH(QString, text);

    const ScrolledPane shown(text);
    TextPane *pane = shown.pane;
    const int lineHeight = shown.lineHeight;
    const int rows = shown.rows;
    QScrollBar *bar = pane->verticalScrollBar();
    const qsizetype size = pane->text().size();
    bar->setSliderDown(true);
    // A row holds well under a hundredth of the text.
    for (const int percent : {10, 50, 90}) {
        bar->setSliderPosition(int(qint64(bar->maximum()) * percent / 100));
        QVERIFY2(std::abs(pane->positionAt(QPoint(1, 1)) - size * percent / 100) < size / 100,
                 qPrintable(QStringLiteral("at %1 %").arg(percent)));
    }
    bar->setSliderPosition(bar->maximum());
    bar->setSliderDown(false);
    QCOMPARE(pane->caretRect(size).top(), (rows - 1) * lineHeight);
    QCOMPARE(bar->value(), bar->maximum());
}

// The context menu ----------------------------------------------------------------------------

void tst_TextPane::contextMenuOfATextBox_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("enabled");

    // Qt's own items, then the actions added to the pane.
    const QString added = "added-action";
    const QStringList all = {"edit-undo",   "edit-redo",  "edit-cut", "edit-copy",
                             "edit-paste", "edit-delete", "select-all", added};
    const QStringList readOnly = {"edit-copy", "select-all", added};
    QTest::newRow("empty, with an empty clipboard") << false << "|" << "" << "" << all << QStringList{added};
    QTest::newRow("some text") << false << "ab|c" << "" << "" << all << QStringList{"select-all", added};
    QTest::newRow("text on the clipboard") << false << "|" << "" << "x" << all << QStringList{"edit-paste", added};
    QTest::newRow("a selection") << false << "a[bc|" << "" << "" << all
                                 << QStringList{"edit-cut", "edit-copy", "edit-delete", "select-all", added};
    QTest::newRow("after typing") << false << "|" << "'a'" << "" << all
                                  << QStringList{"edit-undo", "select-all", added};
    QTest::newRow("after an undo") << false << "|" << "'a' Ctrl+Z" << "" << all << QStringList{"edit-redo", added};
    QTest::newRow("after undo and redo") << false << "|" << "'a' Ctrl+Z Ctrl+Y" << "" << all
                                         << QStringList{"edit-undo", "select-all", added};
    QTest::newRow("read-only") << true << "ab|c" << "" << "x" << readOnly << QStringList{"select-all", added};
    QTest::newRow("read-only, a selection") << true << "a[bc|" << "" << "x" << readOnly << readOnly;
    QTest::newRow("read-only and empty") << true << "|" << "" << "x" << readOnly << QStringList{added};
}

void tst_TextPane::contextMenuOfATextBox()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, items);
    QFETCH(QStringList, enabled);

    QString error;
    const auto steps = KeyScript::parse(keys, &error);
    QVERIFY2(steps, qPrintable(error));
    ShownPane shown;
    QAction addedAction(QStringLiteral("Added"));
    addedAction.setObjectName(QStringLiteral("added-action"));
    shown.pane->addAction(&addedAction);
    shown.pane->setReadOnly(readOnly);
    setUp(shown.pane, marked(before));
    KeyScript::play(*steps, shown.pane);
    putOnClipboard(clipboard);

    QStringList names;
    QStringList enabledNames;
    QStringList captions;
    QVERIFY(withContextMenu(shown.pane, [&](QMenu *menu) {
        for (const QAction *item : itemsOf(menu)) {
            names << item->objectName();
            captions << item->text();
            if (item->isEnabled())
                enabledNames << item->objectName();
        }
    }));
    QCOMPARE(names, items);
    QCOMPARE(enabledNames, enabled);

    // Each command shows its shortcut after a tab, as the platform writes it; Delete has none.
    const QHash<QString, QKeySequence::StandardKey> shortcuts = {
        {"edit-undo", QKeySequence::Undo}, {"edit-redo", QKeySequence::Redo},   {"edit-cut", QKeySequence::Cut},
        {"edit-copy", QKeySequence::Copy}, {"edit-paste", QKeySequence::Paste}, {"select-all", QKeySequence::SelectAll}};
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString shortcut = shortcuts.contains(names[i])
                                     ? QKeySequence(shortcuts[names[i]]).toString(QKeySequence::NativeText)
                                     : QString();
        QVERIFY2(captions[i].count(u'\t') == (shortcut.isEmpty() ? 0 : 1), qPrintable(captions[i]));
        QCOMPARE(captions[i].section(u'\t', 1), shortcut);
        QVERIFY2(!captions[i].section(u'\t', 0, 0).isEmpty(), qPrintable(names[i]));
    }
}

namespace {

// Text on the clipboard that counts how often it is read.
class CountedText : public QMimeData
{
public:
    explicit CountedText(int *reads) : m_reads(reads) { setText(QStringLiteral("x")); }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        ++*m_reads;
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    int *m_reads;
};

} // namespace

// The clipboard may hold a whole list of megabytes: offering Paste asks only whether it is text.
void tst_TextPane::pasteIsOfferedWithoutReadingTheClipboard()
{
    ShownPane shown;
    int reads = 0;
    QApplication::clipboard()->setMimeData(new CountedText(&reads));
    bool offered = false;
    QVERIFY(withContextMenu(shown.pane, [&](QMenu *menu) {
        for (const QAction *item : itemsOf(menu))
            offered = offered || (item->objectName() == "edit-paste" && item->isEnabled());
    }));
    QVERIFY(offered);
    QCOMPARE(reads, 0);
    QApplication::clipboard()->clear();
}

void tst_TextPane::contextMenuItemsAct_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboardAfter");

    QTest::newRow("Undo") << "ab|" << "'cd'" << "" << "edit-undo" << "ab|" << "";
    QTest::newRow("Redo") << "ab|" << "'cd' Ctrl+Z" << "" << "edit-redo" << "abcd|" << "";
    QTest::newRow("Cut") << "a[bc|d" << "" << "" << "edit-cut" << "a|d" << "bc";
    QTest::newRow("Copy") << "a[b\r\nc|d" << "" << "" << "edit-copy" << "a[b\r\nc|d" << "b\r\nc";
    QTest::newRow("Paste, line breaks made CR LF") << "a|d" << "" << "x\ny" << "edit-paste" << "ax\r\ny|d" << "x\ny";
    QTest::newRow("Delete") << "a[bc|d" << "" << "x" << "edit-delete" << "a|d" << "x";
    QTest::newRow("Select All") << "ab\r\n|cd" << "" << "" << "select-all" << "[ab\r\ncd|" << "";
}

void tst_TextPane::contextMenuItemsAct()
{
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, clipboard);
    QFETCH(QString, item);
    QFETCH(QString, after);
    QFETCH(QString, clipboardAfter);

    QString error;
    const auto steps = KeyScript::parse(keys, &error);
    QVERIFY2(steps, qPrintable(error));
    ShownPane shown;
    setUp(shown.pane, marked(before));
    KeyScript::play(*steps, shown.pane);
    putOnClipboard(clipboard);

    bool chosen = false;
    QVERIFY(withContextMenu(shown.pane, [&](QMenu *menu) {
        // Chosen as by keys: the item made current, then Enter.
        auto *action = menu->findChild<QAction *>(item);
        if (!action || !action->isEnabled())
            return;
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        chosen = true;
    }));
    QVERIFY2(chosen, "no such item, or not enabled");
    QCOMPARE(heldBy(shown.pane).toString(), marked(after).toString());
    QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
}

// Layout after editing ------------------------------------------------------------------------

// A selection is one band of colour across the selected characters, from the first to the last,
// whatever their advances in fractions of a pixel.
void tst_TextPane::selectionIsOneBandOfColour_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("narrow letters") << QStringLiteral("iiiiiiiiiiiiiiiiiiii");
    QTest::newRow("a code") << QStringLiteral("0x2012F3A8 0x000003E7");
    QTest::newRow("tabs") << QStringLiteral("a\tbb\tccc\td");
}

void tst_TextPane::selectionIsOneBandOfColour()
{
    QFETCH(QString, text);

    ShownPane shown;
    TextPane *pane = shown.pane;
    pane->setPlainText(text);
    pane->selectAll();
    const QImage painted = picture(pane);
    // The row's bottom line of pixels, below the letters.
    const int y = pane->caretRect(0).bottom();
    const QRgb highlight = pane->palette().color(QPalette::Highlight).rgb();
    const int from = pane->caretRect(0).left();
    const int to = pane->caretRect(pane->text().size()).left();
    QVERIFY(to - from > 20);
    for (int x = from; x < to; ++x)
        QVERIFY2(painted.pixel(x, y) == highlight, qPrintable(QStringLiteral("no selection at x = %1").arg(x)));
}

void tst_TextPane::editsRepaintWholeGlyphs_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");

    // Letters that reach below the baseline, in the row above an edit and in the edited row.
    QTest::newRow("typing under descenders") << "gypsy_jq\r\n|ab" << "'x'";
    QTest::newRow("Backspace under descenders") << "gypsy_jq\r\na|b" << "Backspace";
    QTest::newRow("typing a descender in the last row") << "ab\r\nc|" << "'g' 'y'";
    QTest::newRow("typing a descender above a row") << "ab|\r\ncd" << "'q' 'p'";
    QTest::newRow("Delete after descenders") << "gy|pq\r\ncd" << "Delete";
    QTest::newRow("selecting a row of descenders") << "ab\r\n|gyp\r\ncd" << "Shift+End";
}

void tst_TextPane::editsRepaintWholeGlyphs()
{
    QFETCH(QString, before);
    QFETCH(QString, keys);

    QString error;
    const auto steps = KeyScript::parse(keys, &error);
    QVERIFY2(steps, qPrintable(error));
    EditedBesideFresh panes;
    setUp(panes.edited, marked(before));
    QTRY_COMPARE(onScreen(panes.edited->viewport()), picture(panes.edited));
    for (const KeyScript::Step &step : *steps) {
        const MarkedText heldBefore = heldBy(panes.edited);
        KeyScript::play({step}, panes.edited);
        QVERIFY(heldBy(panes.edited).toString() != heldBefore.toString());
        // What the window shows after the rows are repainted is what a full paint shows.
        QTRY_COMPARE(onScreen(panes.edited->viewport()), picture(panes.edited));
    }
}

void tst_TextPane::editAcrossALineBreakShowsAsAFreshPane_data()
{
    QTest::addColumn<QString>("before"); // the selection to paste over, marked
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("keys");

    // Lines of two rows and more in a narrow pane.
    const QString lines = "_C0 Infinite Health for every character\r\n"
                          "_L 0x2012F3A8 0x000003E7 and more words\r\n"
                          "_C0 Max Money\r\n"
                          "_L 0x1";
    const auto marking = [&lines](qsizetype anchor, qsizetype caret) {
        QString text = lines;
        text.insert(caret, u'|');
        text.insert(anchor, u'[');
        return text;
    };
    const qsizetype secondLine = lines.indexOf("_L 0x2012");
    QTest::newRow("two lines over a break") << marking(lines.indexOf("lth"), secondLine + 7) << "rt and soul\n_L 0x30"
                                            << "Ctrl+V Ctrl+Z Ctrl+Y";
    QTest::newRow("the first line gains rows, the second loses them")
        << marking(lines.indexOf("acter"), lines.indexOf("words"))
        << "acter, every level, every weapon and every car\n_L " << "Ctrl+V Ctrl+Z Ctrl+Y";
    QTest::newRow("the first line loses rows, the second gains them")
        << marking(lines.indexOf("Infinite"), secondLine + 3) << "H\nInfinite health, every level: _L "
        << "Ctrl+V Ctrl+Z Ctrl+Y";
    QTest::newRow("the first line gains a row, the lines below move down")
        << marking(lines.indexOf("character"), secondLine + 7) << "character, every level and every weapon\n_L 0x20"
        << "Ctrl+V Ctrl+Z Ctrl+Y";
    QTest::newRow("a row's first word goes up to the row before")
        << marking(lines.indexOf("every") + 1, secondLine + 7) << "\n_L 0x50" << "Ctrl+V Ctrl+Z Ctrl+Y";
    QTest::newRow("a break over a break") << marking(secondLine - 3, secondLine + 1) << "\n" << "Ctrl+V Ctrl+Z Ctrl+Y";
    QTest::newRow("Enter over a selection across a break")
        << marking(lines.indexOf("Money") - 4, lines.indexOf("0x1")) << "" << "Return Ctrl+Z Ctrl+Y";
}

void tst_TextPane::editAcrossALineBreakShowsAsAFreshPane()
{
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);

    QString error;
    const auto steps = KeyScript::parse(keys, &error);
    QVERIFY2(steps, qPrintable(error));
    EditedBesideFresh panes;
    setUp(panes.edited, marked(before));
    putOnClipboard(clipboard);
    const qsizetype lines = panes.edited->text().lineCount();
    // Painted before the edit, so that whatever the edit leaves unpainted shows.
    QTRY_COMPARE(onScreen(panes.edited->viewport()), picture(panes.edited));

    for (const KeyScript::Step &step : *steps) {
        const QString textBefore = panes.edited->toPlainText();
        KeyScript::play({step}, panes.edited);
        const QString keyName = QKeySequence(step.key).toString();
        QVERIFY2(panes.edited->toPlainText() != textBefore, qPrintable(keyName + " changed nothing"));
        QCOMPARE(panes.edited->text().lineCount(), lines);
        panes.fresh->setPlainText(panes.edited->toPlainText());
        QCOMPARE(rowsOnScreen(panes.edited), rowsOnScreen(panes.fresh));
        // Once repainted, every pixel is as a fresh pane paints it: none left from before.
        const QImage fresh = picture(panes.fresh);
        QTRY_VERIFY2(onScreen(panes.edited->viewport()) == fresh,
                     qPrintable("the edited pane does not show what a fresh one does after " + keyName));
    }
}

void tst_TextPane::fontChangeWhileScrolledToTheEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("scale");

    const QString wrapped = QString("_L 0x2012F3A8 0x000003E7 and more words to wrap\r\n").repeated(200);
    QTest::newRow("short lines, twice the size") << numberedLines() << 2.0;
    QTest::newRow("wrapped lines, twice the size") << wrapped << 2.0;
    QTest::newRow("one wrapped line, three times the size") << QString("_L 0x2012F3A8 ").repeated(2000) << 3.0;
    QTest::newRow("wrapped lines, half the size") << wrapped << 0.5;
}

void tst_TextPane::fontChangeWhileScrolledToTheEnd()
{
    QFETCH(QString, text);
    QFETCH(qreal, scale);

    ShownPane shown;
    TextPane *pane = shown.pane;
    pane->setPlainText(text);
    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    const int oldHeight = pane->caretRect(pane->caret()).height();
    QFont font = pane->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    pane->setFont(font);

    // The rows are the new font's, and the row at the top is a row of the text.
    const int height = pane->caretRect(pane->caret()).height();
    QVERIFY(scale > 1 ? height > oldHeight : height < oldHeight);
    const qsizetype top = pane->positionAt(QPoint(1, 1));
    QVERIFY(top >= 0 && top <= pane->text().size());
    QCOMPARE(pane->caretRect(top).top(), 0);
    QVERIFY(showsText(pane));

    pane->ensureVisible(pane->caret());
    QVERIFY(pane->viewport()->rect().contains(pane->caretRect(pane->caret())));
    QCOMPARE(pane->caretRect(pane->positionAt(QPoint(1, 1))).top(), 0);
    QVERIFY(showsText(pane));
}

QTEST_MAIN(tst_TextPane)
#include "tst_textpane.moc"
