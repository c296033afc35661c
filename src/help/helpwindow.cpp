#include "help/helpwindow.h"

#include "ui/windowbuilder.h"
#include "ui/secondarymenus.h"
#include "ui/messagebox.h"
#include "app/application.h"
#include "core/cheatlink.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Form;

namespace {

struct Topic
{
    const char *name;
    const char *caption;
    QRect place;
    QString heading;
    QString answer;
};

// From top to bottom on screen.
QList<Topic> Topics()
{
    return {
        {"opt", "My cheats won't load", Twips(240, 1080, 1935, 255), "My cheats won't load help -",
         "Make sure that when you copied and pasted the cheats, there were no unwanted spaces; and every "
         "character is to the left"},
        {"opt2", "My cheats don't work", Twips(240, 1440, 1815, 255), "My cheats don't work help -",
         "Make sure you have entered the correct code, also make sure your spacing is correct"},
        {"opt3", "Where do I get cheats ?", Twips(240, 1800, 2055, 255), "Where do I get my cheats help -",
         CheatCodeLink()},
        {"Option4", "How do I enter cheats ?", Twips(240, 2160, 2055, 255), "How do I enter my cheats help -",
         "Copy and paste the cheats you want, make sure you got the cheats from the link provided ! Also all "
         "codes and characters must be to the left !"},
        {"Option6", "How do I save and load ?", Twips(240, 2520, 2175, 255), "How do I save and load help -",
         "To save press transfer and save. To load simply press open"},
        {"Option5", "Where do I put the trickpack ?", Twips(240, 2880, 2535, 255),
         "Where do I put my trickpack help - ", "Put your trickpack on your RIN's CHEAT folder"},
    };
}

} // namespace

Help::Help(Shell &shell)
    : m_shell(shell)
{
    QWidget *client = SetUpWindow(this, "Help", "Help", Twips(7530, 4125), TitleButtons::MinimiseAndClose);
    createControls(client);
    AddSecondaryMenus(this, shell, "Get Codes");
    orderTabs();
}

void Help::createControls(QWidget *client)
{
    AddLabel(client, "lblhelp", "Help Files -", Twips(240, 120, 0, 0).topLeft(), HeadingFont());
    lbltext = AddLabel(client, "lbltext", QString(), Twips(4530, 360, 0, 0).topLeft());
    AddShape(client, "Shape1", Twips(120, 600, 2775, 2775));
    txt = AddReadOnlyBox(client, "txt", Twips(3120, 600, 4215, 3135));
    txt->setAccessibleName("Answer");
    createOptions(client);
    connect(AddButton(client, "cmd", "Further Help", Twips(600, 3480, 1575, 375)), &QPushButton::clicked, this,
            &Help::cmd_Click);
}

void Help::createOptions(QWidget *client)
{
    auto *none = AddOption(client, "Option1", "None", Twips(240, 840, 2055, 195));
    connect(none, &QRadioButton::clicked, this, &Help::Option1_Click);
    QList<QRadioButton *> group{none};
    for (const Topic &topic : Topics()) {
        auto *option = AddOption(client, topic.name, topic.caption, topic.place);
        connect(option, &QRadioButton::clicked, this,
                [this, heading = topic.heading, answer = topic.answer] { showTopic(heading, answer); });
        group << option;
    }
    GroupOptions(group);
}

void Help::orderTabs()
{
    SetTabOrder(this, {"opt", "opt2", "opt3", "Option4", "Option5", "Option6", "txt", "cmd", "Option1"});
}

void Help::showTopic(const QString &heading, const QString &answer)
{
    lbltext->setText(heading);
    lbltext->adjustSize();
    txt->setPlainText(answer);
}

// "None" empties the answer and leaves the heading of the topic shown last.
void Help::Option1_Click()
{
    txt->clear();
}

void Help::cmd_Click()
{
    m_shell.boxes().show(MsgBox::Icon::Information, "Trickpack", "Take the time to read the README file.");
}
