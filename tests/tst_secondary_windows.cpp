// The code source window and the help window: their definitions, their operations, and the
// one instance of each that every window opens.

#include "ui/windowbuilder.h"
#include "captions.h"
#include "core/cheatlink.h"
#include "mainwindowfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using Box = RecordingMsgBox::Box;
using Form::Twips;

// Checks the tools and Help windows the main window opens: their frames, controls, menus, tab
// order and texts. It also checks how asking for them again, closing them or exiting behaves.
class tst_SecondaryWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windows_data();
    void windows();
    void controls_data();
    void controls();
    void captionsFit_data();
    void captionsFit();
    void menus_data();
    void menus();
    void tabOrder_data();
    void tabOrder();

    void linkBoxShowsTheLink();
    void adviceButtonsReplaceTheAdvice_data();
    void adviceButtonsReplaceTheAdvice();
    void adviceBoxIsReadOnly();
    void topics_data();
    void topics();
    void noneAfterATopicKeepsTheHeading();
    void noneInAFreshWindow();
    void cheatsTopicShowsTheLinkBoxLink();
    void furtherHelpChangesNothing();
    void aboutMenus_data();
    void aboutMenus();

    void requests_data();
    void requests();
    void requestKeepsTheWindowAsItIs();
    void closedWindowComesBackFresh();
    void exitFromASecondaryWindowEndsTheProgram();
    void closingTheMainWindowLeavesTheOthersOpen();

private:
    QMainWindow *open(const QString &window);

    // A new main window fixture for each test, made in init and destroyed in cleanup. Its
    // boxes.shown lists the message boxes the tests compare against.
    std::unique_ptr<MainWindowFixture> m_main;
};

namespace {

// The shown top-level windows of that name.
QList<QMainWindow *> Shown(const QString &name)
{
    // A widget of that name that is not a QMainWindow is still counted, as a null pointer from
    // qobject_cast.
    QList<QMainWindow *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            found << qobject_cast<QMainWindow *>(widget);
    }
    return found;
}

// Finds a child of type T by object name anywhere below the window. A missing control calls
// qFatal, which ends the whole test run, not only the current test.
template <typename T = QWidget>
T *Control(QWidget *window, const QString &name)
{
    auto *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control named %s", qPrintable(name));
    return found;
}

// Fires the action as a menu choice would, without opening the menu.
void Trigger(QWidget *window, const char *item)
{
    Control<QAction>(window, item)->trigger();
}

// QTest clicks at the centre of the control by default.
void Click(QWidget *window, const QString &control)
{
    QTest::mouseClick(Control(window, control), Qt::LeftButton);
}

// The Help window's answer box text.
QString Answer(QWidget *help)
{
    return Control<QPlainTextEdit>(help, "txt")->toPlainText();
}

// The Help window's heading label text.
QString Heading(QWidget *help)
{
    return Control<QLabel>(help, "lbltext")->text();
}

} // namespace

void tst_SecondaryWindows::init()
{
    m_main = std::make_unique<MainWindowFixture>();
}

// The order matters: windows are closed, the fixture is dropped, then posted deletions run at
// once. Windows deleted on close are then gone before the next test's init opens new ones.
void tst_SecondaryWindows::cleanup()
{
    QApplication::closeAllWindows();
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Any name but tools is reached through mnugeneral. The window is returned only when exactly one
// shown window has that name, so none or a duplicate gives nullptr.
QMainWindow *tst_SecondaryWindows::open(const QString &window)
{
    Trigger(m_main->window, window == "tools" ? "mnuDatabase" : "mnugeneral");
    const QList<QMainWindow *> shown = Shown(window);
    return shown.size() == 1 ? shown.first() : nullptr;
}

// client is the central widget's size; minimise says whether the title bar has a minimise button.
void tst_SecondaryWindows::windows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("minimise");

    // tools has no minimise button and Help has one; each has the fixed client size given here.
    QTest::newRow("tools") << "tools" << "Tools" << QSize(485, 255) << false;
    QTest::newRow("Help") << "Help" << "Help" << QSize(502, 275) << true;
}

