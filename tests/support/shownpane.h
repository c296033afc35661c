#pragma once

#include "view/textpane.h"

#include <QApplication>
#include <QtTest>

// A pane in a shown window, with the keyboard focus, as a user meets it. When the window never
// shows or never becomes active, the test fails here, with the reason: keys sent to the pane
// would go nowhere.
struct ShownPane
{
    QWidget window;
    TextPane *pane = new TextPane(&window);

    ShownPane()
    {
        pane->resize(300, 200);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            QTest::qFail("the pane's window was never exposed", __FILE__, __LINE__);
            return;
        }
        // Asked of the window system, so that a real X server gives the focus too. A Wayland
        // compositor decides alone, and gives a new window the keyboard.
        window.activateWindow();
        pane->setFocus();
        if (!QTest::qWaitFor([this] { return window.isActiveWindow(); }))
            QTest::qFail("the pane's window never became active: the pane has no keyboard focus", __FILE__,
                         __LINE__);
    }
};
