#include "app/application.h"

#include "codesource/codesourcewindow.h"
#include "ui/filedialog.h"
#include "mainwindow/mainwindow.h"
#include "help/helpwindow.h"

#include <QApplication>

Shell::Shell(MsgBox &boxes)
    : m_boxes(boxes)
{
}

Shell::~Shell()
{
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
