#include "shell.h"

#include "editor/filedialog.h"
#include "editor/frm1.h"

#include <QApplication>

Shell::Shell(MsgBox &boxes)
    : m_boxes(boxes)
{
}

Shell::~Shell()
{
    delete m_main;
}

frm1 *Shell::start(std::unique_ptr<FileDialog> cdlg)
{
    m_main = new frm1(*this, std::move(cdlg));
    m_main->show();
    return m_main;
}

void Shell::endProgram()
{
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}
