// The primary selection, which only a real window system has (an X server, a Wayland compositor):
// whatever is selected in a pane, by mouse or by keys, is offered to other programs exactly as
// the pane holds it, and a middle click or Ctrl+Shift+Insert pastes what another program selected.

#include "view/textpane.h"
#include "support/keyscript.h"
#include "support/markedpane.h"
#include "support/shownpane.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

class tst_TextPaneSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void selectingOffersTheSelection_data();
    void selectingOffersTheSelection();
    void middleClickPastesTheSelection_data();
    void middleClickPastesTheSelection();
    void middleClickInAReadOnlyPaneChangesNothing();
    void ctrlShiftInsertPastesTheSelection_data();
    void ctrlShiftInsertPastesTheSelection();
};

namespace {

const QString Nul(QChar(0));

QClipboard *clipboard()
{
    return QApplication::clipboard();
}

// Another program's selection, and a different text on the clipboard, which neither selecting
// nor a middle click may touch.
void otherProgramSelected(const QString &selection)
{
    clipboard()->setText(QStringLiteral("on the clipboard"), QClipboard::Clipboard);
    clipboard()->setText(selection, QClipboard::Selection);
}

void play(const QString &keys, TextPane *pane)
{
    QString error;
    const auto steps = KeyScript::parse(keys, &error);
    QVERIFY2(steps, qPrintable(error));
    KeyScript::play(*steps, pane);
}

} // namespace

void tst_TextPaneSelection::initTestCase()
{
    QVERIFY2(clipboard()->supportsSelection(), "needs a primary selection: run on an X server or a Wayland compositor");
}

void tst_TextPaneSelection::selectingOffersTheSelection_data()
{
    QTest::addColumn<QString>("before"); // with the caret marked where the keys start
    QTest::addColumn<QString>("gesture"); // "drag" or "double click", or keys to press
    QTest::addColumn<int>("from");        // UTF-16 offsets the mouse goes from and to
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("selected");

    // A NUL, a lone CR, a CR LF and a lone LF, each kept as it is.
    const QString text = "ab" + Nul + "c\rd\r\nef\ngh";
    const QString wide = QString::fromUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    QTest::newRow("drag") << "|" + text << "drag" << 1 << 9 << text.mid(1, 8);
    QTest::newRow("drag backwards") << "|" + text << "drag" << 9 << 1 << text.mid(1, 8);
    QTest::newRow("Shift+Right") << "|" + text << "Shift+Right*9" << 0 << 0 << text.left(10);
    QTest::newRow("Shift+Down and Shift+End") << "|" + text << "Shift+Down Shift+End" << 0 << 0 << text.left(6);
    QTest::newRow("Ctrl+Shift+End") << "ab" + Nul + "|c\rd\r\nef\ngh" << "Ctrl+Shift+End" << 0 << 0 << text.mid(3);
    QTest::newRow("Ctrl+Shift+Left") << "x " + wide + "|" << "Ctrl+Shift+Left" << 0 << 0 << wide;
    QTest::newRow("double click") << "|_L 0x2012F3A8\r\n_L 1" << "double click" << 5 << 5 << "0x2012F3A8";
    QTest::newRow("Ctrl+A") << "a|" + text + wide + "\r\n" << "Ctrl+A" << 0 << 0 << "a" + text + wide + "\r\n";
}

void tst_TextPaneSelection::selectingOffersTheSelection()
{
    QFETCH(QString, before);
    QFETCH(QString, gesture);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, selected);

    ShownPane shown;
    setUp(shown.pane, marked(before));
    otherProgramSelected(QStringLiteral("selected elsewhere"));
    QWidget *viewport = shown.pane->viewport();
    if (gesture == QLatin1String("drag")) {
        QTest::mousePress(viewport, Qt::LeftButton, {}, pointAt(shown.pane, from));
        QTest::mouseMove(viewport, pointAt(shown.pane, to));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, pointAt(shown.pane, to));
    } else if (gesture == QLatin1String("double click")) {
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, pointAt(shown.pane, from));
    } else {
        play(gesture, shown.pane);
    }

    QCOMPARE(clipboard()->text(QClipboard::Selection), selected);
    QCOMPARE(clipboard()->text(QClipboard::Clipboard), "on the clipboard");
    QCOMPARE(shown.pane->toPlainText(), marked(before).text);
}

