#include "ui/windowbuilder.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>

namespace Form {

namespace {

QFont SansSerif(qreal points, QFont::Weight weight)
{
    QFont font;
    font.setFamilies({"MS Sans Serif", "Liberation Sans", "Arial", "Helvetica", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

// An option button that the whole of its area selects, and that a second click leaves
// selected. Exclusivity comes from GroupOptions.
class OptionButton : public QRadioButton
{
public:
    OptionButton(const QString &caption, QWidget *parent)
        : QRadioButton(caption, parent)
    {
        setAutoExclusive(false);
    }

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    void nextCheckState() override { setChecked(true); }
};

// The application's style with the caption closer to the round indicator, as on the platform
// the windows were laid out for; the longest captions need those pixels to show in full.
class OptionStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_RadioButtonLabelSpacing)
            return 3;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle *CompactOptionStyle()
{
    static QPointer<OptionStyle> style;
    if (!style) {
        style = new OptionStyle;
        style->setParent(qApp);
    }
    return style;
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
    window->setAttribute(Qt::WA_DeleteOnClose);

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
    button->setAutoDefault(false);
    return button;
}

QRadioButton *AddOption(QWidget *client, const char *name, const QString &caption, QRect geometry)
{
    auto *option = Place(new OptionButton(caption, client), name, geometry);
    option->setStyle(CompactOptionStyle());
    return option;
}

void GroupOptions(const QList<QRadioButton *> &options)
{
    for (QRadioButton *option : options) {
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

void SetTabOrder(QWidget *window, std::initializer_list<const char *> names)
{
    QWidget *previous = nullptr;
    for (const char *name : names) {
        auto *control = window->findChild<QWidget *>(name);
        Q_ASSERT(control);
        if (previous)
            QWidget::setTabOrder(previous, control);
        else
            control->setFocus();
        previous = control;
    }
}

QPlainTextEdit *AddReadOnlyBox(QWidget *client, const char *name, QRect geometry)
{
    auto *box = Place(new QPlainTextEdit(client), name, geometry);
    box->setReadOnly(true);
    // Read-only still lets the keyboard select and copy, as the mouse can.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return box;
}

QMenu *AddMenu(QMenuBar *bar, const char *name, const QString &title)
{
    auto *menu = bar->addMenu(title);
    menu->setObjectName(name);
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
