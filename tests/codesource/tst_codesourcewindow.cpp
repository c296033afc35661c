// The code source window: the link box and the two kinds of advice.

#include "cheatlist/cheatlink.h"
#include "support/appfixture.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

// Drives the code source window through an AppFixture to check its link box and its read-only
// advice box. The link box starts with the caption from its definition. Clicking it, pressing
// Return, Enter or Space in it, or a screen reader's press action replaces its text with
// cheatCodeLink(); once the user has changed the text, Space types a blank. Each of the two advice
// buttons puts its fixed message in the advice box, the last click winning, and leaves the link
// box alone.
class tst_CodeSourceWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function and each data row, so every
    // case opens the window in a newly built application.
    void init() { m_app = std::make_unique<AppFixture>(); }
    void cleanup() { m_app.reset(); }

    void linkBoxShowsTheLink();
    void adviceButtonsReplaceTheAdvice_data();
    void adviceButtonsReplaceTheAdvice();
    void adviceBoxIsReadOnly();
    void keysRevealTheLink_data();
    void keysRevealTheLink();
    void spaceTypesABlankOnceTheBoxChanged();
    void screenReaderCanPressTheLinkBox();

private:
    std::unique_ptr<AppFixture> m_app;
};

void tst_CodeSourceWindow::linkBoxShowsTheLink()
{
    // The pattern is anchored at both ends: plain http, a lower-case host and exactly this query,
    // with nothing added after it.
    static const QRegularExpression form(
        R"(^http://[a-z0-9.-]+/codes\.asp\?c=US&cr=USD&cs=\$&r=0&l=1&p=4$)");
    QVERIFY(form.match(cheatCodeLink()).hasMatch());

    QMainWindow *tools = m_app->open(CodeSourceNames::window);
    auto *link = Controls::find<QLineEdit>(tools, CodeSourceNames::link);
    Controls::click(tools, CodeSourceNames::link);
    QCOMPARE(link->text(), cheatCodeLink());
    // A second click leaves the link in place rather than switching back to the caption.
    Controls::click(tools, CodeSourceNames::link);
    QCOMPARE(link->text(), cheatCodeLink());

    link->selectAll();
    QTest::keyClicks(link, "typed by the user");
    QCOMPARE(link->text(), "typed by the user");
    // A click brings the link back even after the user has overwritten the box.
    Controls::click(tools, CodeSourceNames::link);
    QCOMPARE(link->text(), cheatCodeLink());
    // No message box may appear at any point in this sequence.
    QVERIFY(m_app->boxes.shown.isEmpty());
}

void tst_CodeSourceWindow::adviceButtonsReplaceTheAdvice_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("advice");

    const QString browser = "Copy and paste the above link to your Internet Browser's Address Bar and press ENTER.";
    const QString link = "Make sure you are copying and pasting the correct link !";
    QTest::newRow("I dont understand") << QStringList{CodeSourceNames::notUnderstoodButton} << browser;
    QTest::newRow("Invalid Link") << QStringList{CodeSourceNames::invalidLinkButton} << link;
    QTest::newRow("twice") << QStringList{CodeSourceNames::notUnderstoodButton, CodeSourceNames::notUnderstoodButton}
                           << browser;
    QTest::newRow("one after the other")
        << QStringList{CodeSourceNames::notUnderstoodButton, CodeSourceNames::invalidLinkButton} << link;
    QTest::newRow("and back") << QStringList{CodeSourceNames::invalidLinkButton, CodeSourceNames::notUnderstoodButton}
                              << browser;
}

void tst_CodeSourceWindow::adviceButtonsReplaceTheAdvice()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, advice);

    QMainWindow *tools = m_app->open(CodeSourceNames::window);
    for (const QString &button : clicks)
        Controls::click(tools, button);
    QCOMPARE(Controls::find<QPlainTextEdit>(tools, CodeSourceNames::advice)->toPlainText(), advice);
    // Whatever the buttons did, the link box still shows its definition's caption, not the link.
    QCOMPARE(Controls::find<QLineEdit>(tools, CodeSourceNames::link)->text(),
             Controls::definitionOf(codeSourceDefinition, CodeSourceNames::link).caption);
}

void tst_CodeSourceWindow::adviceBoxIsReadOnly()
{
    QMainWindow *tools = m_app->open(CodeSourceNames::window);
    Controls::click(tools, CodeSourceNames::invalidLinkButton);
    auto *advice = Controls::find<QPlainTextEdit>(tools, CodeSourceNames::advice);
    advice->setFocus();
    QTest::keyClicks(advice, "typed");
    // Backspace must not remove the message's last character either, so neither typing nor
    // deleting changes the box.
    QTest::keyClick(advice, Qt::Key_Backspace);
    QCOMPARE(advice->toPlainText(), "Make sure you are copying and pasting the correct link !");
}

void tst_CodeSourceWindow::keysRevealTheLink_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter") << Qt::Key_Enter;
    QTest::newRow("Space") << Qt::Key_Space;
}

void tst_CodeSourceWindow::keysRevealTheLink()
{
    QFETCH(Qt::Key, key);

    auto *link = Controls::find<QLineEdit>(m_app->open(CodeSourceNames::window), CodeSourceNames::link);
    // On a box that still shows its caption, each of these keys reveals the link instead of
    // editing the text.
    QTest::keyClick(link, key);
    QCOMPARE(link->text(), cheatCodeLink());
}

void tst_CodeSourceWindow::spaceTypesABlankOnceTheBoxChanged()
{
    auto *link = Controls::find<QLineEdit>(m_app->open(CodeSourceNames::window), CodeSourceNames::link);
    link->selectAll();
    // The typed text holds a space: once the first letter has replaced the selected caption, the
    // box has changed, so the space goes in as a blank rather than revealing the link.
    QTest::keyClicks(link, "my link");
    QCOMPARE(link->text(), "my link");
}

void tst_CodeSourceWindow::screenReaderCanPressTheLinkBox()
{
    auto *link = Controls::find<QLineEdit>(m_app->open(CodeSourceNames::window), CodeSourceNames::link);
    const ControlDefinition &definition = Controls::definitionOf(codeSourceDefinition, CodeSourceNames::link);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(link);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QCOMPARE(accessible->text(QAccessible::Name), definition.accessibleName);
    QVERIFY(accessible->textInterface());
    // Only the first five characters are compared with the caption, enough to show that the text
    // interface reads the box's own text.
    QCOMPARE(accessible->textInterface()->text(0, 5), QString(definition.caption).left(5));
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(link->text(), cheatCodeLink());
    // The count must follow the text the press put in, the link's full length rather than the
    // caption's.
    QCOMPARE(accessible->textInterface()->characterCount(), int(cheatCodeLink().size()));
}

QTEST_MAIN(tst_CodeSourceWindow)
#include "tst_codesourcewindow.moc"
