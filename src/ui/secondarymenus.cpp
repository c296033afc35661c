/*
 * Builds the menu bar of the secondary windows. Each item returned by AddItem goes through the run
 * helper, which connects its triggered signal to a Shell command or a shared dialog.
 */
#include "ui/secondarymenus.h"

#include "about.h"
#include "ui/windowbuilder.h"
#include "app/application.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

using namespace Form;

void AddSecondaryMenus(QMainWindow *window, Shell &shell, const QString &getCodesCaption)
{
    QMenuBar *bar = window->menuBar();
    // The window is the connection's context object, so each connection ends when the window is
    // destroyed. Shell is captured by reference and must outlive the window.
    const auto run = [window](QAction *item, auto operation) {
        QObject::connect(item, &QAction::triggered, window, operation);
    };
    run(AddItem(AddMenu(bar, "mnufile", "File"), "mnuexit", "Exit"), [&shell] { shell.endProgram(); });
    run(AddItem(AddMenu(bar, "mnutools", "Tools"), "mnucodes", getCodesCaption),
        [&shell] { shell.showCodeSource(); });
    run(AddItem(AddMenu(bar, "mnuHelp", "Help"), "mnugeneral", "General"), [&shell] { shell.showHelp(); });
    // About is kept in a variable because two items go into it.
    QMenu *about = AddMenu(bar, "mnuabout", "About");
    run(AddItem(about, "mnuversion", "Version"), [&shell] { ShowVersion(shell.boxes()); });
    run(AddItem(about, "mnucredits", "Credits"), [&shell] { ShowCredits(shell.boxes()); });
}
