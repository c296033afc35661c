/*
 * Keeps the program's windows: start makes the frm1 main window, and the tools and help windows
 * are each created with the shell on their first request, then shown, restored and raised on every
 * request.
 */
#include "shell.h"

#include "codesource/tools.h"
#include "editor/filedialog.h"
#include "editor/frm1.h"
#include "help/help.h"

#include <QApplication>

Shell::Shell(MsgBox &boxes)
    : m_boxes(boxes)
{
}

Shell::~Shell()
{
    // A QPointer whose window is gone yields null, and deleting null does nothing.
    delete m_main;
    delete m_tools;
    delete m_help;
}

frm1 *Shell::start(std::unique_ptr<FileDialog> cdlg)
{
    m_main = new frm1(*this, std::move(cdlg));
    m_main->show();
    return m_main;
}

namespace {

template <typename Window>
void ShowInFront(QPointer<Window> &slot, Shell &shell)
{
    if (!slot)
        slot = new Window(shell);
    slot->setWindowState(slot->windowState() & ~Qt::WindowMinimized);
    slot->show();
    slot->raise();
    slot->activateWindow();
}

} // namespace

void Shell::showCodeSource()
{
    ShowInFront(m_tools, *this);
}

void Shell::showHelp()
{
    ShowInFront(m_help, *this);
}

void Shell::endProgram()
{
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}
