// The pane's events: most go on to its control; the wheel and the context menu stay here.

#include "textpane.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>

#include <cmath>

namespace {

QString withShortcut(const QString &caption, QKeySequence::StandardKey key)
{
    const QKeySequence shortcut(key);
    return shortcut.isEmpty() ? caption : caption + u'\t' + shortcut.toString(QKeySequence::NativeText);
}

// Whether the clipboard holds text, asked without converting it: it may hold megabytes.
bool canPaste()
{
    const QMimeData *held = QApplication::clipboard()->mimeData();
    return held && held->hasText();
}

} // namespace

bool TextPane::event(QEvent *event)
{
    // The shortcuts a text box handles itself win over the window's.
    if (event->type() == QEvent::ShortcutOverride && PaneControl::takesShortcut(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void TextPane::keyPressEvent(QKeyEvent *event)
{
    event->setAccepted(m_control.keyPress(event));
}

void TextPane::inputMethodEvent(QInputMethodEvent *event)
{
    event->setAccepted(m_control.inputMethod(event));
}

QVariant TextPane::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImCursorRectangle:
        return QRectF(const_cast<TextPane *>(this)->caretRect(caret()).translated(viewport()->pos()));
    case Qt::ImFont:
        return font();
    default: {
        const QVariant answer = m_control.inputMethodQuery(query);
        return answer.isValid() ? answer : QAbstractScrollArea::inputMethodQuery(query);
    }
    }
}

void TextPane::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);
    if (!m_control.mousePress(event))
        QAbstractScrollArea::mousePressEvent(event);
}

void TextPane::mouseMoveEvent(QMouseEvent *event)
{
    m_control.mouseMove(event);
}

void TextPane::mouseReleaseEvent(QMouseEvent *event)
{
    m_control.mouseRelease(event);
}

void TextPane::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_control.mouseDoubleClick(event);
}

void TextPane::dragEnterEvent(QDragEnterEvent *event)
{
    event->setAccepted(m_control.dragEnter(event));
}

void TextPane::dragMoveEvent(QDragMoveEvent *event)
{
    event->setAccepted(m_control.dragMove(event));
}

void TextPane::dragLeaveEvent(QDragLeaveEvent *)
{
    m_control.dragLeave();
}

void TextPane::dropEvent(QDropEvent *event)
{
    const bool dropped = m_control.drop(event);
    event->setAccepted(dropped);
    if (dropped)
        setFocus(Qt::MouseFocusReason);
}

void TextPane::wheelEvent(QWheelEvent *event)
{
    // Small steps add up until they make a row: a touchpad's pixels, or a fine wheel's eighths
    // of a degree, three rows to a notch. A text box has no zoom, with Ctrl or without.
    if (!event->pixelDelta().isNull())
        m_wheelRows += qreal(event->pixelDelta().y()) / paneLayout().lineHeight();
    else
        m_wheelRows += event->angleDelta().y() * QApplication::wheelScrollLines() / 120.0;
    // Steps that add up to whole rows make them, though their sum in floating point can fall a
    // hair short (ten tenths of a notch); no real step is anywhere near so small.
    const qreal nearest = std::round(m_wheelRows);
    const qsizetype rows = qsizetype(std::abs(m_wheelRows - nearest) < 1e-9 ? nearest : m_wheelRows);
    m_wheelRows -= qreal(rows);
    event->accept();
    if (rows == 0)
        return;
    m_top = heldTop(paneLayout().step(m_top, -rows));
    syncScrollBar();
    viewport()->update();
}

void TextPane::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu of Qt's own text boxes; a read-only pane offers what does not change its text.
    const bool editable = !isReadOnly();
    QMenu menu(this);
    const auto add = [&menu](const char *name, const QString &caption, auto slot, bool enabled) {
        QAction *action = menu.addAction(caption, slot);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
    };
    if (editable) {
        add("edit-undo", withShortcut(tr("&Undo"), QKeySequence::Undo), [this] { undo(); }, document().canUndo());
        add("edit-redo", withShortcut(tr("&Redo"), QKeySequence::Redo), [this] { redo(); }, document().canRedo());
        menu.addSeparator();
        add("edit-cut", withShortcut(tr("Cu&t"), QKeySequence::Cut), [this] { cut(); }, hasSelection());
    }
    add("edit-copy", withShortcut(tr("&Copy"), QKeySequence::Copy), [this] { copy(); }, hasSelection());
    if (editable) {
        add("edit-paste", withShortcut(tr("&Paste"), QKeySequence::Paste), [this] { paste(); },
            canPaste());
        add("edit-delete", tr("Delete"), [this] { deleteSelection(); }, hasSelection());
    }
    menu.addSeparator();
    add("select-all", withShortcut(tr("Select All"), QKeySequence::SelectAll), [this] { selectAll(); },
        !document().isEmpty());
    if (!actions().isEmpty()) {
        menu.addSeparator();
        menu.addActions(actions());
    }
    menu.exec(event->globalPos());
}

