// The About menu's messages and the picture's thank-you, recorded and on real message boxes.

#include "version.h"
#include "support/appfixture.h"
#include "support/modaldialogs.h"
#include "ui/about.h"

#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>

// Checks the message boxes raised by the About menu and the main window's picture, first as the
// app fixture records them and then on real QMessageBox windows shown by QtMessageBoxes. Recorded
// cases trigger a named action or click a named control, then compare the noted boxes with the
// expected list. Real cases queue a handler through closeNextBox before any box appears. The
// handler copies what the box shows into a SeenBox and then closes it, so the modal call returns
// and the test can read what was seen. The metatype declarations let these types serve as test
// data columns.
Q_DECLARE_METATYPE(QList<Box>)
Q_DECLARE_METATYPE(MessageBoxes::Icon)
Q_DECLARE_METATYPE(QMessageBox::Icon)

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

const Box version{MessageBoxes::Icon::Information, "Trickpack", "Version " TRICKPACK_SHORT_VERSION};
const Box creditsFirst{MessageBoxes::Icon::Information, "Trickpack", "By - Morvane"};
const Box creditsSecond{MessageBoxes::Icon::Information, "Trickpack", "Special thanks to - Ostrel"};
const Box thankYou{MessageBoxes::Icon::Information, "TrickPack", "Thank you for downloading Trickpack Maker"};

// Holds what a real box showed when the handler ran, so it can still be checked after the box has
// closed.
struct SeenBox
{
    QString title;
    QString text;
    QString description; // what a screen reader reads of the box
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool modal = false;
    QWidget *parent = nullptr;
};

// Notes what the next message box shows, then closes it with close.
void closeNextBox(QList<SeenBox> *seen, std::function<void(QMessageBox *)> close)
{
    // The handler runs only when the next modal QMessageBox appears, so a caller must call this
    // before the code that shows the box.
    onNextModal<QMessageBox>([=](QMessageBox *box) {
        SeenBox noted{box->windowTitle(), box->text(),
                      QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description),
                      box->icon(), {}, box->isModal(), box->parentWidget()};
        for (QAbstractButton *button : box->buttons())
            noted.buttons << button->text();
        seen->append(noted);
        close(box);
    });
}

void pressOk(QMessageBox *box)
{
    box->button(QMessageBox::Ok)->click();
}

} // namespace

void tst_Messages::mainWindowMessages_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QList<Box>>("expected");

    QTest::newRow("Version") << SharedItems::version << QList<Box>{version};
    QTest::newRow("Credits") << SharedItems::credits << QList<Box>{creditsFirst, creditsSecond};
    QTest::newRow("picture") << MainWindowNames::logo << QList<Box>{thankYou};
}

void tst_Messages::mainWindowMessages()
{
    QFETCH(QString, control);
    QFETCH(QList<Box>, expected);

    AppFixture main;
    // The work pane is filled so that the last comparison shows the messages leave its text
    // unchanged.
    main.wip()->setPlainText("kept");
    // A name that matches no menu action, such as the picture, is clicked as a widget instead.
    if (auto *item = main.window->findChild<QAction *>(control))
        item->trigger();
    else
        Controls::click(main.window, control);
    QCOMPARE(main.boxes.shown, expected);
    // Each expected box must have the main window as its owner; Credits expects two boxes, so this
    // list holds two copies of the window.
    QCOMPARE(main.boxes.owners, QList<QPointer<QWidget>>(expected.size(), main.window.data()));
    QCOMPARE(main.wip()->toPlainText(), "kept");
}

void tst_Messages::realBoxShowsTitleTextAndIcon_data()
{
    QTest::addColumn<MessageBoxes::Icon>("icon");
    QTest::addColumn<QMessageBox::Icon>("expectedIcon");
    QTest::newRow("information") << MessageBoxes::Icon::Information << QMessageBox::Information;
    QTest::newRow("critical") << MessageBoxes::Icon::Critical << QMessageBox::Critical;
}

void tst_Messages::realBoxShowsTitleTextAndIcon()
{
    QFETCH(MessageBoxes::Icon, icon);
    QFETCH(QMessageBox::Icon, expectedIcon);

    QMainWindow owner;
    owner.show();
    QList<SeenBox> seen;
    closeNextBox(&seen, pressOk);
    QtMessageBoxes().show(&owner, icon, "Trickpack Error", "Error 2\r\nNo such file or directory");

    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, "Trickpack Error");
    QCOMPARE(seen[0].text, "Error 2\r\nNo such file or directory");
    // A screen reader reads the whole message as the box's description.
    QCOMPARE(seen[0].description, seen[0].text);
    QCOMPARE(seen[0].icon, expectedIcon);
    QCOMPARE(seen[0].buttons, QStringList{"OK"});
    QVERIFY(seen[0].modal);
    QCOMPARE(seen[0].parent, &owner);
}

void tst_Messages::realCreditsShowSecondBoxAfterFirstIsClosed_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK button") << "ok";
    QTest::newRow("Escape key") << "escape";
    QTest::newRow("Return key") << "return";
    QTest::newRow("title bar close") << "close";
}

void tst_Messages::realCreditsShowSecondBoxAfterFirstIsClosed()
{
    QFETCH(QString, how);

    const auto close = [how](QMessageBox *box) {
        if (how == "ok")
            pressOk(box);
        else if (how == "escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else if (how == "return")
            QTest::keyClick(box, Qt::Key_Return);
        else
            box->close();
    };
    QList<SeenBox> seen;
    // Each close first queues the catcher for the following box and only then closes this one,
    // because the second Credits box appears once the first closes. In the other order, the second
    // box would come with no handler waiting.
    closeNextBox(&seen, [&seen, close](QMessageBox *box) {
        closeNextBox(&seen, close);
        close(box);
    });
    QMainWindow owner;
    owner.show();
    QtMessageBoxes boxes;
    showCredits(boxes, &owner);

    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].text, "By - Morvane");
    QCOMPARE(seen[1].text, "Special thanks to - Ostrel");
    QCOMPARE(seen[1].title, "Trickpack");
    QCOMPARE(seen[1].icon, QMessageBox::Information);
    // The second box too belongs to the window, though no window is active when it comes.
    QCOMPARE(seen[1].parent, &owner);
}

void tst_Messages::realBoxShowsTheNormalPointerDuringABusyCommand()
{
    // Stands for a busy command that is already running when the message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Qt::CursorShape atBox = Qt::WaitCursor;
    QList<SeenBox> seen;
    closeNextBox(&seen, [&atBox](QMessageBox *box) {
        atBox = QApplication::overrideCursor()->shape();
        pressOk(box);
    });
    QtMessageBoxes().show(nullptr, MessageBoxes::Icon::Critical, "Error", "Error 27\r\nFile too large");
    // While the box is up the pointer is the normal arrow, and afterwards the wait cursor is back.
    // A single restore then leaves no override at all, so the box takes off whatever it set.
    QCOMPARE(atBox, Qt::ArrowCursor);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(tst_Messages)
#include "tst_messages.moc"
