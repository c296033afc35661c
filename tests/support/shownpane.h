#pragma once

#include "widgets/textpane.h"

#include <QApplication>
#include <QtTest>

// A pane in a shown window, with the keyboard focus, as a user meets it.
struct ShownPane
{
    QWidget window;
    TextPane *pane = new TextPane(&window);

    ShownPane()
    {
        pane->resize(300, 200);
        window.show();
        // Asked of the window system, so that a real X server gives the focus too.
        if (QTest::qWaitForWindowExposed(&window))
            window.activateWindow();
        pane->setFocus();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("window not active");
    }
};
