#include "programwindow.h"

#include "about.h"

#include <QAction>

ProgramWindow::ProgramWindow(MessageBoxes &boxes, const WindowDefinition &definition)
    : m_boxes(boxes)
{
    buildWindow(this, definition);
    connectSharedItems();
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
    // The main window calls its Get Codes item mnuDatabase, the others mnucodes.
    for (QAction *item : findChildren<QAction *>()) {
        const QString name = item->objectName();
        if (name == "mnuexit")
            connect(item, &QAction::triggered, this, &ProgramWindow::exitRequested);
        else if (name == "mnuDatabase" || name == "mnucodes")
            connect(item, &QAction::triggered, this, &ProgramWindow::codeSourceRequested);
        else if (name == "mnugeneral")
            connect(item, &QAction::triggered, this, &ProgramWindow::helpRequested);
        else if (name == "mnuversion")
            connect(item, &QAction::triggered, this, [this] { showVersion(m_boxes, this); });
        else if (name == "mnucredits")
            connect(item, &QAction::triggered, this, [this] { showCredits(m_boxes, this); });
    }
}
