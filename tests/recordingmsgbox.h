#pragma once

#include "ui/messagebox.h"

#include <QApplication>
#include <QList>

// Records every box instead of showing it, so commands run without a person to close them.
class RecordingMsgBox final : public MsgBox
{
public:
    struct Box
    {
        Icon icon;
        QString title;
        QString text;
        bool operator==(const Box &) const = default;
    };

    void show(Icon icon, const QString &title, const QString &text) override
    {
        shown.append({icon, title, text});
        busy.append(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    }

    QList<Box> shown;
    // Whether the busy cursor was on when each box came.
    QList<bool> busy;
};

inline char *toString(const RecordingMsgBox::Box &box)
{
    const char *icon = box.icon == MsgBox::Icon::Critical ? "critical" : "information";
    return qstrdup(QStringLiteral("%1 box \"%2\": \"%3\"").arg(icon, box.title, box.text).toUtf8());
}
