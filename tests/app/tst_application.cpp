// The program's windows: one instance of each, opened from every window, the messages every window shares, and the end of the program.

#include "cheatlist/cheatlink.h"
#include "version.h"
#include "support/appfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

class tst_Application : public QObject
{
    Q_OBJECT

private slots:
    // Each test builds its own AppFixture here and destroys it in cleanup, so no window or
    // recorded message box carries over from one test to the next.
    void init() { m_app = std::make_unique<AppFixture>(); }
    void cleanup() { m_app.reset(); }

    void aboutMenus_data();
    void aboutMenus();
    void requests_data();
    void requests();
    void requestKeepsTheWindowAsItIs();
    void closedWindowComesBackFresh();
    void exitFromASecondaryWindowEndsTheProgram();
    void closingTheMainWindowLeavesTheOthersOpen();

private:
    std::unique_ptr<AppFixture> m_app;
};

// Every row pairs one of the three windows with an About item; Credits expects two boxes in order,
// one per text, and Version one box whose text is joined with the TRICKPACK_SHORT_VERSION macro at
// compile time.
void tst_Application::aboutMenus_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("texts");

    for (const char *window : {MainWindowNames::window, CodeSourceNames::window, HelpNames::window}) {
        QTest::addRow("%s Version", window) << window << SharedItems::version
                                            << QStringList{"Version " TRICKPACK_SHORT_VERSION};
        QTest::addRow("%s Credits", window) << window << SharedItems::credits
                                            << QStringList{"By - Morvane", "Special thanks to - Ostrel"};
    }
}

void tst_Application::aboutMenus()
{
    QFETCH(QString, window);
    QFETCH(QString, item);
    QFETCH(QStringList, texts);

    // The main window comes from the fixture as it stands; any other window is opened through the
    // fixture first, so shown is always the window whose menu item is triggered.
    QWidget *shown = window == MainWindowNames::window ? m_app->window.data() : m_app->open(window);
    Controls::trigger(shown, item.toLatin1());
    QList<Box> expected;
    for (const QString &text : texts)
        expected << Box{MessageBoxes::Icon::Information, "Trickpack", text};
    // The fixture's whole list of boxes is compared in order, so an extra or missing box fails as
    // surely as a wrong icon, title or text.
    QCOMPARE(m_app->boxes.shown, expected);
    // Each box belongs to the window whose menu showed it, the second Credits box too.
    QCOMPARE(m_app->boxes.owners, QList<QPointer<QWidget>>(texts.size(), shown));
}

// Each row names the window a request starts from, the control that makes it and the window it
// should bring up; the help button is clicked, every other control is triggered as an action.
void tst_Application::requests_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("opens");

    QTest::newRow("main Get Codes !") << MainWindowNames::window << SharedItems::mainWindowCodes
                                      << CodeSourceNames::window;
    QTest::newRow("main General") << MainWindowNames::window << SharedItems::general << HelpNames::window;
    QTest::newRow("tools Get Codes") << CodeSourceNames::window << SharedItems::codes << CodeSourceNames::window;
    QTest::newRow("tools General") << CodeSourceNames::window << SharedItems::general << HelpNames::window;
    QTest::newRow("tools Help !") << CodeSourceNames::window << CodeSourceNames::helpButton << HelpNames::window;
    QTest::newRow("Help Get Codes") << HelpNames::window << SharedItems::codes << CodeSourceNames::window;
    QTest::newRow("Help General") << HelpNames::window << SharedItems::general << HelpNames::window;
}

void tst_Application::requests()
{
    QFETCH(QString, from);
    QFETCH(QString, control);
    QFETCH(QString, opens);

    QWidget *source = from == MainWindowNames::window ? m_app->window.data() : m_app->open(from);
    // Making the same request twice checks that the second reuses what the first showed, since
    // exactly one matching window may be shown afterwards.
    for (int request = 0; request < 2; ++request) {
        if (control == CodeSourceNames::helpButton)
            Controls::click(source, control);
        else
            Controls::trigger(source, control.toLatin1());
    }
    QCOMPARE(Controls::shownWindows(opens).size(), 1);
    QVERIFY(m_app->window->isVisible());
    QVERIFY(m_app->boxes.shown.isEmpty());
}

