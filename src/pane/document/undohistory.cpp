#include "undohistory.h"

namespace {

bool breaksLine(QByteArrayView bytes)
{
    return bytes.contains('\r') || bytes.contains('\n');
}

} // namespace

// A step joins the run before it when it goes on where that one stopped: typing after inserted
// text, Backspace or Delete next to the text the run took away. A line break is a step of its
// own, as in Qt's text boxes. Typing goes on from any insertion that did not end in a line break
// (typing, a typed replacement of a selection whatever it held, a paste), as Qt's text document
// joins an insertion to the one that ended a group; but only from the latest insertion, even when
// an undo took that one back, since Qt joins only text that it stored one piece after the other.
bool UndoHistory::joinsRun(qsizetype from, const QByteArray &removed, QByteArrayView inserted, EditKind kind) const
{
    if (!m_runOpen || m_undo.isEmpty() || kind == EditKind::Paste || kind == EditKind::Other)
        return false;
    const Step &last = m_undo.last();
    if (breaksLine(inserted))
        return false;
    if (kind == EditKind::Typing) {
        const bool endsInBreak = last.inserted.endsWith('\r') || last.inserted.endsWith('\n');
        return removed.isEmpty() && !last.inserted.isEmpty() && !endsInBreak && last.insertion == m_insertions
               && last.from + last.inserted.size() == from;
    }
    if (breaksLine(last.inserted) || breaksLine(last.removed) || breaksLine(removed))
        return false;
    const bool deleting = last.kind == EditKind::Backspace || last.kind == EditKind::Delete;
    return deleting && inserted.isEmpty() && (from + removed.size() == last.from || from == last.from);
}

void UndoHistory::record(qsizetype from, const QByteArray &removed, QByteArrayView inserted, EditKind kind)
{
    const bool joins = joinsRun(from, removed, inserted, kind);
    if (!inserted.isEmpty())
        ++m_insertions;
    if (!joins) {
        m_undo.append({from, removed, inserted.toByteArray(), kind, m_insertions});
    } else if (kind == EditKind::Typing) {
        m_undo.last().inserted.append(inserted);
        m_undo.last().insertion = m_insertions;
    } else if (from == m_undo.last().from) {
        m_undo.last().removed.append(removed);
    } else {
        m_undo.last().from = from;
        m_undo.last().removed.prepend(removed);
    }
    m_redo.clear();
    m_runOpen = true;
}

const UndoHistory::Step *UndoHistory::replay(QList<Step> &from, QList<Step> &to)
{
    if (from.isEmpty())
        return nullptr;
    to.append(from.takeLast());
    // As in Qt's text document, typing that goes on from the step now last joins it.
    m_runOpen = true;
    return &to.last();
}

void UndoHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
    m_runOpen = false;
}
