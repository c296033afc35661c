#include "codesourcewindow.h"

#include "codesourcedefinition.h"
#include "core/cheatlink.h"
#include "widgets/textbox.h"

#include <QPlainTextEdit>
#include <QPushButton>

CodeSourceWindow::CodeSourceWindow(MessageBoxes &boxes)
    : ProgramWindow(boxes, codeSourceDefinition)
{
    m_link = control<TextBox>("txtlink");
    m_advice = control<QPlainTextEdit>("txttools");
    connect(m_link, &TextBox::pressed, this, &CodeSourceWindow::showLink);
    connect(control<QPushButton>("cmdlink"), &QPushButton::clicked, this, &CodeSourceWindow::showLinkAdvice);
    connect(control<QPushButton>("cmdhelp"), &QPushButton::clicked, this, &CodeSourceWindow::showBrowserAdvice);
    connect(control<QPushButton>("cmd"), &QPushButton::clicked, this, &CodeSourceWindow::helpRequested);
}

void CodeSourceWindow::showLink()
{
    m_link->setText(cheatCodeLink());
}

void CodeSourceWindow::showBrowserAdvice()
{
    m_advice->setPlainText("Copy and paste the above link to your Internet Browser's Address Bar and press ENTER.");
}

void CodeSourceWindow::showLinkAdvice()
{
    m_advice->setPlainText("Make sure you are copying and pasting the correct link !");
}
