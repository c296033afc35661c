// The help window: a topic's heading and answer, "None" and Further Help.

#include "cheatlist/cheatlink.h"
#include "support/appfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

class tst_HelpWindow : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a new AppFixture and cleanup destroys it, so windows and recorded boxes from
    // one test never reach the next.
    void init() { m_app = std::make_unique<AppFixture>(); }
    void cleanup() { m_app.reset(); }

    void topics_data();
    void topics();
    void noneAfterATopicKeepsTheHeading();
    void noneInAFreshWindow();
    void cheatsTopicShowsTheLinkBoxLink();
    void furtherHelpChangesNothing();

private:
    std::unique_ptr<AppFixture> m_app;
};

// Each row names a radio button and gives the exact heading and answer expected after choosing it.
// The trailing blank in the whereToPut heading is part of the expected text. The whereToGet answer
// is whatever cheatCodeLink() returns, not fixed text.
void tst_HelpWindow::topics_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("answer");

    QTest::newRow("opt") << HelpNames::wontLoad << "My cheats won't load help -"
                         << "Make sure that when you copied and pasted the cheats, there were no unwanted "
                            "spaces; and every character is to the left";
    QTest::newRow("opt2") << HelpNames::dontWork << "My cheats don't work help -"
                          << "Make sure you have entered the correct code, also make sure your spacing is correct";
    QTest::newRow("opt3") << HelpNames::whereToGet << "Where do I get my cheats help -" << cheatCodeLink();
    QTest::newRow("Option4") << HelpNames::howToEnter << "How do I enter my cheats help -"
                             << "Copy and paste the cheats you want, make sure you got the cheats from the link "
                                "provided ! Also all codes and characters must be to the left !";
    QTest::newRow("Option5") << HelpNames::whereToPut << "Where do I put my trickpack help - "
                             << "Put your trickpack on your RIN's CHEAT folder";
    QTest::newRow("Option6") << HelpNames::howToSaveAndLoad << "How do I save and load help -"
                             << "To save press transfer and save. To load simply press open";
}

void tst_HelpWindow::topics()
{
    QFETCH(QString, option);
    QFETCH(QString, heading);
    QFETCH(QString, answer);

    QMainWindow *help = m_app->open(HelpNames::window);
    // A different option is chosen first, so the tested option is a change of choice. It is then
    // clicked twice, so a repeated click on the chosen option must leave the heading and answer as
    // they were.
    Controls::click(help, HelpNames::dontWork);
    Controls::click(help, option);
    Controls::click(help, option);
    QCOMPARE(Controls::headingOf(help), heading);
    QCOMPARE(Controls::answerOf(help), answer);
    QVERIFY(Controls::find<QRadioButton>(help, option)->isChecked());
    // The heading label must be at least as wide as its text in its own font, and it must end
    // inside the central widget, so no heading is clipped.
    auto *label = Controls::find<QLabel>(help, HelpNames::heading);
    QVERIFY(label->width() >= QFontMetrics(label->font()).horizontalAdvance(heading));
    QVERIFY(label->geometry().right() < help->centralWidget()->width());

    // Every radio button in the window is counted, so the test fails if choosing a topic leaves an
    // earlier option checked too.
    int checked = 0;
    for (QRadioButton *other : help->findChildren<QRadioButton *>())
        checked += other->isChecked();
    QCOMPARE(checked, 1);
}

// None empties the answer but leaves the last topic's heading, and it unchecks that topic's
// button.
void tst_HelpWindow::noneAfterATopicKeepsTheHeading()
{
    QMainWindow *help = m_app->open(HelpNames::window);
    Controls::click(help, HelpNames::howToEnter);
    Controls::click(help, HelpNames::none);
    QCOMPARE(Controls::answerOf(help), QString());
    QCOMPARE(Controls::headingOf(help), "How do I enter my cheats help -");
    QVERIFY(!Controls::find<QRadioButton>(help, HelpNames::howToEnter)->isChecked());
}

// With no topic chosen before it, None leaves both the heading and the answer empty.
void tst_HelpWindow::noneInAFreshWindow()
{
    QMainWindow *help = m_app->open(HelpNames::window);
    Controls::click(help, HelpNames::none);
    QCOMPARE(Controls::answerOf(help), QString());
    QCOMPARE(Controls::headingOf(help), QString());
}

// The where-to-get answer must equal the text of the link box in the code source window after its
// link control is clicked, so the two windows show the same link.
void tst_HelpWindow::cheatsTopicShowsTheLinkBoxLink()
{
    QMainWindow *tools = m_app->open(CodeSourceNames::window);
    Controls::click(tools, CodeSourceNames::link);
    QMainWindow *help = m_app->open(HelpNames::window);
    Controls::click(help, HelpNames::whereToGet);
    QCOMPARE(Controls::answerOf(help), Controls::find<QLineEdit>(tools, CodeSourceNames::link)->text());
}

// Further Help shows exactly one information box, owned by the help window, and the chosen topic,
// its heading and its answer all stay as they were.
void tst_HelpWindow::furtherHelpChangesNothing()
{
    QMainWindow *help = m_app->open(HelpNames::window);
    Controls::click(help, HelpNames::whereToPut);
    Controls::click(help, HelpNames::furtherHelpButton);
    const Box furtherHelp{MessageBoxes::Icon::Information, "Trickpack", "Take the time to read the README file."};
    QCOMPARE(m_app->boxes.shown, QList<Box>{furtherHelp});
    QCOMPARE(m_app->boxes.owners, QList<QPointer<QWidget>>{help});
    QCOMPARE(Controls::headingOf(help), "Where do I put my trickpack help - ");
    QCOMPARE(Controls::answerOf(help), "Put your trickpack on your RIN's CHEAT folder");
    QVERIFY(Controls::find<QRadioButton>(help, HelpNames::whereToPut)->isChecked());
}

QTEST_MAIN(tst_HelpWindow)
#include "tst_helpwindow.moc"
