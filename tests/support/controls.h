#pragma once

#include "codesource/codesourcedefinition.h"
#include "help/helpdefinition.h"
#include "ui/namedchild.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QMainWindow>
#include <QtTest>

#include <cstring>

// Finding and working the controls of a window by their names.
namespace Controls {

// A control's line in the window's definition table, for what the test expects of it.
inline const ControlDefinition &definitionOf(const WindowDefinition &window, const char *name)
{
    for (const ControlDefinition &control : window.controls) {
        if (std::strcmp(control.name, name) == 0)
            return control;
    }
    qFatal("no %s in the definition of %s", name, window.name);
}

// A name that is not there ends the test program, naming what it looked for.
template <typename T = QWidget>
T *find(const QObject *window, const QString &name)
{
    return namedChild<T>(window, qPrintable(name));
}

// Runs a button or a menu item, whichever bears the name.
inline void trigger(const QObject *window, const QString &name)
{
    if (auto *item = window->findChild<QAction *>(name))
        item->trigger();
    else
        find<QAbstractButton>(window, name)->click();
}

// Clicks a control with the mouse, in its middle.
inline void click(const QObject *window, const QString &name)
{
    QTest::mouseClick(find(window, name), Qt::LeftButton);
}

// The shown top-level windows of that name.
inline QList<QMainWindow *> shownWindows(const QString &name)
{
    QList<QMainWindow *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            found << qobject_cast<QMainWindow *>(widget);
    }
    return found;
}

// The help window's answer and its heading.
inline QString answerOf(const QObject *help)
{
    return find<QPlainTextEdit>(help, HelpNames::answer)->toPlainText();
}

inline QString headingOf(const QObject *help)
{
    return find<QLabel>(help, HelpNames::heading)->text();
}

} // namespace Controls