void tst_SecondaryWindows::windows()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QSize, client);
    QFETCH(bool, minimise);

    QMainWindow *shown = open(window);
    QVERIFY(shown);
    QCOMPARE(shown->windowTitle(), caption);
    QCOMPARE(shown->centralWidget()->size(), client);
    QCOMPARE(bool(shown->windowFlags() & Qt::WindowMinimizeButtonHint), minimise);
    // No window has a maximise button, and each has a close button, whatever minimise says.
    QVERIFY(!(shown->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(shown->windowFlags() & Qt::WindowCloseButtonHint);
    // A window of its own, not a child of the main window.
    QVERIFY(shown->parent() == nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(shown->minimumSize(), shown->maximumSize());
    QCOMPARE(shown->font().pointSizeF(), 8.25);
    // Equal cache keys mean the same icon data as the main window's, not just one that looks
    // alike.
    QCOMPARE(shown->windowIcon().cacheKey(), m_main->window->windowIcon().cacheKey());
}

// Places are given in twips and turned into a pixel rectangle by Twips; each row is named
// window.control.
void tst_SecondaryWindows::controls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");

    const auto row = [](const char *window, const char *name, const char *kind, const QString &caption,
                        QRect twips) {
        QTest::addRow("%s.%s", window, name) << window << name << kind << caption << twips;
    };
    row("tools", "Shape1", "QFrame", "", Twips(240, 240, 6735, 855));
    row("tools", "txtlink", "QLineEdit", "Click for link", Twips(360, 600, 6495, 285));
    row("tools", "Shape2", "QFrame", "", Twips(0, 1200, 1695, 1935));
    row("tools", "cmdlink", "QPushButton", "Invalid Link", Twips(120, 1440, 1455, 375));
    row("tools", "cmdhelp", "QPushButton", "I dont understand", Twips(120, 1920, 1455, 375));
    row("tools", "cmd", "QPushButton", "Help !", Twips(120, 2400, 1455, 375));
    row("tools", "txttools", "QPlainTextEdit", "", Twips(1920, 1200, 4575, 1935));

    row("Help", "Shape1", "QFrame", "", Twips(120, 600, 2775, 2775));
    row("Help", "txt", "QPlainTextEdit", "", Twips(3120, 600, 4215, 3135));
    row("Help", "Option1", "QRadioButton", "None", Twips(240, 840, 2055, 195));
    row("Help", "opt", "QRadioButton", "My cheats won't load", Twips(240, 1080, 1935, 255));
    row("Help", "opt2", "QRadioButton", "My cheats don't work", Twips(240, 1440, 1815, 255));
    row("Help", "opt3", "QRadioButton", "Where do I get cheats ?", Twips(240, 1800, 2055, 255));
    row("Help", "Option4", "QRadioButton", "How do I enter cheats ?", Twips(240, 2160, 2055, 255));
    row("Help", "Option6", "QRadioButton", "How do I save and load ?", Twips(240, 2520, 2175, 255));
    row("Help", "Option5", "QRadioButton", "Where do I put the trickpack ?", Twips(240, 2880, 2535, 255));
    row("Help", "cmd", "QPushButton", "Further Help", Twips(600, 3480, 1575, 375));

    // Labels: their place is the top left corner; they size themselves to their caption.
    row("tools", "lblcode", "QLabel", "URL to codes -", Twips(960, 360, 0, 0));
    row("Help", "lblhelp", "QLabel", "Help Files -", Twips(240, 120, 0, 0));
    row("Help", "lbltext", "QLabel", "", Twips(4530, 360, 0, 0));
}

void tst_SecondaryWindows::controls()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);

    // Each row opens its window anew, since init gives every test a fresh main window.
    QWidget *control = Control(open(window), name);
    QCOMPARE(control->metaObject()->className(), kind);
    // lblhelp alone is a bold 9.75 point heading; every other control has the 8.25 point normal
    // font.
    const bool heading = name == "lblhelp";
    QCOMPARE(control->font().pointSizeF(), heading ? 9.75 : 8.25);
    QCOMPARE(control->font().weight(), heading ? QFont::Bold : QFont::Normal);
    QVERIFY(control->isEnabled());

    // Labels are checked by their top-left corner only, since their rows carry a zero size, and
    // each must be at least as wide as its caption. The early return keeps them out of the exact
    // geometry check below.
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->pos(), geometry.topLeft());
        QCOMPARE(label->text(), caption);
        QVERIFY(label->width() >= QFontMetrics(label->font()).horizontalAdvance(caption));
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        return;
    }
    QCOMPARE(control->geometry(), geometry);
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        QCOMPARE(button->text(), caption);
        QVERIFY(!button->isChecked());
    }
    // No push button is a default or auto-default button.
    if (auto *push = qobject_cast<QPushButton *>(control))
        QVERIFY(!push->isDefault() && !push->autoDefault());
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        QCOMPARE(edit->text(), caption);
        QCOMPARE(edit->alignment(), Qt::AlignCenter);
        QVERIFY(!edit->isReadOnly());
    }
    // Both text boxes start empty and cannot be edited. They can still be selected from the
    // keyboard, wrap at the widget's width and scroll sideways only when needed.
    if (auto *box = qobject_cast<QPlainTextEdit *>(control)) {
        QCOMPARE(box->toPlainText(), caption);
        QVERIFY(box->isReadOnly());
        QVERIFY(box->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }
    // QLabel and QPlainTextEdit are QFrames too, so kind narrows the check to the plain frames,
    // which let mouse events pass through.
    if (qobject_cast<QFrame *>(control) && kind == "QFrame")
        QVERIFY(control->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Every push button and option in both windows; cmd is a push button in each.
void tst_SecondaryWindows::captionsFit_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    for (const char *name : {"cmdlink", "cmdhelp", "cmd"})
        QTest::addRow("tools.%s", name) << "tools" << name;
    for (const char *name : {"Option1", "opt", "opt2", "opt3", "Option4", "Option5", "Option6", "cmd"})
        QTest::addRow("Help.%s", name) << "Help" << name;
}

void tst_SecondaryWindows::captionsFit()
{
    QFETCH(QString, window);
    QFETCH(QString, name);

    // CaptionRoom and CaptionSize come from the window builder. Only the width is compared, and a
    // failure reports both numbers.
    auto *button = Control<QAbstractButton>(open(window), name);
    const QRect room = CaptionRoom(button);
    const int needed = CaptionSize(button).width();
    QVERIFY2(needed <= room.width(), qPrintable(QStringLiteral("needs %1 pixels, has %2").arg(needed).arg(room.width())));
}

void tst_SecondaryWindows::menus_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("tree");

    // Each menu as "name title: item caption, item caption".
    QTest::newRow("tools") << "tools"
                           << QStringList{"mnufile File: mnuexit Exit", "mnutools Tools: mnucodes Get Codes ",
                                          "mnuHelp Help: mnugeneral General",
                                          "mnuabout About: mnuversion Version, mnucredits Credits"};
    // The two trees differ only in the trailing blank after Get Codes in tools. The comparison is
    // exact, so that blank is part of what is tested.
    QTest::newRow("Help") << "Help"
                          << QStringList{"mnufile File: mnuexit Exit", "mnutools Tools: mnucodes Get Codes",
                                         "mnuHelp Help: mnugeneral General",
                                         "mnuabout About: mnuversion Version, mnucredits Credits"};
}

