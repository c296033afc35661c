#pragma once

#include "store/textfilestore.h"
#include "ui/programwindow.h"

#include <memory>

class FileDialog;
class QListWidget;
class TextPane;

// The main window: the work-in-progress pane, the final pane, the commands that move text
// between them and to and from files, and the guided-mode list.
class MainWindow : public ProgramWindow
{
    Q_OBJECT

public:
    MainWindow(MessageBoxes &boxes, std::unique_ptr<FileDialog> fileDialog);
    ~MainWindow() override;

private:
    void connectCommands();

    void clearPanes();
    void openFromButton();
    void openFromMenu();
    void save();
    void transfer();
    void resetWip();
    void resetFinal();
    void showGuide();
    void clearGuide();
    void addBlankMarksChoice();
    void showBlankMarks(bool show);

    bool chooseFileToOpen();
    void showOpeningCanceled();
    bool readFileInto(TextPane *pane);
    void reportRead(const TextFileStore::ReadResult &result);
    void reportWrite(const TextFileStore::WriteResult &result);
    void showError(const QString &title, const TextFileStore::Error &error);

    std::unique_ptr<FileDialog> m_fileDialog;
    TextFileStore m_store;
    TextPane *m_wip = nullptr;
    TextPane *m_final = nullptr;
    QListWidget *m_guide = nullptr;
};
