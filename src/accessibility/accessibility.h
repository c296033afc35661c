#pragma once

#include <QAccessible>

// Makes every Widget answer screen readers through Interface, from the first Widget made on;
// each of our widgets that needs more than Qt gives calls it in its constructor.
template<class Widget, class Interface>
void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
            if (className == QLatin1String(Widget::staticMetaObject.className()))
                return new Interface(static_cast<Widget *>(object));
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}
