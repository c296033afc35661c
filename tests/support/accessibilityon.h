#pragma once

#include <QAccessible>
#include <QTestAccessibility>
#include <QtTest>

// Records what the program tells screen readers (QTestAccessibility::events()), once Qt's
// accessibility is on: in a test's initTestCase, run on the accessibility bus.
inline void recordAccessibility()
{
    QTestAccessibility::initialize();
    // A loaded machine may take a while to start the accessibility bus and its registry.
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "Qt's accessibility stayed off: no accessibility bus on D-Bus?",
                              30000);
}
