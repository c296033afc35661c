#include "programwindow.h"

#include "about.h"
#include "shareditems.h"

#include <QAction>
#include <QMenuBar>
#include <QShortcut>

ProgramWindow::ProgramWindow(MessageBoxes &boxes, const WindowDefinition &definition)
    : m_boxes(boxes)
{
    buildWindow(this, definition);
    connectSharedItems();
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

void ProgramWindow::connectSharedItems()
{
    for (QAction *item : findChildren<QAction *>()) {
        const QString name = item->objectName();
        if (name == SharedItems::exit)
            connect(item, &QAction::triggered, this, &ProgramWindow::exitRequested);
        else if (name == SharedItems::mainWindowCodes || name == SharedItems::codes)
            connect(item, &QAction::triggered, this, &ProgramWindow::codeSourceRequested);
        else if (name == SharedItems::general)
            connect(item, &QAction::triggered, this, &ProgramWindow::helpRequested);
        else if (name == SharedItems::version)
            connect(item, &QAction::triggered, this, [this] { showVersion(m_boxes, this); });
        else if (name == SharedItems::credits)
            connect(item, &QAction::triggered, this, [this] { showCredits(m_boxes, this); });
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
