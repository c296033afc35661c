#pragma once

#include "view/panecontrol.h"

#include <QFont>
#include <QKeyEvent>

#include <algorithm>

// A pane's control with no widget and no window. Its view shows the text's rows from the top,
// ten of them, 300 pixels wide, in the application's font; points are in that view.
struct LoneControl : PaneView
{
    static constexpr qsizetype Rows = 10;
    PaneControl control{*this};

    LoneControl()
    {
        control.layout().setFont(QFont());
        control.layout().setWidth(300);
    }

    qsizetype positionAt(QPoint point) override
    {
        PaneLayout &layout = control.layout();
        const PaneLayout::Place place = layout.step({}, std::max(point.y(), 0) / layout.lineHeight());
        return layout.positionAtX(place, point.x());
    }
    qsizetype visibleRows() const override { return Rows; }

    // The caret's place at a position, halfway down its row: a click there puts the caret there.
    QPoint pointAt(qsizetype position)
    {
        PaneLayout &layout = control.layout();
        const PaneLayout::Place place = layout.placeOf(position);
        int row = 0;
        for (PaneLayout::Place at; at < place; ++row) {
            const PaneLayout::Place next = layout.step(at, 1);
            if (next == at)
                break;
            at = next;
        }
        return QPoint(qRound(layout.xOf(place, position)), row * layout.lineHeight() + layout.lineHeight() / 2);
    }

    // A key as a keyboard sends it: typing keys carry their text. Whether the control took it.
    bool press(QKeyCombination key, const QString &text = {})
    {
        QKeyEvent event(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
        return control.keyPress(&event);
    }
    void type(const QString &text)
    {
        for (const char32_t character : text.toUcs4()) {
            const QString typed = QString::fromUcs4(&character, 1);
            const Qt::Key key = character < 0x80 ? Qt::Key(QChar::toUpper(character)) : Qt::Key_unknown;
            press(QKeyCombination(key), typed);
        }
    }
};
