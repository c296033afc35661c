#pragma once

#include <QPointer>

#include <memory>

class CodeSourceWindow;
class FileDialog;
class HelpWindow;
class MainWindow;
class MessageBoxes;
class ProgramWindow;

// Owns the program's windows: starts it with the main window, shows the code source and help
// windows, one instance each, and ends it. The windows ask for these by signals.
class Application
{
public:
    explicit Application(MessageBoxes &boxes);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // Creates and shows the main window, with fileDialog as its file dialog; nothing else
    // happens until the user acts.
    MainWindow *start(std::unique_ptr<FileDialog> fileDialog);
    // Each creates its window on the first request, or after the user closed it; later requests
    // bring the same window to the front with its contents as they are.
    void showCodeSource();
    void showHelp();

    // Closes every window at once, without a question, and ends the event loop.
    void endProgram();

private:
    void connectRequests(ProgramWindow *window);
    template <typename Window>
    void showInFront(QPointer<Window> &window);

    MessageBoxes &m_boxes;
    QPointer<MainWindow> m_main;
    QPointer<CodeSourceWindow> m_codeSource;
    QPointer<HelpWindow> m_help;
};
