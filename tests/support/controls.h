#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QMainWindow>
#include <QtTest>

// Finding and working the controls of a window by their names.
namespace Controls {

template <typename T = QWidget>
T *find(const QObject *window, const QString &name)
{
    auto *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control named %s", qPrintable(name));
    return found;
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
    return find<QPlainTextEdit>(help, "txt")->toPlainText();
}

inline QString headingOf(const QObject *help)
{
    return find<QLabel>(help, "lbltext")->text();
}

} // namespace Controls
