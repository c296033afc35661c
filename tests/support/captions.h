#pragma once

#include <QAbstractButton>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

// The pixels the style leaves for a button's or an option's caption.
inline QRect captionRoom(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool push = qobject_cast<const QPushButton *>(button);
    return button->style()->subElementRect(
        push ? QStyle::SE_PushButtonContents : QStyle::SE_RadioButtonContents, &option, button);
}

// The pixels the caption needs at the button's font.
inline QSize captionSize(const QAbstractButton *button)
{
    return QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->text());
}
