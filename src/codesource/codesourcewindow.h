#pragma once

#include "ui/programwindow.h"

class TextBox;
class QPlainTextEdit;

// The code source window: the link to the cheat-code web page, for the user to copy into a
// browser, and short advice about it.
class CodeSourceWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit CodeSourceWindow(MessageBoxes &boxes);

private:
    void showLink();
    void showBrowserAdvice();
    void showLinkAdvice();

    TextBox *m_link = nullptr;
    QPlainTextEdit *m_advice = nullptr;
};