void tst_SecondaryWindows::menus()
{
    QFETCH(QString, window);
    QFETCH(QStringList, tree);

    QStringList actual;
    // Every top-level entry in the menu bar must have a menu, since its actions are read without a
    // check.
    for (QAction *top : open(window)->menuBar()->actions()) {
        QStringList items;
        for (QAction *item : top->menu()->actions()) {
            items << item->objectName() + " " + item->text();
            // Every item has no shortcut, cannot be checked and is enabled.
            QVERIFY(item->shortcut().isEmpty() && !item->isCheckable() && item->isEnabled());
        }
        actual << top->objectName() + " " + top->text() + ": " + items.join(", ");
    }
    QCOMPARE(actual, tree);
}

// order starts with the control that has focus when the window becomes active, and forms a cycle:
// tabbing from the last name comes back to the first.
void tst_SecondaryWindows::tabOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("tools") << "tools" << QStringList{"txttools", "cmd", "cmdlink", "cmdhelp", "txtlink"};
    QTest::newRow("Help") << "Help"
                          << QStringList{"opt", "opt2", "opt3", "Option4", "Option5", "Option6", "txt", "cmd",
                                         "Option1"};
}

void tst_SecondaryWindows::tabOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, order);

    QMainWindow *shown = open(window);
    QVERIFY(QTest::qWaitForWindowActive(shown));
    QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
    // The names after the first, then the first again. For tools, five Tab presses visit cmd,
    // cmdlink, cmdhelp and txtlink, then return to txttools.
    for (const QString &next : order.mid(1) + order.first(1)) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    // Tabbing onto an option does not choose it.
    for (QRadioButton *option : shown->findChildren<QRadioButton *>())
        QVERIFY(!option->isChecked());
    // Passing over the options by Tab leaves the Help answer empty as well.
    if (window == "Help")
        QCOMPARE(Answer(shown), QString());
}

