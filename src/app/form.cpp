/*
 * Lays out fixed-size windows by absolute positions. SetUpWindow gives a main window its caption,
 * icon, font and a client area of a fixed size, and the Add functions place labels, frames,
 * buttons and radio options on that area and add menus and items to a bar. Every widget and action
 * gets an object name, so code can find it by name. Radio options are not exclusive by themselves;
 * GroupOptions ties a chosen list of them together.
 */
#include "form.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace Form {

namespace {

QFont SansSerif(qreal points, QFont::Weight weight)
{
    QFont font;
    // The families are tried in order; the style hint picks a sans-serif face when none of them is
    // installed.
    font.setFamilies({"MS Sans Serif", "Liberation Sans", "Arial", "Helvetica", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

} // namespace

QFont StandardFont()
{
    return SansSerif(8.25, QFont::Normal);
}

QFont HeadingFont()
{
    return SansSerif(9.75, QFont::Bold);
}

QWidget *SetUpWindow(QMainWindow *window, const char *name, const QString &caption, QSize client,
                     TitleButtons buttons)
{
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setWindowIcon(QApplication::windowIcon());
    window->setFont(StandardFont());
    // The window is deleted once closed, so a plain pointer kept to it is left dangling.
    window->setAttribute(Qt::WA_DeleteOnClose);

    // CustomizeWindowHint drops the default title buttons, so only the ones listed show; maximise
    // is never offered.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (buttons == TitleButtons::MinimiseAndClose)
        flags |= Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(flags);

    auto *area = new QWidget(window);
    area->setObjectName("client");
    area->setFixedSize(client);
    window->setCentralWidget(area);
    // The window is as large as its menu bar and client area, and the user cannot resize it.
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    return area;
}

QLabel *AddLabel(QWidget *client, const char *name, const QString &caption, QPoint topLeft,
                 const QFont &font)
{
    auto *label = new QLabel(caption, client);
    label->setObjectName(name);
    label->setFont(font);
    label->move(topLeft);
    // The label gets no given size, so adjustSize fits it to its caption and font.
    label->adjustSize();
    return label;
}

QFrame *AddShape(QWidget *client, const char *name, QRect geometry)
{
    auto *shape = Place(new QFrame(client), name, geometry);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(1);
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Drawn beneath the controls it frames, so it never covers them.
    shape->lower();
    return shape;
}

QPushButton *AddButton(QWidget *client, const char *name, const QString &caption, QRect geometry)
{
    auto *button = Place(new QPushButton(caption, client), name, geometry);
    // A button never becomes the default one by taking focus.
    button->setAutoDefault(false);
    return button;
}

QRadioButton *AddOption(QWidget *client, const char *name, const QString &caption, QRect geometry)
{
    auto *option = Place(new QRadioButton(caption, client), name, geometry);
    // Auto-exclusivity would tie together every option with the same parent; GroupOptions decides
    // the groups instead.
    option->setAutoExclusive(false);
    return option;
}

void GroupOptions(const QList<QRadioButton *> &options)
{
    for (QRadioButton *option : options) {
        // Each lambda holds its own copy of the list. Checking an option unchecks the others,
        // whose own toggled(false) returns at once; unchecking one leaves the group with none
        // checked.
        QObject::connect(option, &QRadioButton::toggled, option, [option, options](bool checked) {
            if (!checked)
                return;
            for (QRadioButton *other : options) {
                if (other != option)
                    other->setChecked(false);
            }
        });
    }
}

QMenu *AddMenu(QMenuBar *bar, const char *name, const QString &title)
{
    auto *menu = bar->addMenu(title);
    menu->setObjectName(name);
    // The menu's action gets the name too, so the menu-bar entry can be found by name.
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction *AddItem(QMenu *menu, const char *name, const QString &caption)
{
    auto *item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

} // namespace Form
