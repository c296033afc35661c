#pragma once

#include "modaldialogs.h"
#include "view/textpane.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QtTest>

#include <functional>
#include <memory>

// Opens the pane's context menu as a right click in its middle does, and acts on it while it
// shows; the menu is closed afterwards if act left it open. False when no menu came.
inline bool withContextMenu(TextPane *pane, std::function<void(QMenu *)> act)
{
    const auto done = std::make_shared<bool>(false);
    onNextPopup<QMenu>(pane, [act, done](QMenu *menu) {
        act(menu);
        menu->close();
        *done = true;
    });
    QWidget *viewport = pane->viewport();
    const QPoint at = viewport->rect().center();
    QCoreApplication::postEvent(viewport,
                                new QContextMenuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at)));
    return QTest::qWaitFor([done] { return *done; }, 30000);
}

// The menu's items, without its separators.
inline QList<QAction *> itemsOf(QMenu *menu)
{
    QList<QAction *> items = menu->actions();
    items.removeIf([](const QAction *action) { return action->isSeparator(); });
    return items;
}

// The menu's item named name, or null.
inline QAction *itemOf(QMenu *menu, const QString &name)
{
    for (QAction *item : itemsOf(menu)) {
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}
