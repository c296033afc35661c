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

// Acts on the next popup of kind Popup, such as a context menu, as soon as it shows. A popup's
// exec() runs an event loop of its own, so the test cannot wait for it after posting what opens
// it; this looks on each pass of that loop instead, for as long as context lives.
template <typename Popup>
void onNextPopup(QObject *context, std::function<void(Popup *)> act)
{
    QTimer::singleShot(0, context, [context, act] {
        auto *popup = qobject_cast<Popup *>(QApplication::activePopupWidget());
        if (popup && popup->isVisible())
            act(popup);
        else
            onNextPopup<Popup>(context, act);
    });
}
