#include "programwindow.h"

#include "about.h"

#include <QAction>
#include <QMenuBar>
#include <QShortcut>

ProgramWindow::ProgramWindow(MessageBoxes &boxes, const WindowDefinition &definition)
    : m_boxes(boxes)
{
    buildWindow(this, definition);
    connectSharedItems(definition);
    openMenuBarOnF10();
}

void ProgramWindow::showMessage(MessageBoxes::Icon icon, const QString &title, const QString &text)
{
    m_boxes.show(this, icon, title, text);
}

QAction *ProgramWindow::menuItem(const char *name) const
{
    return control<QAction>(name);
}

void ProgramWindow::connectSharedItems(const WindowDefinition &definition)
{
    for (const MenuDefinition &menu : definition.menus) {
        for (const MenuItemDefinition &item : menu.items) {
            const SharedCommand command = item.command;
            if (command != SharedCommand::None)
                connect(menuItem(item.name), &QAction::triggered, this, [this, command] { run(command); });
        }
    }
}

void ProgramWindow::run(SharedCommand command)
{
    switch (command) {
    case SharedCommand::None:
        return;
    case SharedCommand::Exit:
        emit exitRequested();
        return;
    case SharedCommand::CodeSource:
        emit codeSourceRequested();
        return;
    case SharedCommand::Help:
        emit helpRequested();
        return;
    case SharedCommand::Version:
        showVersion(m_boxes, this);
        return;
    case SharedCommand::Credits:
        showCredits(m_boxes, this);
        return;
    }
}

void ProgramWindow::openMenuBarOnF10()
{
    // Keyboard users open the menu bar with F10 on Windows and in most Linux desktops; Qt leaves
    // that to the program. It opens the first menu, wherever the focus is in the window.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        const QList<QAction *> menus = menuBar()->actions();
        if (!menus.isEmpty())
            menuBar()->setActiveAction(menus.constFirst());
    });
}
