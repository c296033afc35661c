#pragma once

#include "messagebox.h"
#include "namedchild.h"
#include "windowbuilder.h"

#include <QMainWindow>

class QAction;

// One of the program's windows, built from its definition. It asks for the other windows and
// for the end of the program by signals, and runs the menu items that every window shares:
// Exit, Get Codes, General, Version and Credits.
class ProgramWindow : public QMainWindow
{
    Q_OBJECT

public:
    ProgramWindow(MessageBoxes &boxes, const WindowDefinition &definition);

signals:
    void codeSourceRequested();
    void helpRequested();
    void exitRequested();

protected:
    // Shows a message box owned by this window.
    void showMessage(MessageBoxes::Icon icon, const QString &title, const QString &text);
    MessageBoxes &boxes() const { return m_boxes; }

    // The control or menu item of that name in the definition; a name that is not there ends the
    // program.
    template <typename Control>
    Control *control(const char *name) const
    {
        return namedChild<Control>(this, name);
    }
    QAction *menuItem(const char *name) const;

private:
    void connectSharedItems(const WindowDefinition &definition);
    void run(SharedCommand command);
    void openMenuBarOnF10();

    MessageBoxes &m_boxes;
};
