#pragma once

#include <QMainWindow>

class QLineEdit;
class QPlainTextEdit;
class Shell;

// The code source window: the link to the cheat-code web page, for the user to copy into a
// browser, and short advice about it.
class tools : public QMainWindow
{
    Q_OBJECT

public:
    explicit tools(Shell &shell);

private:
    void createControls(QWidget *client);
    void orderTabs();

    void txtlink_Click();
    void cmdhelp_Click();
    void cmdlink_Click();

    Shell &m_shell;
    QLineEdit *txtlink = nullptr;
    QPlainTextEdit *txttools = nullptr;
};
