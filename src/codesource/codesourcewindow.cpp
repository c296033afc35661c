/*
 * Wires up the code source window built from codeSourceDefinition, finding its controls by their
 * names. Pressing the link box fills it with the link, and the two advice buttons each replace the
 * advice box's text with a fixed sentence. The help button is passed on as helpRequested, which
 * the application answers with the help window.
 */
#include "codesourcewindow.h"

#include "codesourcedefinition.h"
#include "cheatlist/cheatlink.h"
#include "widgets/textbox.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace Names = CodeSourceNames;

CodeSourceWindow::CodeSourceWindow(MessageBoxes &boxes)
    : ProgramWindow(boxes, codeSourceDefinition)
{
    // control looks controls up by the names the definition gave them.
    m_link = control<TextBox>(Names::link);
    m_advice = control<QPlainTextEdit>(Names::advice);
    connect(m_link, &TextBox::pressed, this, &CodeSourceWindow::showLink);
    connect(control<QPushButton>(Names::invalidLinkButton), &QPushButton::clicked, this,
            &CodeSourceWindow::showLinkAdvice);
    connect(control<QPushButton>(Names::notUnderstoodButton), &QPushButton::clicked, this,
            &CodeSourceWindow::showBrowserAdvice);
    connect(control<QPushButton>(Names::helpButton), &QPushButton::clicked, this, &CodeSourceWindow::helpRequested);
}

void CodeSourceWindow::showLink()
{
    // Each press sets the same text again.
    m_link->setText(cheatCodeLink());
}

void CodeSourceWindow::showBrowserAdvice()
{
    // setPlainText replaces the advice box's whole text, so only the last advice chosen shows.
    m_advice->setPlainText("Copy and paste the above link to your Internet Browser's Address Bar and press ENTER.");
}

void CodeSourceWindow::showLinkAdvice()
{
    m_advice->setPlainText("Make sure you are copying and pasting the correct link !");
}
