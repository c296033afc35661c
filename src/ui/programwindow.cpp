#include "programwindow.h"

#include "about.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>

namespace {

// The menu bar's own style, but one that lets the keys walk it, as Windows' style does: Qt's
// keyboard mode then runs there in every style, with each title told to screen readers.
class MenuBarKeysStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

ProgramWindow::ProgramWindow(MessageBoxes &boxes, const WindowDefinition &definition)
    : m_boxes(boxes)
{
    buildWindow(this, definition);
    connectSharedItems(definition);
    openMenuBarOnF10();
}

void ProgramWindow::showMessage(MessageBoxes::Icon icon, const QString &title, const QString &text)
{
    m_boxes.show(this, icon, title, text);
}

QAction *ProgramWindow::menuItem(const char *name) const
{
    return control<QAction>(name);
}

void ProgramWindow::connectSharedItems(const WindowDefinition &definition)
{
    for (const MenuDefinition &menu : definition.menus) {
        for (const MenuItemDefinition &item : menu.items) {
            const SharedCommand command = item.command;
            if (command != SharedCommand::None)
                connect(menuItem(item.name), &QAction::triggered, this, [this, command] { run(command); });
        }
    }
}

void ProgramWindow::run(SharedCommand command)
{
    switch (command) {
    case SharedCommand::None:
        return;
    case SharedCommand::Exit:
        emit exitRequested();
        return;
    case SharedCommand::CodeSource:
        emit codeSourceRequested();
        return;
    case SharedCommand::Help:
        emit helpRequested();
        return;
    case SharedCommand::Version:
        showVersion(m_boxes, this);
        return;
    case SharedCommand::Credits:
        showCredits(m_boxes, this);
        return;
    }
}

void ProgramWindow::openMenuBarOnF10()
{
    // Keyboard users reach the menu bar with F10 on Windows and in most Linux desktops; Qt leaves
    // that to the program. F10 does what Alt does where the style allows it: the first title
    // lights up with the keys on the menu bar, Left and Right go from title to title, Down or
    // Return opens one, Escape leaves and gives the focus back. A menu opened at once, as a
    // click opens it, would hide the titles from a screen reader.
    auto *style = new MenuBarKeysStyle;
    style->setParent(menuBar());
    menuBar()->setStyle(style);
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        // Qt takes Alt pressed and let go alone for the way in (and out) of its keyboard mode.
        QKeyEvent altPressed(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(this, &altPressed);
        QKeyEvent altReleased(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QApplication::sendEvent(this, &altReleased);
    });
}