void tst_Application::requestKeepsTheWindowAsItIs()
{
    // Both windows are given state before the requests: the link and invalid link clicks in the
    // tools window, and the checked radio button in the help window.
    QMainWindow *tools = m_app->open(CodeSourceNames::window);
    Controls::click(tools, CodeSourceNames::link);
    Controls::click(tools, CodeSourceNames::invalidLinkButton);
    QMainWindow *help = m_app->open(HelpNames::window);
    Controls::click(help, HelpNames::dontWork);

    Controls::trigger(help, SharedItems::general);
    Controls::trigger(tools, SharedItems::codes);
    // The fixture hands back the very same windows, and the field, advice, heading and radio
    // checks show their contents were not reset by the requests.
    QCOMPARE(m_app->open(CodeSourceNames::window), tools);
    QCOMPARE(m_app->open(HelpNames::window), help);
    QCOMPARE(Controls::find<QLineEdit>(tools, CodeSourceNames::link)->text(), cheatCodeLink());
    QCOMPARE(Controls::find<QPlainTextEdit>(tools, CodeSourceNames::advice)->toPlainText(),
             "Make sure you are copying and pasting the correct link !");
    QCOMPARE(Controls::headingOf(help), "My cheats don't work help -");
    QVERIFY(Controls::find<QRadioButton>(help, HelpNames::dontWork)->isChecked());
}

void tst_Application::closedWindowComesBackFresh()
{
    QPointer<QMainWindow> help = m_app->open(HelpNames::window);
    Controls::click(help, HelpNames::dontWork);
    QPointer<QMainWindow> tools = m_app->open(CodeSourceNames::window);
    Controls::click(tools, CodeSourceNames::link);
    help->close();
    tools->close();
    // Closing must delete the windows, not just hide them: QTRY_VERIFY keeps the event loop
    // running until both QPointers go null.
    QTRY_VERIFY(help.isNull() && tools.isNull());
    QVERIFY(m_app->window->isVisible());

    // The reopened windows start empty: no heading, no answer, the radio button unchecked, and the
    // link field back to the caption codeSourceDefinition gives it.
    QMainWindow *freshHelp = m_app->open(HelpNames::window);
    QCOMPARE(Controls::headingOf(freshHelp), QString());
    QCOMPARE(Controls::answerOf(freshHelp), QString());
    QVERIFY(!Controls::find<QRadioButton>(freshHelp, HelpNames::dontWork)->isChecked());
    QCOMPARE(Controls::find<QLineEdit>(m_app->open(CodeSourceNames::window), CodeSourceNames::link)->text(),
             Controls::definitionOf(codeSourceDefinition, CodeSourceNames::link).caption);
}

void tst_Application::exitFromASecondaryWindowEndsTheProgram()
{
    QMainWindow *help = m_app->open(HelpNames::window);
    m_app->open(CodeSourceNames::window);
    // Unsaved text in the pane wip returns checks that Exit ends everything without asking, since
    // no box may appear.
    m_app->wip()->setPlainText("unsaved");
    Controls::trigger(help, SharedItems::exit);
    // Every top-level widget in the application must be hidden, not only those opened here; the
    // failure message names the one still visible.
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    QVERIFY(m_app->boxes.shown.isEmpty());
}

void tst_Application::closingTheMainWindowLeavesTheOthersOpen()
{
    QPointer<QMainWindow> tools = m_app->open(CodeSourceNames::window);
    Controls::click(tools, CodeSourceNames::link);
    // Only the main window is closed and deleted; the tools window must stay visible with its link
    // as it was, and still able to open help.
    m_app->window->close();
    QTRY_VERIFY(m_app->window.isNull());
    QVERIFY(tools && tools->isVisible());
    QCOMPARE(Controls::find<QLineEdit>(tools, CodeSourceNames::link)->text(), cheatCodeLink());

    // The remaining window still opens the help window.
    Controls::click(tools, CodeSourceNames::helpButton);
    QCOMPARE(Controls::shownWindows(HelpNames::window).size(), 1);
}

QTEST_MAIN(tst_Application)
#include "tst_application.moc"
