#include "listbox.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

ListBox::ListBox(QWidget *parent)
    : QListWidget(parent)
{
    // Qt repaints only the items a change of the current item touches; the whole view is
    // repainted when the list comes to have a current item or loses it, as the focus rectangle
    // comes or goes with it.
    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *current, QListWidgetItem *previous) {
        if (!current != !previous)
            viewport()->update();
    });
}

void ListBox::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    if (!hasFocus() || currentIndex().isValid())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = viewport()->rect();
    option.backgroundColor = palette().color(QPalette::Base);
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
