#pragma once

#include <QMainWindow>

class QLabel;
class QPlainTextEdit;
class QRadioButton;
class Shell;

// The help window: canned answers to six common questions, chosen with option buttons.
class Help : public QMainWindow
{
    Q_OBJECT

public:
    explicit Help(Shell &shell);

private:
    void createControls(QWidget *client);
    void createOptions(QWidget *client);
    void orderTabs();

    void showTopic(const QString &heading, const QString &answer);
    void Option1_Click();
    void cmd_Click();

    Shell &m_shell;
    QLabel *lbltext = nullptr;
    QPlainTextEdit *txt = nullptr;
};