void tst_SecondaryWindows::linkBoxShowsTheLink()
{
    // Checks only the link's shape, before any window is open.
    static const QRegularExpression form(
        R"(^http://[a-z0-9.-]+/codes\.asp\?c=US&cr=USD&cs=\$&r=0&l=1&p=4$)");
    QVERIFY(form.match(CheatCodeLink()).hasMatch());

    QMainWindow *tools = open("tools");
    auto *link = Control<QLineEdit>(tools, "txtlink");
    // A click fills the box with the link, and a second click leaves it so.
    Click(tools, "txtlink");
    QCOMPARE(link->text(), CheatCodeLink());
    Click(tools, "txtlink");
    QCOMPARE(link->text(), CheatCodeLink());

    // Text the user typed over the link is put back by the next click, and no message box appears
    // on the way.
    link->selectAll();
    QTest::keyClicks(link, "typed by the user");
    QCOMPARE(link->text(), "typed by the user");
    Click(tools, "txtlink");
    QCOMPARE(link->text(), CheatCodeLink());
    QVERIFY(m_main->boxes.shown.isEmpty());
}

void tst_SecondaryWindows::adviceButtonsReplaceTheAdvice_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("advice");

    // The last button clicked decides the advice; clicking one twice shows the same advice.
    const QString browser = "Copy and paste the above link to your Internet Browser's Address Bar and press ENTER.";
    const QString link = "Make sure you are copying and pasting the correct link !";
    QTest::newRow("I dont understand") << QStringList{"cmdhelp"} << browser;
    QTest::newRow("Invalid Link") << QStringList{"cmdlink"} << link;
    QTest::newRow("twice") << QStringList{"cmdhelp", "cmdhelp"} << browser;
    QTest::newRow("one after the other") << QStringList{"cmdhelp", "cmdlink"} << link;
    QTest::newRow("and back") << QStringList{"cmdlink", "cmdhelp"} << browser;
}

void tst_SecondaryWindows::adviceButtonsReplaceTheAdvice()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, advice);

    QMainWindow *tools = open("tools");
    for (const QString &button : clicks)
        Click(tools, button);
    QCOMPARE(Control<QPlainTextEdit>(tools, "txttools")->toPlainText(), advice);
    // Neither button touches the link box, which keeps its starting caption.
    QCOMPARE(Control<QLineEdit>(tools, "txtlink")->text(), "Click for link");
}

void tst_SecondaryWindows::adviceBoxIsReadOnly()
{
    QMainWindow *tools = open("tools");
    Click(tools, "cmdlink");
    auto *advice = Control<QPlainTextEdit>(tools, "txttools");
    // Focus and keys go to the box itself. Being read-only, it keeps the advice through typing and
    // a backspace.
    advice->setFocus();
    QTest::keyClicks(advice, "typed");
    QTest::keyClick(advice, Qt::Key_Backspace);
    QCOMPARE(advice->toPlainText(), "Make sure you are copying and pasting the correct link !");
}

void tst_SecondaryWindows::topics_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("answer");

    QTest::newRow("opt") << "opt" << "My cheats won't load help -"
                         << "Make sure that when you copied and pasted the cheats, there were no unwanted "
                            "spaces; and every character is to the left";
    QTest::newRow("opt2") << "opt2" << "My cheats don't work help -"
                          << "Make sure you have entered the correct code, also make sure your spacing is correct";
    // The cheats topic answers with the same link the link box gives.
    QTest::newRow("opt3") << "opt3" << "Where do I get my cheats help -" << CheatCodeLink();
    QTest::newRow("Option4") << "Option4" << "How do I enter my cheats help -"
                             << "Copy and paste the cheats you want, make sure you got the cheats from the link "
                                "provided ! Also all codes and characters must be to the left !";
    // Option5's heading ends with a blank, and the comparison is exact.
    QTest::newRow("Option5") << "Option5" << "Where do I put my trickpack help - "
                             << "Put your trickpack on your RIN's CHEAT folder";
    QTest::newRow("Option6") << "Option6" << "How do I save and load help -"
                             << "To save press transfer and save. To load simply press open";
}

