// The pane's mouse: selecting, the X selection's middle click, drag and drop, the wheel and the
// context menu.

#include "textpane.h"

#include "paneclipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>

#include <cmath>

namespace {

QString withShortcut(const QString &caption, QKeySequence::StandardKey key)
{
    const QKeySequence shortcut(key);
    return shortcut.isEmpty() ? caption : caption + u'\t' + shortcut.toString(QKeySequence::NativeText);
}

} // namespace

void TextPane::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const qsizetype at = positionAt(event->position().toPoint());
    const auto [from, to] = std::minmax(m_caret, m_anchor);
    m_pressedInSelection = hasSelection() && at >= from && at < to && !(event->modifiers() & Qt::ShiftModifier);
    m_dragStart = event->position().toPoint();
    if (!m_pressedInSelection) {
        moveCaret(at, event->modifiers() & Qt::ShiftModifier);
        m_selectingByMouse = true;
    }
}

void TextPane::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (m_pressedInSelection) {
        if ((event->position().toPoint() - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
            m_pressedInSelection = false;
            startDrag();
        }
        return;
    }
    if (m_selectingByMouse)
        moveCaret(positionAt(event->position().toPoint()), true);
}

void TextPane::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        // Pastes the X selection where the click was, as Paste does.
        QClipboard *clipboard = QApplication::clipboard();
        if (!m_readOnly && clipboard->supportsSelection()) {
            const QString selection = clipboard->text(QClipboard::Selection);
            if (!selection.isEmpty()) {
                moveCaret(positionAt(event->position().toPoint()), false);
                insertWithCrLf(selection);
            }
        }
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (m_pressedInSelection)
        moveCaret(positionAt(event->position().toPoint()), false);
    else if (m_selectingByMouse)
        offerPrimarySelection();
    m_pressedInSelection = false;
    m_selectingByMouse = false;
}

void TextPane::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto [start, end] = m_document.wordAt(positionAt(event->position().toPoint()));
    select(start, end);
    offerPrimarySelection();
    m_selectingByMouse = false;
    m_pressedInSelection = false;
}

// A selection dragged out of a pane is always copied, never moved: the pane's text changes only
// by editing.
void TextPane::startDrag()
{
    auto *drag = new QDrag(this);
    drag->setMimeData(selectionData());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void TextPane::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_readOnly || !event->mimeData()->hasText() || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TextPane::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_readOnly || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    const qsizetype old = m_dropCaret;
    m_dropCaret = positionAt(event->position().toPoint());
    if (old >= 0)
        updateRows(old, old);
    updateRows(m_dropCaret, m_dropCaret);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TextPane::dragLeaveEvent(QDragLeaveEvent *)
{
    if (m_dropCaret >= 0)
        updateRows(m_dropCaret, m_dropCaret);
    m_dropCaret = -1;
}

void TextPane::dropEvent(QDropEvent *event)
{
    const qsizetype at = positionAt(event->position().toPoint());
    if (m_dropCaret >= 0)
        updateRows(m_dropCaret, m_dropCaret);
    m_dropCaret = -1;
    if (m_readOnly || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    moveCaret(at, false);
    insertWithCrLf(event->mimeData()->text());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TextPane::wheelEvent(QWheelEvent *event)
{
    // Small steps add up until they make a row: a touchpad's pixels, or a fine wheel's eighths
    // of a degree, three rows to a notch. A text box has no zoom, with Ctrl or without.
    if (!event->pixelDelta().isNull())
        m_wheelRows += qreal(event->pixelDelta().y()) / m_layout.lineHeight();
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
    m_top = std::min(m_layout.step(m_top, -rows), lastTop());
    syncScrollBar();
    viewport()->update();
}

void TextPane::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu of Qt's own text boxes; a read-only pane offers what does not change its text.
    const bool editable = !m_readOnly;
    QMenu menu(this);
    const auto add = [&menu](const char *name, const QString &caption, auto slot, bool enabled) {
        QAction *action = menu.addAction(caption, slot);
        action->setObjectName(QLatin1String(name));
        action->setEnabled(enabled);
    };
    if (editable) {
        add("edit-undo", withShortcut(tr("&Undo"), QKeySequence::Undo), [this] { undo(); }, m_document.canUndo());
        add("edit-redo", withShortcut(tr("&Redo"), QKeySequence::Redo), [this] { redo(); }, m_document.canRedo());
        menu.addSeparator();
        add("edit-cut", withShortcut(tr("Cu&t"), QKeySequence::Cut), [this] { cut(); }, hasSelection());
    }
    add("edit-copy", withShortcut(tr("&Copy"), QKeySequence::Copy), [this] { copy(); }, hasSelection());
    if (editable) {
        add("edit-paste", withShortcut(tr("&Paste"), QKeySequence::Paste), [this] { paste(); },
            !QApplication::clipboard()->text().isEmpty());
        add("edit-delete", tr("Delete"), [this] { deleteSelection(); }, hasSelection());
    }
    menu.addSeparator();
    add("select-all", withShortcut(tr("Select All"), QKeySequence::SelectAll), [this] { selectAll(); },
        !m_document.isEmpty());
    menu.addSeparator();
    QAction *blanks = menu.addAction(QStringLiteral("Show Unwanted Blanks"), [](bool show) { setShowsUnwantedBlanks(show); });
    blanks->setObjectName(QStringLiteral("show-unwanted-blanks"));
    blanks->setCheckable(true);
    blanks->setChecked(s_showBlanks);
    menu.exec(event->globalPos());
}

