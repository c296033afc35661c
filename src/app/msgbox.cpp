#include "msgbox.h"

#include <QApplication>
#include <QMessageBox>

// Blocks until closed, over the active window; any icon but Critical shows as Information.
void QtMsgBox::show(Icon icon, const QString &title, const QString &text)
{
    const auto boxIcon = icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::Information;
    QMessageBox box(boxIcon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
