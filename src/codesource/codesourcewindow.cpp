#include "codesource/codesourcewindow.h"

#include "ui/click.h"
#include "ui/windowbuilder.h"
#include "ui/secondarymenus.h"
#include "app/application.h"
#include "core/cheatlink.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Form;

tools::tools(Shell &shell)
    : m_shell(shell)
{
    QWidget *client = SetUpWindow(this, "tools", "Tools", Twips(7275, 3825), TitleButtons::CloseOnly);
    createControls(client);
    AddSecondaryMenus(this, shell, "Get Codes ");
    orderTabs();
}

void tools::createControls(QWidget *client)
{
    AddShape(client, "Shape1", Twips(240, 240, 6735, 855));
    AddLabel(client, "lblcode", "URL to codes -", Twips(960, 360, 0, 0).topLeft());
    txtlink = Place(new QLineEdit("Click for link", client), "txtlink", Twips(360, 600, 6495, 285));
    txtlink->setAlignment(Qt::AlignCenter);
    txtlink->setAccessibleName("URL to codes");
    OnClick(txtlink, [this] { txtlink_Click(); });

    AddShape(client, "Shape2", Twips(0, 1200, 1695, 1935));
    connect(AddButton(client, "cmdlink", "Invalid Link", Twips(120, 1440, 1455, 375)), &QPushButton::clicked,
            this, &tools::cmdlink_Click);
    connect(AddButton(client, "cmdhelp", "I dont understand", Twips(120, 1920, 1455, 375)),
            &QPushButton::clicked, this, &tools::cmdhelp_Click);
    connect(AddButton(client, "cmd", "Help !", Twips(120, 2400, 1455, 375)), &QPushButton::clicked, this,
            [this] { m_shell.showHelp(); });

    txttools = AddReadOnlyBox(client, "txttools", Twips(1920, 1200, 4575, 1935));
    txttools->setAccessibleName("Advice");
}

void tools::orderTabs()
{
    SetTabOrder(this, {"txttools", "cmd", "cmdlink", "cmdhelp", "txtlink"});
}

void tools::txtlink_Click()
{
    txtlink->setText(CheatCodeLink());
}

void tools::cmdhelp_Click()
{
    txttools->setPlainText("Copy and paste the above link to your Internet Browser's Address Bar and press ENTER.");
}

void tools::cmdlink_Click()
{
    txttools->setPlainText("Make sure you are copying and pasting the correct link !");
}
