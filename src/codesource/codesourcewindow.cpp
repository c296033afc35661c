#include "codesourcewindow.h"

#include "codesourcedefinition.h"
#include "core/cheatlink.h"
#include "ui/click.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

CodeSourceWindow::CodeSourceWindow(MessageBoxes &boxes)
    : ProgramWindow(boxes, codeSourceDefinition)
{
    m_link = control<QLineEdit>("txtlink");
    m_linkPrompt = m_link->text();
    m_advice = control<QPlainTextEdit>("txttools");
    onClick(m_link, [this] { showLink(); });
    m_link->installEventFilter(this);
    connect(control<QPushButton>("cmdlink"), &QPushButton::clicked, this, &CodeSourceWindow::showLinkAdvice);
    connect(control<QPushButton>("cmdhelp"), &QPushButton::clicked, this, &CodeSourceWindow::showBrowserAdvice);
    connect(control<QPushButton>("cmd"), &QPushButton::clicked, this, &CodeSourceWindow::helpRequested);
}

// Return in the link box reveals the link as a click does, for the keyboard's users; so does
// Space while the box still asks to be clicked, since the user may type blanks into it later.
bool CodeSourceWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_link && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool untouched = m_link->text() == m_linkPrompt;
        if (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Space && untouched)) {
            showLink();
            return true;
        }
    }
    return ProgramWindow::eventFilter(watched, event);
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
