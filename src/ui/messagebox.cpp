#include "messagebox.h"

#include <QApplication>
#include <QMessageBox>

void QtMessageBoxes::show(QWidget *owner, Icon icon, const QString &title, const QString &text)
{
    const auto boxIcon = icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::Information;
    QMessageBox box(boxIcon, title, text, QMessageBox::Ok, owner);
    // A box shown in the middle of a long command gets the normal pointer while it waits.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
}