void tst_SecondaryWindows::topics()
{
    QFETCH(QString, option);
    QFETCH(QString, heading);
    QFETCH(QString, answer);

    QMainWindow *help = open("Help");
    // opt2 is chosen first so the other rows switch topic; the opt2 row simply chooses it again.
    // The second click on the option shows that choosing it twice changes nothing.
    Click(help, "opt2");
    Click(help, option);
    Click(help, option);
    QCOMPARE(Heading(help), heading);
    QCOMPARE(Answer(help), answer);
    QVERIFY(Control<QRadioButton>(help, option)->isChecked());
    auto *label = Control<QLabel>(help, "lbltext");
    // The heading label is wide enough for its text and ends inside the central widget, so none of
    // it is cut off.
    QVERIFY(label->width() >= QFontMetrics(label->font()).horizontalAdvance(heading));
    QVERIFY(label->geometry().right() < help->centralWidget()->width());

    // Exactly one option is checked after all the clicks: choosing one clears the rest.
    int checked = 0;
    for (QRadioButton *other : help->findChildren<QRadioButton *>())
        checked += other->isChecked();
    QCOMPARE(checked, 1);
}

// Choosing None after a topic empties the answer but leaves the topic's heading, and unchecks the
// topic.
void tst_SecondaryWindows::noneAfterATopicKeepsTheHeading()
{
    QMainWindow *help = open("Help");
    Click(help, "Option4");
    Click(help, "Option1");
    QCOMPARE(Answer(help), QString());
    QCOMPARE(Heading(help), "How do I enter my cheats help -");
    QVERIFY(!Control<QRadioButton>(help, "Option4")->isChecked());
}

// In a Help window that never showed a topic, None leaves both heading and answer empty.
void tst_SecondaryWindows::noneInAFreshWindow()
{
    QMainWindow *help = open("Help");
    Click(help, "Option1");
    QCOMPARE(Answer(help), QString());
    QCOMPARE(Heading(help), QString());
}

// The answer is compared with whatever the link box holds after its click.
void tst_SecondaryWindows::cheatsTopicShowsTheLinkBoxLink()
{
    QMainWindow *tools = open("tools");
    Click(tools, "txtlink");
    QMainWindow *help = open("Help");
    Click(help, "opt3");
    QCOMPARE(Answer(help), Control<QLineEdit>(tools, "txtlink")->text());
}

// Further Help shows one information box and leaves the heading, answer and chosen option as they
// were.
void tst_SecondaryWindows::furtherHelpChangesNothing()
{
    QMainWindow *help = open("Help");
    Click(help, "Option5");
    Click(help, "cmd");
    // A Box holds icon, title and text, and the list of shown boxes is compared as a whole.
    const Box furtherHelp{MsgBox::Icon::Information, "Trickpack", "Take the time to read the README file."};
    QCOMPARE(m_main->boxes.shown, QList<Box>{furtherHelp});
    QCOMPARE(Heading(help), "Where do I put my trickpack help - ");
    QCOMPARE(Answer(help), "Put your trickpack on your RIN's CHEAT folder");
    QVERIFY(Control<QRadioButton>(help, "Option5")->isChecked());
}

// The About items are checked in the main window, frm1, and in both secondary windows. Credits
// shows two boxes in turn and Version shows one.
void tst_SecondaryWindows::aboutMenus_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("texts");

    for (const char *window : {"frm1", "tools", "Help"}) {
        QTest::addRow("%s Version", window) << window << "mnuversion" << QStringList{"Version 1.0"};
        QTest::addRow("%s Credits", window) << window << "mnucredits"
                                            << QStringList{"By - Morvane", "Special thanks to - Ostrel"};
    }
}

void tst_SecondaryWindows::aboutMenus()
{
    QFETCH(QString, window);
    QFETCH(QString, item);
    QFETCH(QStringList, texts);

    // frm1 is the fixture's main window itself; the others are opened first.
    QWidget *shown = window == "frm1" ? m_main->window.data() : open(window);
    Trigger(shown, item.toLatin1());
    QList<Box> expected;
    for (const QString &text : texts)
        expected << Box{MsgBox::Icon::Information, "Trickpack", text};
    QCOMPARE(m_main->boxes.shown, expected);
}

