// Option buttons as keyboard and screen-reader users meet them: announced as radio buttons, and
// moved through with the arrow keys, which choose the option and run its command.

#include "support/appfixture.h"

#include <QAccessible>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

class tst_OptionButton : public QObject
{
    Q_OBJECT

private slots:
    // A fresh fixture comes before each test function and each data row, so an option chosen in
    // one row is never still checked in the next; the unchecked state that announcedAsRadioButtons
    // asserts depends on this.
    void init() { m_app = std::make_unique<AppFixture>(); }
    void cleanup() { m_app.reset(); }

    void announcedAsRadioButtons_data();
    void announcedAsRadioButtons();
    void pressActionChooses();
    void arrowKeysChooseInTabOrder_data();
    void arrowKeysChooseInTabOrder();
    void arrowKeysRunTheCommand();

private:
    // Data rows name their window by string: the main window's name gives the fixture's main
    // window, and any other name has the fixture open that window.
    QMainWindow *window(const QString &name) const
    {
        return name == MainWindowNames::window ? m_app->window.data() : m_app->open(name);
    }

    std::unique_ptr<AppFixture> m_app;
};

// There are nine rows: the main window's two modes and the help window's seven topics. Each row is
// named after its window and option.
void tst_OptionButton::announcedAsRadioButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("option");
    for (const char *option : {MainWindowNames::normalMode, MainWindowNames::guidedMode})
        QTest::addRow("frm1.%s", option) << MainWindowNames::window << option;
    for (const char *option : {HelpNames::none, HelpNames::wontLoad, HelpNames::dontWork, HelpNames::whereToGet,
                               HelpNames::howToEnter, HelpNames::whereToPut, HelpNames::howToSaveAndLoad})
        QTest::addRow("Help.%s", option) << HelpNames::window << option;
}

// Each option must be announced as a checkable radio button that is not yet checked and is named
// by its own text. It must read as checked once it is clicked.
void tst_OptionButton::announcedAsRadioButtons()
{
    QFETCH(QString, window);
    QFETCH(QString, option);

    auto *button = Controls::find<QRadioButton>(this->window(window), option);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(accessible->role(), QAccessible::RadioButton);
    QCOMPARE(accessible->text(QAccessible::Name), button->text());
    QVERIFY(accessible->state().checkable);
    QVERIFY(!accessible->state().checked);
    button->click();
    QVERIFY(accessible->state().checked);
}

// Press must be the first action offered, and it must do more than set the check mark. After it,
// the guide list holds six items, which shows that Guided Mode's command ran as a click would run
// it.
void tst_OptionButton::pressActionChooses()
{
    auto *guided = m_app->control<QRadioButton>(MainWindowNames::guidedMode);
    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(guided)->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
    // Focus can still be given from a screen reader.
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(guided->isChecked());
    QCOMPARE(m_app->control<QListWidget>(MainWindowNames::guide)->count(), 6);
}

// Each row pairs a focused option and an arrow key with the option that must take both the focus
// and the check. The wrap rows start at either end of the order. With only two options in the main
// window, Right from Normal Mode and Up from Guided Mode both land on the other option.
void tst_OptionButton::arrowKeysChooseInTabOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("chosen");

    // The main window's tab order is Guided Mode, then Normal Mode.
    QTest::newRow("main Down") << MainWindowNames::window << MainWindowNames::guidedMode << Qt::Key_Down
                               << MainWindowNames::normalMode;
    QTest::newRow("main Right wraps") << MainWindowNames::window << MainWindowNames::normalMode << Qt::Key_Right
                                      << MainWindowNames::guidedMode;
    QTest::newRow("main Up wraps") << MainWindowNames::window << MainWindowNames::guidedMode << Qt::Key_Up
                                   << MainWindowNames::normalMode;
    // The help window's: the topics with where to put the trickpack before how to save and load,
    // the answer box and the button, then None.
    QTest::newRow("help Down") << HelpNames::window << HelpNames::wontLoad << Qt::Key_Down << HelpNames::dontWork;
    QTest::newRow("help Down past Option4") << HelpNames::window << HelpNames::howToEnter << Qt::Key_Down
                                            << HelpNames::whereToPut;
    QTest::newRow("help Down skips the answer box") << HelpNames::window << HelpNames::howToSaveAndLoad << Qt::Key_Down
                                                    << HelpNames::none;
    QTest::newRow("help Down wraps") << HelpNames::window << HelpNames::none << Qt::Key_Down << HelpNames::wontLoad;
    QTest::newRow("help Up wraps") << HelpNames::window << HelpNames::wontLoad << Qt::Key_Up << HelpNames::none;
    QTest::newRow("help Left") << HelpNames::window << HelpNames::whereToPut << Qt::Key_Left << HelpNames::howToEnter;
}

// The window is made active first, since the key goes to the focus of the active window.
void tst_OptionButton::arrowKeysChooseInTabOrder()
{
    QFETCH(QString, window);
    QFETCH(QString, from);
    QFETCH(Qt::Key, key);
    QFETCH(QString, chosen);

    QMainWindow *shown = this->window(window);
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    auto *start = Controls::find<QRadioButton>(shown, from);
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(start, key);
    // Focus is compared by object name because the rows carry names, not widgets.
    QCOMPARE(QApplication::focusWidget()->objectName(), chosen);
    // Every radio button in the window is checked, so a key that moved the focus but left the old
    // option checked, or checked none, fails here.
    for (QRadioButton *option : shown->findChildren<QRadioButton *>())
        QCOMPARE(option->isChecked(), option->objectName() == chosen);
}

// Arrow keys must run the chosen option's command, not only move the check. In the main window,
// Down from Normal Mode gives the six-item guide that Guided Mode's press gives. In the help
// window, Down from the first topic must fill the answer box.
void tst_OptionButton::arrowKeysRunTheCommand()
{
    m_app->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_app->window));
    auto *normal = m_app->control<QRadioButton>(MainWindowNames::normalMode);
    normal->setFocus(Qt::TabFocusReason);
    QTest::keyClick(normal, Qt::Key_Down);
    QCOMPARE(m_app->control<QListWidget>(MainWindowNames::guide)->count(), 6);

    // There is no activateWindow here: the window returned by open() is expected to become active
    // by itself.
    QMainWindow *help = m_app->open(HelpNames::window);
    QVERIFY(QTest::qWaitForWindowActive(help));
    auto *first = Controls::find<QRadioButton>(help, HelpNames::wontLoad);
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Down);
    // Down from wontLoad chooses dontWork, as in the "help Down" row, so this is the text that
    // choosing dontWork must leave in the answer box.
    QCOMPARE(Controls::find<QPlainTextEdit>(help, HelpNames::answer)->toPlainText(),
             "Make sure you have entered the correct code, also make sure your spacing is correct");
}

QTEST_MAIN(tst_OptionButton)
#include "tst_optionbutton.moc"
