/*
 * Turns a WindowDefinition table into Qt widgets. buildWindow runs four steps in a fixed order: it
 * sets up the window and its fixed client area, then creates and places each control in it, then
 * chains the tab order, then adds the menus. The tab order must come after the controls, because
 * it looks them up by the names placeControl gave them. The fonts come from sansSerif, whose
 * family list Qt tries in turn.
 */
#include "windowbuilder.h"

#include "applicationicon.h"
#include "namedchild.h"
#include "widgets/listbox.h"
#include "widgets/optionbutton.h"
#include "widgets/textbox.h"
#include "view/textpane.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Returns a font of the given point size and weight. Qt uses the first family in the list that it
// can match.
QFont sansSerif(qreal points, QFont::Weight weight)
{
    QFont font;
    // Windows has MS Sans Serif only as a bitmap face, whose sizes Qt matches a size too large;
    // its outline twin, Microsoft Sans Serif, scales to the exact size.
    font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial", "Helvetica", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif, QFont::ForceOutline);
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

// Returns the client widget that every control is parented to. WA_DeleteOnClose means closing the
// window destroys it and all of its children, so no pointer to them stays valid after a close.
QWidget *setUpWindow(QMainWindow *window, const WindowDefinition &definition)
{
    window->setObjectName(definition.name);
    window->setWindowTitle(definition.caption);
    window->setWindowIcon(applicationIcon());
    window->setFont(standardFont());
    window->setAttribute(Qt::WA_DeleteOnClose);

    // CustomizeWindowHint restricts the frame to the hints listed, so there is never a maximise
    // button, and there is a minimise button only when the definition asks for one.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (definition.minimiseButton)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);

    auto *client = new QWidget(window);
    client->setObjectName("client");
    // Twips are divided by 15 with integer division. For example, 4800 × 3600 twips gives a 320 ×
    // 240 pixel area, and 4810 twips still gives 320.
    client->setFixedSize(toPixels({0, 0, definition.clientWidth, definition.clientHeight}).size());
    window->setCentralWidget(client);
    // The window is as large as its menu bar and client area, and the user cannot resize it.
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    return client;
}

QLabel *makeLabel(const ControlDefinition &control, QWidget *client, const QFont &font)
{
    auto *label = new QLabel(control.caption, client);
    label->setFont(font);
    return label;
}

QFrame *makeShape(QWidget *client)
{
    auto *shape = new QFrame(client);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(1);
    // Mouse events pass through the outline to the controls under it.
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Drawn beneath the controls it frames, so it never covers them.
    shape->lower();
    return shape;
}

QPushButton *makeButton(const ControlDefinition &control, QWidget *client)
{
    auto *button = new QPushButton(control.caption, client);
    // With autoDefault off, a focused button does not take the default-button role that Return
    // presses.
    button->setAutoDefault(false);
    return button;
}

QPlainTextEdit *makeReadOnlyBox(QWidget *client)
{
    auto *box = new QPlainTextEdit(client);
    box->setReadOnly(true);
    // Read-only still lets the keyboard select and copy, as the mouse can.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A classic multi-line box shows its scroll bar, disabled while nothing overflows.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

ListBox *makeList(QWidget *client)
{
    auto *list = new ListBox(client);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Creates the widget for one kind, parented to client. Only the kinds that show text use the
// caption. Every ControlKind needs a case here, or control falls through to Q_UNREACHABLE.
QWidget *makeControl(const ControlDefinition &control, QWidget *client)
{
    switch (control.kind) {
    case ControlKind::Label:
        return makeLabel(control, client, standardFont());
    case ControlKind::Heading:
        return makeLabel(control, client, headingFont());
    case ControlKind::Shape:
        return makeShape(client);
    case ControlKind::Button:
        return makeButton(control, client);
    case ControlKind::Option:
        return new OptionButton(control.caption, client);
    case ControlKind::TextBox:
        return new TextBox(control.caption, client);
    case ControlKind::ReadOnlyBox:
        return makeReadOnlyBox(client);
    case ControlKind::List:
        return makeList(client);
    case ControlKind::Picture:
        // A picture starts as a bare label with no pixmap.
        return new QLabel(client);
    case ControlKind::Pane:
        return new TextPane(client);
    }
    Q_UNREACHABLE();
}

void placeControl(QWidget *widget, const ControlDefinition &control)
{
    widget->setObjectName(control.name);
    // The default accessible name is the empty string, and it leaves Qt's own accessible name
    // unchanged.
    if (*control.accessibleName)
        widget->setAccessibleName(control.accessibleName);
    const QRect place = toPixels(control.place);
    const bool label = control.kind == ControlKind::Label || control.kind == ControlKind::Heading;
    if (label) {
        // Labels size themselves to their caption, anchored at their top left corner.
        widget->move(place.topLeft());
        widget->adjustSize();
    } else {
        widget->setGeometry(place);
    }
}

void addControls(QWidget *client, const WindowDefinition &definition)
{
    // Controls are created in definition order, so later ones stack above earlier ones. Every
    // OptionButton is collected so that groupOptions makes them one exclusive group.
    QList<OptionButton *> options;
    for (const ControlDefinition &control : definition.controls) {
        QWidget *widget = makeControl(control, client);
        placeControl(widget, control);
        if (auto *option = qobject_cast<OptionButton *>(widget))
            options << option;
    }
    groupOptions(options);
}

// Links the named controls pairwise with setTabOrder and gives the focus to the first. An empty
// list changes nothing.
void orderTabs(QWidget *window, const std::vector<const char *> &names)
{
    QWidget *previous = nullptr;
    for (const char *name : names) {
        auto *control = namedChild<QWidget>(window, name);
        if (previous)
            QWidget::setTabOrder(previous, control);
        else
            control->setFocus();
        previous = control;
    }
}

// Adds the menus in definition order. Both the menu and its menu-bar action take the definition's
// name.
void addMenus(QMainWindow *window, const std::vector<MenuDefinition> &menus)
{
    for (const MenuDefinition &definition : menus) {
        QMenu *menu = window->menuBar()->addMenu(definition.caption);
        menu->setObjectName(definition.name);
        // Drop-down menus take the application's menu font otherwise, not the window's.
        menu->setFont(standardFont());
        menu->menuAction()->setObjectName(definition.name);
        for (const MenuItemDefinition &item : definition.items) {
            // A null caption makes a separator, and the separator still takes the item's name.
            QAction *action = item.caption ? menu->addAction(item.caption) : menu->addSeparator();
            action->setObjectName(item.name);
        }
    }
}

} // namespace

QFont standardFont()
{
    return sansSerif(8.25, QFont::Normal);
}

QFont headingFont()
{
    return sansSerif(9.75, QFont::Bold);
}

void buildWindow(QMainWindow *window, const WindowDefinition &definition)
{
    QWidget *client = setUpWindow(window, definition);
    addControls(client, definition);
    orderTabs(window, definition.tabOrder);
    addMenus(window, definition.menus);
}
