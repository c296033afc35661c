#pragma once

#include "ui/programwindow.h"

class QLineEdit;
class QPlainTextEdit;

// The code source window: the link to the cheat-code web page, for the user to copy into a
// browser, and short advice about it.
class CodeSourceWindow : public ProgramWindow
{
    Q_OBJECT

public:
    explicit CodeSourceWindow(MessageBoxes &boxes);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showLink();
    void showBrowserAdvice();
    void showLinkAdvice();

    QLineEdit *m_link = nullptr;
    QString m_linkPrompt; // "Click for link"
    QPlainTextEdit *m_advice = nullptr;
};
