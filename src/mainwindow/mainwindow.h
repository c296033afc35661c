#pragma once

#include <QMainWindow>

#include <memory>

class FileDialog;
class QListWidget;
class Shell;
class TextPane;

// The main window: the work-in-progress pane, the final pane, the commands that move text
// between them and the guided-mode list.
class frm1 : public QMainWindow
{
    Q_OBJECT

public:
    frm1(Shell &shell, std::unique_ptr<FileDialog> cdlg);
    ~frm1() override;

private:
    void createControls(QWidget *client);
    void createMenus();
    void orderTabs();
    bool chooseFileToOpen();
    void readFileInto(TextPane *pane);

    void New_Click();
    void Open_Click();
    void mnuopen_Click();
    void Save_Click();
    void transfer_Click();
    void Command4_Click();
    void resetfinal_Click();
    void opt_Click();
    void opt1_Click();
    void Image1_Click();

    Shell &m_shell;
    std::unique_ptr<FileDialog> cdlg;
    TextPane *Text1 = nullptr;
    TextPane *Text2 = nullptr;
    QListWidget *lst = nullptr;
};
