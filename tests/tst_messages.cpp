// The About menu's messages and the picture's thank-you, recorded and on real message boxes.

#include "ui/about.h"
#include "mainwindowfixture.h"

#include <QMessageBox>
#include <QPushButton>

using Box = RecordingMsgBox::Box;
// Registering QList<Box> lets it be used as a QTest data column.
Q_DECLARE_METATYPE(QList<Box>)

class tst_Messages : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowMessages_data();
    void mainWindowMessages();
    void realBoxShowsTitleTextAndIcon_data();
    void realBoxShowsTitleTextAndIcon();
    void realCreditsShowSecondBoxAfterFirstIsClosed_data();
    void realCreditsShowSecondBoxAfterFirstIsClosed();
    void realBoxShowsTheNormalPointerDuringABusyCommand();
};

namespace {

// The expected boxes as the window's message interface receives them. The thank-you title is
// spelled differently from the others, and titles are compared exactly.
const Box Version{MsgBox::Icon::Information, "Trickpack", "Version 1.0"};
const Box CreditsFirst{MsgBox::Icon::Information, "Trickpack", "By - Morvane"};
const Box CreditsSecond{MsgBox::Icon::Information, "Trickpack", "Special thanks to - Ostrel"};
const Box ThankYou{MsgBox::Icon::Information, "TrickPack", "Thank you for downloading Trickpack Maker"};

// What a real QMessageBox showed, copied while the box is still open, because the box is gone once
// show returns.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool modal = false;
};

// Waits for the next message box, notes what it shows and closes it with close.
void CloseNextBox(QList<SeenBox> *seen, std::function<void(QMessageBox *)> close)
{
    // A zero-delay timer fires on the next event-loop pass, which happens inside the modal box's
    // own loop. If no message box is active yet, the timer schedules itself again and keeps
    // polling.
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            CloseNextBox(seen, close);
            return;
        }
        // The button list starts empty and is filled from the box's buttons just below.
        SeenBox noted{box->windowTitle(), box->text(), box->icon(), {}, box->isModal()};
        for (QAbstractButton *button : box->buttons())
            noted.buttons << button->text();
        seen->append(noted);
        close(box);
    });
}

} // namespace

// A control name is treated as a menu action if the window has a QAction by that name; otherwise
// the widget of that name is clicked.
void tst_Messages::mainWindowMessages_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QList<Box>>("expected");

    QTest::newRow("Version") << "mnuversion" << QList<Box>{Version};
    // The credits produce two boxes, in this order.
    QTest::newRow("Credits") << "mnucredits" << QList<Box>{CreditsFirst, CreditsSecond};
    QTest::newRow("picture") << "Image1" << QList<Box>{ThankYou};
}

void tst_Messages::mainWindowMessages()
{
    QFETCH(QString, control);
    QFETCH(QList<Box>, expected);

    MainWindowFixture main;
    // The WIP pane is filled first so the test can show that none of these messages touches it.
    main.wip()->setWholeText("kept");
    if (auto *item = main.window->findChild<QAction *>(control))
        item->trigger();
    else
        QTest::mouseClick(main.control(control.toLatin1()), Qt::LeftButton);
    QCOMPARE(main.boxes.shown, expected);
    QCOMPARE(main.wip()->wholeText(), "kept");
}

void tst_Messages::realBoxShowsTitleTextAndIcon_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("expectedIcon");
    QTest::newRow("information") << int(MsgBox::Icon::Information) << int(QMessageBox::Information);
    QTest::newRow("critical") << int(MsgBox::Icon::Critical) << int(QMessageBox::Critical);
}

// The watcher must be armed before show, because show blocks until the box is closed.
void tst_Messages::realBoxShowsTitleTextAndIcon()
{
    QFETCH(int, icon);
    QFETCH(int, expectedIcon);

    QList<SeenBox> seen;
    CloseNextBox(&seen, [](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
    // The CRLF inside the message reaches the box unchanged.
    QtMsgBox().show(MsgBox::Icon(icon), "Trickpack Error", "Error 2\r\nNo such file or directory");

    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, "Trickpack Error");
    QCOMPARE(seen[0].text, "Error 2\r\nNo such file or directory");
    QCOMPARE(int(seen[0].icon), expectedIcon);
    QCOMPARE(seen[0].buttons, QStringList{"OK"});
    QVERIFY(seen[0].modal);
}

void tst_Messages::realCreditsShowSecondBoxAfterFirstIsClosed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK button") << "ok";
    QTest::newRow("Escape key") << "escape";
    QTest::newRow("title bar close") << "close";
}

// The first watcher arms a second one before closing the first box, so the second box is caught
// when ShowCredits opens it. Each row closes the first box a different way.
void tst_Messages::realCreditsShowSecondBoxAfterFirstIsClosed()
{
    QFETCH(QString, how);

    const auto close = [how](QMessageBox *box) {
        if (how == "ok")
            box->button(QMessageBox::Ok)->click();
        else if (how == "escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    };
    QList<SeenBox> seen;
    // seen is captured by reference, which is valid because both watchers fire before ShowCredits
    // returns.
    CloseNextBox(&seen, [&seen, close](QMessageBox *box) {
        CloseNextBox(&seen, close);
        close(box);
    });
    QtMsgBox boxes;
    ShowCredits(boxes);

    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].text, "By - Morvane");
    QCOMPARE(seen[1].text, "Special thanks to - Ostrel");
    QCOMPARE(seen[1].title, "Trickpack");
    QCOMPARE(int(seen[1].icon), int(QMessageBox::Information));
}

// With a wait cursor overridden, the box must show the arrow, and the wait cursor must be back
// afterwards. This requires show to push exactly one override of its own and to pop it.
void tst_Messages::realBoxShowsTheNormalPointerDuringABusyCommand()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Qt::CursorShape atBox = Qt::WaitCursor;
    QList<SeenBox> seen;
    CloseNextBox(&seen, [&atBox](QMessageBox *box) {
        atBox = QApplication::overrideCursor()->shape();
        box->button(QMessageBox::Ok)->click();
    });
    QtMsgBox().show(MsgBox::Icon::Critical, "Error", "Error 27\r\nFile too large");
    QCOMPARE(atBox, Qt::ArrowCursor);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    // A single restore clears the stack, so show left exactly the one override the test pushed.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(tst_Messages)
#include "tst_messages.moc"
