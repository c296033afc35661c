#pragma once

// Helpers that build a window from its definition: places and sizes are given in twips, as the
// definitions are written, and converted here once.

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include <initializer_list>

class QAction;
class QFrame;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace Form {

constexpr int TwipsPerPixel = 15;

constexpr QRect Twips(int left, int top, int width, int height)
{
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel};
}

constexpr QSize Twips(int width, int height)
{
    return {width / TwipsPerPixel, height / TwipsPerPixel};
}

// MS Sans Serif 8.25 pt, or a plain sans-serif face of the same size where it is missing.
QFont StandardFont();
// The headings: MS Sans Serif 9.75 pt bold, with the same fallback.
QFont HeadingFont();

enum class TitleButtons { CloseOnly, MinimiseAndClose };

// Gives the window its name, caption, icon and a fixed client area below the menu bar;
// returns the client area, the parent of the window's controls.
QWidget *SetUpWindow(QMainWindow *window, const char *name, const QString &caption, QSize client,
                     TitleButtons buttons);

// A label that sizes itself to its caption, anchored at its top left corner.
QLabel *AddLabel(QWidget *client, const char *name, const QString &caption, QPoint topLeft,
                 const QFont &font = StandardFont());
// A plain one-pixel rectangle outline that is transparent inside and ignores the mouse.
QFrame *AddShape(QWidget *client, const char *name, QRect geometry);
QPushButton *AddButton(QWidget *client, const char *name, const QString &caption, QRect geometry);
QRadioButton *AddOption(QWidget *client, const char *name, const QString &caption, QRect geometry);
// Makes options exclusive: choosing one clears the others. Qt's own exclusive groups take a
// single tab stop, while every option of our windows has its own place in the tab order.
void GroupOptions(const QList<QRadioButton *> &options);

// A multi-line text box that the user can scroll, select and copy from but not edit.
QPlainTextEdit *AddReadOnlyBox(QWidget *client, const char *name, QRect geometry);

// Chains the named controls in this tab order and gives the first one the focus.
void SetTabOrder(QWidget *window, std::initializer_list<const char *> names);

QMenu *AddMenu(QMenuBar *bar, const char *name, const QString &title);
QAction *AddItem(QMenu *menu, const char *name, const QString &caption);

// Places a control built by the caller.
template <typename Control>
Control *Place(Control *control, const char *name, QRect geometry)
{
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

} // namespace Form