// from is the window asked, and control is the action used or, for cmd, the button. opens names
// the window that must appear.
void tst_SecondaryWindows::requests_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("opens");

    QTest::newRow("main Get Codes !") << "frm1" << "mnuDatabase" << "tools";
    QTest::newRow("main General") << "frm1" << "mnugeneral" << "Help";
    QTest::newRow("tools Get Codes") << "tools" << "mnucodes" << "tools";
    QTest::newRow("tools General") << "tools" << "mnugeneral" << "Help";
    QTest::newRow("tools Help !") << "tools" << "cmd" << "Help";
    QTest::newRow("Help Get Codes") << "Help" << "mnucodes" << "tools";
    QTest::newRow("Help General") << "Help" << "mnugeneral" << "Help";
}

void tst_SecondaryWindows::requests()
{
    QFETCH(QString, from);
    QFETCH(QString, control);
    QFETCH(QString, opens);

    QWidget *source = from == "frm1" ? m_main->window.data() : open(from);
    // Each request is made twice; the second must not open a second window.
    for (int request = 0; request < 2; ++request) {
        if (control == "cmd")
            Click(source, control);
        else
            Trigger(source, control.toLatin1());
    }
    // The main window stays shown, and no message box appears.
    QCOMPARE(Shown(opens).size(), 1);
    QVERIFY(m_main->window->isVisible());
    QVERIFY(m_main->boxes.shown.isEmpty());
}

// Asking again for windows already open brings back the same windows. The link, the advice, the
// heading and the chosen option are all as they were.
void tst_SecondaryWindows::requestKeepsTheWindowAsItIs()
{
    QMainWindow *tools = open("tools");
    Click(tools, "txtlink");
    Click(tools, "cmdlink");
    QMainWindow *help = open("Help");
    Click(help, "opt2");

    Trigger(help, "mnugeneral");
    Trigger(tools, "mnucodes");
    QCOMPARE(open("tools"), tools);
    QCOMPARE(open("Help"), help);
    QCOMPARE(Control<QLineEdit>(tools, "txtlink")->text(), CheatCodeLink());
    QCOMPARE(Control<QPlainTextEdit>(tools, "txttools")->toPlainText(),
             "Make sure you are copying and pasting the correct link !");
    QCOMPARE(Heading(help), "My cheats don't work help -");
    QVERIFY(Control<QRadioButton>(help, "opt2")->isChecked());
}

// A closed secondary window is deleted, and the next request builds a new one in its starting
// state. The main window stays open throughout.
void tst_SecondaryWindows::closedWindowComesBackFresh()
{
    QPointer<QMainWindow> help = open("Help");
    Click(help, "opt2");
    QPointer<QMainWindow> tools = open("tools");
    Click(tools, "txtlink");
    help->close();
    tools->close();
    // QTRY_VERIFY runs the event loop until both deletions have happened or its timeout passes.
    QTRY_VERIFY(help.isNull() && tools.isNull());
    QVERIFY(m_main->window->isVisible());

    QMainWindow *freshHelp = open("Help");
    QCOMPARE(Heading(freshHelp), QString());
    QCOMPARE(Answer(freshHelp), QString());
    QVERIFY(!Control<QRadioButton>(freshHelp, "opt2")->isChecked());
    QCOMPARE(Control<QLineEdit>(open("tools"), "txtlink")->text(), "Click for link");
}

// Exit chosen in the Help window hides every top-level window, the main window included, even with
// text just put in the work area. It asks nothing through a message box.
void tst_SecondaryWindows::exitFromASecondaryWindowEndsTheProgram()
{
    QMainWindow *help = open("Help");
    open("tools");
    m_main->wip()->setWholeText("unsaved");
    Trigger(help, "mnuexit");
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    QVERIFY(m_main->boxes.shown.isEmpty());
}

// Closing the main window deletes it, yet the open tools window stays shown with its link and can
// still open the Help window.
void tst_SecondaryWindows::closingTheMainWindowLeavesTheOthersOpen()
{
    QPointer<QMainWindow> tools = open("tools");
    Click(tools, "txtlink");
    m_main->window->close();
    QTRY_VERIFY(m_main->window.isNull());
    QVERIFY(tools && tools->isVisible());
    QCOMPARE(Control<QLineEdit>(tools, "txtlink")->text(), CheatCodeLink());

    // The remaining window still opens the help window.
    Click(tools, "cmd");
    QCOMPARE(Shown("Help").size(), 1);
}

QTEST_MAIN(tst_SecondaryWindows)
#include "tst_secondary_windows.moc"
