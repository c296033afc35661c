#pragma once

#include <QPointer>

#include <memory>

class FileDialog;
class Help;
class MsgBox;
class frm1;
class tools;

// Owns the program's windows: starts it with the main window, shows the code source and help
// windows, one instance each, and ends it.
class Shell
{
public:
    explicit Shell(MsgBox &boxes);
    ~Shell();
    Shell(const Shell &) = delete;
    Shell &operator=(const Shell &) = delete;

    // Creates and shows the main window, with cdlg as its file dialog; nothing else happens
    // until the user acts.
    frm1 *start(std::unique_ptr<FileDialog> cdlg);
    // Each creates its window on the first request, or after the user closed it; later requests
    // bring the same window to the front with its contents as they are.
    void showCodeSource();
    void showHelp();

    // Closes every window at once, without a question, and ends the event loop.
    void endProgram();

    MsgBox &boxes() const { return m_boxes; }

private:
    MsgBox &m_boxes;
    QPointer<frm1> m_main;
    QPointer<tools> m_tools;
    QPointer<Help> m_help;
};
