// The pane's mouse: selecting, the X selection's middle click, and dragging out and dropping in.

#include "panecontrol.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

// A left press inside the selection without Shift only waits: a move far enough drags the
// selection out, and a release there is a click. Any other left press places the caret, extending
// the selection with Shift, and starts selecting by mouse.
bool PaneControl::mousePress(QMouseEvent *event)
{
    // The middle button's press is taken so that its release can paste the X selection.
    if (event->button() == Qt::MiddleButton)
        return true;
    if (event->button() != Qt::LeftButton)
        return false;
    const qsizetype at = m_view.positionAt(event->position().toPoint());
    const auto [from, to] = std::minmax(m_caret, m_anchor);
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    // The selection counts from inclusive to exclusive: with a selection of 3 to 7, a press at 7
    // places the caret rather than waiting to drag.
    m_pressedInSelection = hasSelection() && at >= from && at < to && !extend;
    m_dragStart = event->position().toPoint();
    if (!m_pressedInSelection) {
        moveCaret(at, extend);
        m_selectingByMouse = true;
    }
    return true;
}

bool PaneControl::mouseMove(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return false;
    if (m_pressedInSelection) {
        // A drag begins only once the pointer has gone the platform's drag distance, by Manhattan
        // length, from the press, so a click that shakes a little stays a click.
        if ((event->position().toPoint() - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared first, so later moves of this press start no second drag.
            m_pressedInSelection = false;
            startDrag();
        }
    } else if (m_selectingByMouse) {
        moveCaret(m_view.positionAt(event->position().toPoint()), true);
    }
    return true;
}

bool PaneControl::mouseRelease(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        // Pastes the X selection where the click was, as Paste does.
        QClipboard *clipboard = QApplication::clipboard();
        if (!m_readOnly && clipboard->supportsSelection()) {
            const QString selection = clipboard->text(QClipboard::Selection);
            if (!selection.isEmpty()) {
                moveCaret(m_view.positionAt(event->position().toPoint()), false);
                insertWithCrLf(selection);
            }
        }
        return true;
    }
    if (event->button() != Qt::LeftButton)
        return false;
    // A press in the selection that never became a drag drops the selection and puts the caret
    // where the button came up.
    if (m_pressedInSelection)
        moveCaret(m_view.positionAt(event->position().toPoint()), false);
    else if (m_selectingByMouse)
        offerPrimarySelection();
    m_pressedInSelection = false;
    m_selectingByMouse = false;
    return true;
}

bool PaneControl::mouseDoubleClick(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    // The word under the pointer is selected, and both press states are cleared so that a
    // following move neither drags nor extends.
    const auto [start, end] = m_document.wordAt(m_view.positionAt(event->position().toPoint()));
    select(start, end);
    offerPrimarySelection();
    m_selectingByMouse = false;
    m_pressedInSelection = false;
    return true;
}

// A selection dragged out of a pane is always copied, never moved: the pane's text changes only
// by editing.
void PaneControl::startDrag()
{
    auto *drag = new QDrag(this);
    drag->setMimeData(selectionData());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

bool PaneControl::dragEnter(QDragEnterEvent *event)
{
    // Only text that may be copied is taken, since a drop always copies.
    if (m_readOnly || !event->mimeData()->hasText() || !(event->possibleActions() & Qt::CopyAction))
        return false;
    event->setDropAction(Qt::CopyAction);
    return true;
}

bool PaneControl::dragMove(QDragMoveEvent *event)
{
    if (m_readOnly || !event->mimeData()->hasText())
        return false;
    moveDropCaret(m_view.positionAt(event->position().toPoint()));
    event->setDropAction(Qt::CopyAction);
    return true;
}

void PaneControl::dragLeave()
{
    moveDropCaret(-1);
}

bool PaneControl::drop(QDropEvent *event)
{
    const qsizetype at = m_view.positionAt(event->position().toPoint());
    // The drop caret goes away whether or not the drop is taken.
    moveDropCaret(-1);
    if (m_readOnly || !event->mimeData()->hasText())
        return false;
    // Without a selection, so the dropped text goes in at the drop point and does not replace what
    // was selected.
    moveCaret(at, false);
    insertWithCrLf(event->mimeData()->text());
    event->setDropAction(Qt::CopyAction);
    return true;
}

// Shows where a drag would drop, or no longer shows it at -1.
void PaneControl::moveDropCaret(qsizetype position)
{
    const qsizetype old = m_dropCaret;
    m_dropCaret = position;
    // Both old and new places are redrawn: moving from 10 to 40 signals the rows at 10 and at 40,
    // and -1 on either side skips that signal.
    if (old >= 0)
        emit rowsChanged(old, old);
    if (position >= 0)
        emit rowsChanged(position, position);
}
