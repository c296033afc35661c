/*
 * Gives the help window its behaviour, on the controls built from helpDefinition and found by
 * their HelpNames. Clicking a topic option puts that topic's heading in the heading label and its
 * answer in the read-only box, "None" empties only the answer, and Further Help shows a fixed
 * message.
 */
#include "helpwindow.h"

#include "cheatlist/cheatlink.h"
#include "helpdefinition.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

namespace Names = HelpNames;

// option is the HelpNames entry of the option button that shows this heading and answer.
struct Topic
{
    const char *option;
    QString heading;
    QString answer;
};

// Six topics; "None" is not among them and is connected on its own. The where-to-get answer is
// whatever cheatCodeLink() returns.
QList<Topic> topics()
{
    return {
        {Names::wontLoad, "My cheats won't load help -",
         "Make sure that when you copied and pasted the cheats, there were no unwanted spaces; and every "
         "character is to the left"},
        {Names::dontWork, "My cheats don't work help -",
         "Make sure you have entered the correct code, also make sure your spacing is correct"},
        {Names::whereToGet, "Where do I get my cheats help -", cheatCodeLink()},
        {Names::howToEnter, "How do I enter my cheats help -",
         "Copy and paste the cheats you want, make sure you got the cheats from the link provided ! Also all "
         "codes and characters must be to the left !"},
        {Names::whereToPut, "Where do I put my trickpack help - ",
         "Put your trickpack on your RIN's CHEAT folder"},
        {Names::howToSaveAndLoad, "How do I save and load help -",
         "To save press transfer and save. To load simply press open"},
    };
}

} // namespace

HelpWindow::HelpWindow(MessageBoxes &boxes)
    : ProgramWindow(boxes, helpDefinition)
{
    m_heading = control<QLabel>(Names::heading);
    m_answer = control<QPlainTextEdit>(Names::answer);
    for (const Topic &topic : topics()) {
        // The lambda copies topic, so its strings outlive the temporary list that topics()
        // returns.
        connect(control<QRadioButton>(topic.option), &QRadioButton::clicked, this,
                [this, topic] { showTopic(topic.heading, topic.answer); });
    }
    connect(control<QRadioButton>(Names::none), &QRadioButton::clicked, this, &HelpWindow::clearAnswer);
    connect(control<QPushButton>(Names::furtherHelpButton), &QPushButton::clicked, this,
            &HelpWindow::showFurtherHelp);
}

void HelpWindow::showTopic(const QString &heading, const QString &answer)
{
    m_heading->setText(heading);
    // The label is defined 75 wide, so it must grow to fit each heading.
    m_heading->adjustSize();
    m_answer->setPlainText(answer);
}

// "None" empties the answer and leaves the heading of the topic shown last.
void HelpWindow::clearAnswer()
{
    m_answer->clear();
}

void HelpWindow::showFurtherHelp()
{
    showMessage(MessageBoxes::Icon::Information, "Trickpack", "Take the time to read the README file.");
}
