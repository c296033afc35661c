#include "optionbutton.h"

#include "accessibility/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>

namespace {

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

QStyle *compactOptionStyle()
{
    static QPointer<OptionStyle> style;
    if (!style) {
        style = new OptionStyle;
        style->setParent(qApp);
    }
    return style;
}

// What a screen reader sees of an option button: a radio button, checked or not. Qt reports a
// checkable button that is not auto-exclusive as a check box.
class OptionButtonAccessible : public QAccessibleWidget
{
public:
    explicit OptionButtonAccessible(OptionButton *option) : QAccessibleWidget(option, QAccessible::RadioButton) {}
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return option()->text();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = option()->isChecked();
        return state;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            option()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    OptionButton *option() const { return static_cast<OptionButton *>(widget()); }
};

} // namespace

OptionButton::OptionButton(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
    installAccessibility<OptionButton, OptionButtonAccessible>();
    setAutoExclusive(false);
    setStyle(compactOptionStyle());
}

bool OptionButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

void OptionButton::nextCheckState()
{
    setChecked(true);
}

void OptionButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    const QList<OptionButton *> group = groupInTabOrder();
    if ((!back && !forward) || event->modifiers() != Qt::NoModifier || group.size() < 2) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    const qsizetype at = group.indexOf(this);
    OptionButton *next = group[(at + (forward ? 1 : group.size() - 1)) % group.size()];
    next->setFocus(Qt::TabFocusReason);
    if (!next->isChecked())
        next->click();
}

// The window's options (each window has one group), in the order Tab visits them from the one
// after this one round to this one.
QList<OptionButton *> OptionButton::groupInTabOrder() const
{
    QList<OptionButton *> group;
    for (QWidget *widget = nextInFocusChain();; widget = widget->nextInFocusChain()) {
        if (auto *option = qobject_cast<OptionButton *>(widget); option && option->window() == window())
            group << option;
        if (widget == this)
            return group;
    }
}

void groupOptions(const QList<OptionButton *> &options)
{
    for (OptionButton *option : options) {
        QObject::connect(option, &QRadioButton::toggled, option, [option, options](bool checked) {
            if (!checked)
                return;
            for (OptionButton *other : options) {
                if (other != option)
                    other->setChecked(false);
            }
        });
    }
}
