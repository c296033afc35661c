// Option buttons as keyboard and screen-reader users meet them: announced as radio buttons, and
// moved through with the arrow keys, which choose the option and run its command.

#include "support/appfixture.h"

#include <QAccessible>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

// init and cleanup give each test function and row its own AppFixture, so an option chosen in one
// row does not carry over to the next.
class tst_OptionButton : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_app = std::make_unique<AppFixture>(); }
    void cleanup() { m_app.reset(); }

    void announcedAsRadioButtons_data();
    void announcedAsRadioButtons();
    void pressActionChooses();
    void arrowKeysChooseInTabOrder_data();
    void arrowKeysChooseInTabOrder();
    void arrowKeysRunTheCommand();

private:
    // "frm1" returns the fixture's main window; any other name opens that window through the
    // fixture.
    QMainWindow *window(const QString &name) const { return name == "frm1" ? m_app->window.data() : m_app->open(name); }

    std::unique_ptr<AppFixture> m_app;
};

// Rows are tagged window.option and cover the two main-window options and the seven help-window
// options.
void tst_OptionButton::announcedAsRadioButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("option");
    for (const char *option : {"opt1", "opt"})
        QTest::addRow("frm1.%s", option) << "frm1" << option;
    for (const char *option : {"Option1", "opt", "opt2", "opt3", "Option4", "Option5", "Option6"})
        QTest::addRow("Help.%s", option) << "Help" << option;
}

void tst_OptionButton::announcedAsRadioButtons()
{
    QFETCH(QString, window);
    QFETCH(QString, option);

    // The accessible role, a name equal to the caption, and a checkable state, unchecked until a
    // click updates it.
    auto *button = Controls::find<QRadioButton>(this->window(window), option);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(accessible->role(), QAccessible::RadioButton);
    QCOMPARE(accessible->text(QAccessible::Name), button->text());
    QVERIFY(accessible->state().checkable);
    QVERIFY(!accessible->state().checked);
    button->click();
    QVERIFY(accessible->state().checked);
}

// The press action comes first among the accessible actions, and performing it chooses Guided
// Mode, whose command fills the list with six entries.
void tst_OptionButton::pressActionChooses()
{
    auto *guided = m_app->control<QRadioButton>("opt");
    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(guided)->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
    // Focus can still be given from a screen reader.
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(guided->isChecked());
    QCOMPARE(m_app->control<QListWidget>("lst")->count(), 6);
}

// An arrow key moves to the neighbouring option in tab order, wrapping at the ends. Left and Up go
// back; Right and Down go forward.
void tst_OptionButton::arrowKeysChooseInTabOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("chosen");

    // The main window's tab order is Guided Mode, then Normal Mode.
    QTest::newRow("main Down") << "frm1" << "opt" << Qt::Key_Down << "opt1";
    QTest::newRow("main Right wraps") << "frm1" << "opt1" << Qt::Key_Right << "opt";
    QTest::newRow("main Up wraps") << "frm1" << "opt" << Qt::Key_Up << "opt1";
    // The help window's: opt, opt2, opt3, Option4, Option5, Option6, (answer, button), Option1.
    QTest::newRow("help Down") << "Help" << "opt" << Qt::Key_Down << "opt2";
    QTest::newRow("help Down past Option4") << "Help" << "Option4" << Qt::Key_Down << "Option5";
    // The answer box and button between Option6 and Option1 in tab order are passed over.
    QTest::newRow("help Down skips the answer box") << "Help" << "Option6" << Qt::Key_Down << "Option1";
    QTest::newRow("help Down wraps") << "Help" << "Option1" << Qt::Key_Down << "opt";
    QTest::newRow("help Up wraps") << "Help" << "opt" << Qt::Key_Up << "Option1";
    QTest::newRow("help Left") << "Help" << "Option5" << Qt::Key_Left << "Option4";
}

void tst_OptionButton::arrowKeysChooseInTabOrder()
{
    QFETCH(QString, window);
    QFETCH(QString, from);
    QFETCH(Qt::Key, key);
    QFETCH(QString, chosen);

    // Key events only reach a focused widget in the active window, so the test waits for
    // activation first.
    QMainWindow *shown = this->window(window);
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    auto *start = Controls::find<QRadioButton>(shown, from);
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(start, key);
    QCOMPARE(QApplication::focusWidget()->objectName(), chosen);
    // Exactly one option in that window is checked afterwards: the one that received focus.
    for (QRadioButton *option : shown->findChildren<QRadioButton *>())
        QCOMPARE(option->isChecked(), option->objectName() == chosen);
}

// Down from Normal Mode chooses Guided Mode, and its command fills the list. In the help window,
// Down from opt chooses opt2, and its command puts its hint into the txt box.
void tst_OptionButton::arrowKeysRunTheCommand()
{
    m_app->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_app->window));
    auto *normal = m_app->control<QRadioButton>("opt1");
    normal->setFocus(Qt::TabFocusReason);
    QTest::keyClick(normal, Qt::Key_Down);
    QCOMPARE(m_app->control<QListWidget>("lst")->count(), 6);

    QMainWindow *help = m_app->open("Help");
    QVERIFY(QTest::qWaitForWindowActive(help));
    auto *first = Controls::find<QRadioButton>(help, "opt");
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Down);
    QCOMPARE(Controls::find<QPlainTextEdit>(help, "txt")->toPlainText(),
             "Make sure you have entered the correct code, also make sure your spacing is correct");
}

QTEST_MAIN(tst_OptionButton)
#include "tst_optionbutton.moc"
