#include "messagebox.h"

#include <QApplication>
#include <QMessageBox>

#ifdef Q_OS_WIN
#include "windowbuilder.h"

#include <QRawFont>

namespace {

// A box takes the system's message font, as the platform's own boxes do, unless that face carries
// bitmap strikes. Wine's Tahoma has one-bit strikes from 8 to 16 pixels, and at 125 % and 150 %
// display scaling Wine draws the box's text from them: monochrome, letters clipped and strokes
// broken. Windows' own message faces are outlines only. A face with strikes gives way to the
// windows' outline face at the message font's size.
void avoidBitmapStrikes(QMessageBox &box)
{
    const QFont messageFont = box.font();
    if (QRawFont::fromFont(messageFont).fontTable("EBLC").isEmpty())
        return;
    QFont outline = standardFont();
    outline.setPointSizeF(messageFont.pointSizeF());
    box.setFont(outline);
}

} // namespace
#endif

void QtMessageBoxes::show(QWidget *owner, Icon icon, const QString &title, const QString &text)
{
    const auto boxIcon = icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::Information;
    QMessageBox box(boxIcon, title, text, QMessageBox::Ok, owner);
    // A screen reader announcing the box reads its text from the box's labels only when it runs
    // to three words (Orca 48 then says "Version 1.0" not at all); a box's description it reads
    // whatever its length.
    box.setAccessibleDescription(text);
#ifdef Q_OS_WIN
    avoidBitmapStrikes(box);
#endif
    // A box shown in the middle of a long command gets the normal pointer while it waits.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
}