void tst_TextPaneSelection::middleClickPastesTheSelection_data()
{
    QTest::addColumn<QString>("before"); // with the pane's selection marked
    QTest::addColumn<QString>("keys");   // pressed first
    QTest::addColumn<QString>("selection"); // another program's, when not empty
    QTest::addColumn<int>("at");            // where the click is, as a UTF-16 offset
    QTest::addColumn<QString>("after");     // with the caret marked

    QTest::newRow("a word into a line") << "ab|cd" << "" << "X" << 1 << "aX|bcd";
    QTest::newRow("line breaks made CR LF") << "|ab\r\ncd" << "" << "1\n2\r3\r\n4" << 1 << "a1\r\n2\r\n3\r\n4|b\r\ncd";
    QTest::newRow("at a line's end") << "|ab\r\ncd" << "" << "x" << 2 << "abx|\r\ncd";
    QTest::newRow("a NUL and more than ASCII") << "|ab" << "" << "x" + Nul + QString::fromUtf8("\xE2\x82\xAC") << 2
                                               << "abx" + Nul + QString::fromUtf8("\xE2\x82\xAC") + "|";
    QTest::newRow("a selection elsewhere stays") << "[ab| cd" << "" << "X" << 5 << "ab cdX|";
    QTest::newRow("what the pane itself selected") << "|ab cd" << "Shift+Right*2" << "" << 5 << "ab cdab|";
    QTest::newRow("after typing, a step of its own") << "ab|" << "'c'" << "X" << 0 << "X|abc";
}

void tst_TextPaneSelection::middleClickPastesTheSelection()
{
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, selection);
    QFETCH(int, at);
    QFETCH(QString, after);

    ShownPane shown;
    setUp(shown.pane, marked(before));
    clipboard()->setText(QStringLiteral("on the clipboard"), QClipboard::Clipboard);
    if (!selection.isEmpty())
        clipboard()->setText(selection, QClipboard::Selection);
    play(keys, shown.pane);
    const QString typed = shown.pane->toPlainText();

    QTest::mouseClick(shown.pane->viewport(), Qt::MiddleButton, {}, pointAt(shown.pane, at));
    QCOMPARE(heldBy(shown.pane).toString(), marked(after).toString());
    QCOMPARE(clipboard()->text(QClipboard::Clipboard), "on the clipboard");

    // One step takes the whole paste back, and no more; and makes it again.
    QTest::keyClick(shown.pane, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shown.pane->toPlainText(), typed);
    QTest::keyClick(shown.pane, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shown.pane->toPlainText(), marked(after).text);
}

void tst_TextPaneSelection::middleClickInAReadOnlyPaneChangesNothing()
{
    ShownPane shown;
    shown.pane->setReadOnly(true);
    setUp(shown.pane, marked("_L [0x20|12F3A8\r\n_L 1"));
    otherProgramSelected(QStringLiteral("pasted\n"));

    QTest::mouseClick(shown.pane->viewport(), Qt::MiddleButton, {}, pointAt(shown.pane, 15));
    QCOMPARE(heldBy(shown.pane).toString(), marked("_L [0x20|12F3A8\r\n_L 1").toString());
    QCOMPARE(clipboard()->text(QClipboard::Selection), "pasted\n");
}

void tst_TextPaneSelection::ctrlShiftInsertPastesTheSelection_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("after");

    QTest::newRow("at the caret, line breaks made CR LF") << "ab|" << "x\ny\rz" << "abx\r\ny\r\nz|";
    QTest::newRow("over the pane's selection") << "a[bc|d" << "X" << "aX|d";
    QTest::newRow("a NUL") << "a|b" << "x" + Nul << "ax" + Nul + "|b";
}

void tst_TextPaneSelection::ctrlShiftInsertPastesTheSelection()
{
    QFETCH(QString, before);
    QFETCH(QString, selection);
    QFETCH(QString, after);

    ShownPane shown;
    setUp(shown.pane, marked(before));
    otherProgramSelected(selection);
    QTest::keyClick(shown.pane, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(heldBy(shown.pane).toString(), marked(after).toString());
    QTest::keyClick(shown.pane, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shown.pane->toPlainText(), marked(before).text);
}

QTEST_MAIN(tst_TextPaneSelection)
#include "tst_textpaneselection.moc"
