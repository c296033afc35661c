#pragma once

#include "ui/messagebox.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

// Records every box and its owner instead of showing it, so commands run without a person to
// close the boxes.
class RecordingMessageBoxes final : public MessageBoxes
{
public:
    struct Box
    {
        Icon icon;
        QString title;
        QString text;
        bool operator==(const Box &) const = default;
    };

    void show(QWidget *owner, Icon icon, const QString &title, const QString &text) override
    {
        shown.append({icon, title, text});
        owners.append(owner);
        busy.append(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    }

    QList<Box> shown;
    // The window that owned each box.
    QList<QPointer<QWidget>> owners;
    // Whether the busy cursor was on when each box came.
    QList<bool> busy;
};

using Box = RecordingMessageBoxes::Box;

inline char *toString(const Box &box)
{
    const char *icon = box.icon == MessageBoxes::Icon::Critical ? "critical" : "information";
    return qstrdup(QStringLiteral("%1 box \"%2\": \"%3\"").arg(icon, box.title, box.text).toUtf8());
}
