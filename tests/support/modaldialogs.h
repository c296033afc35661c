#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>

// Acts on the next modal dialog of kind Dialog as soon as it shows, in the manner of Qt's own
// ExecCloseHelper: it looks for it on each pass of the event loop for at most a minute, and
// fails the test if none comes.
template <typename Dialog>
void onNextModal(std::function<void(Dialog *)> act, int passesLeft = 6000)
{
    QTimer::singleShot(10, [act, passesLeft] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            act(dialog);
            return;
        }
        if (passesLeft == 0)
            qFatal("no modal %s came", Dialog::staticMetaObject.className());
        onNextModal<Dialog>(act, passesLeft - 1);
    });
}
