#pragma once

#include <QObject>

// The child of that name and kind. The names come from the windows' definitions, so a missing
// one is a mistake in the code: in every build it ends the program, naming what it looked for.
template <typename Child>
Child *namedChild(const QObject *parent, const char *name)
{
    auto *found = parent->findChild<Child *>(QString::fromUtf8(name));
    if (!found) {
        qFatal("%s has no %s named %s", qPrintable(parent->objectName()), Child::staticMetaObject.className(),
               name);
    }
    return found;
}
