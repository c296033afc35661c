#include "shell.h"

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

frm1 *Shell::start()
{
    m_main = new frm1(*this);
    m_main->show();
    return m_main;
}

void Shell::endProgram()
{
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}
