/*
 * Gives any widget a click callback by attaching an event filter whose parent is the widget, so
 * the filter is deleted with it. A press sets the flag only for the left button. A left release
 * inside the widget's rect, with the flag set, calls the handler. The filter always returns false,
 * so the widget still receives every event.
 */
#include "click.h"

#include <QMouseEvent>
#include <QWidget>

namespace {

class ClickFilter : public QObject
{
public:
    ClickFilter(QWidget *widget, std::function<void()> handler)
        : QObject(widget), m_handler(std::move(handler))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Any later press overwrites the flag. A left press followed by a right press therefore
        // leaves no click pending.
        if (event->type() == QEvent::MouseButtonPress)
            m_pressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        if (event->type() == QEvent::MouseButtonRelease && m_pressed) {
            m_pressed = false;
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const auto *widget = static_cast<QWidget *>(watched);
            if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint()))
                m_handler();
        }
        return false;
    }

private:
    std::function<void()> m_handler;
    bool m_pressed = false;
};

} // namespace

void onClick(QWidget *widget, std::function<void()> handler)
{
    new ClickFilter(widget, std::move(handler));
}
