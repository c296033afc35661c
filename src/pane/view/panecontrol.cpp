#include "panecontrol.h"

#include "paneclipboard.h"
#include "layout/shapedline.h"

#include "text/utf8.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>

#include <algorithm>

PaneControl::PaneControl(PaneView &view, QObject *parent)
    : QObject(parent), m_view(view)
{
}

QString PaneControl::toPlainText() const
{
    return Utf8::toQString(text().mid(0, text().size()));
}

void PaneControl::setUtf8Text(QByteArray utf8)
{
    replaceAll(std::move(utf8));
}

void PaneControl::copyFrom(PaneControl &source, QByteArrayView suffix)
{
    // The same text in two panes is held once, with its line index: an edit in either takes
    // into its own buffers only what follows the edit.
    if (suffix.isEmpty()) {
        replaceAll([&] { m_document.share(source.m_document); });
        return;
    }
    const QByteArrayView text = source.utf8();
    QByteArray copy;
    copy.reserve(text.size() + suffix.size());
    copy.append(text).append(suffix);
    replaceAll(std::move(copy));
}

void PaneControl::replaceAll(QByteArray utf8)
{
    replaceAll([&] { m_document.assign(std::move(utf8)); });
}

void PaneControl::replaceAll(const std::function<void()> &assign)
{
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    const bool heard = QAccessible::isActive() && parent();
    if (heard && !m_document.isEmpty()) {
        QAccessibleTextRemoveEvent removed(parent(), 0, toPlainText());
        QAccessible::updateAccessibility(&removed);
    }
    assign();
    m_caret = m_anchor = 0;
    m_layout.textReplaced();
    emit textReplaced();
    if (heard && !m_document.isEmpty()) {
        QAccessibleTextInsertEvent inserted(parent(), 0, toPlainText());
        QAccessible::updateAccessibility(&inserted);
    }
    emit textChanged();
    announceCaret(oldAnchor, oldCaret);
}

void PaneControl::select(qsizetype anchor, qsizetype caret)
{
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    m_anchor = std::clamp<qsizetype>(anchor, 0, m_document.size());
    m_caret = std::clamp<qsizetype>(caret, 0, m_document.size());
    m_goalX = -1;
    emit caretPlaced(oldAnchor, oldCaret);
    announceCaret(oldAnchor, oldCaret);
}

// Tells screen readers and listeners what moved, and only that: a screen reader speaks each event.
void PaneControl::announceCaret(qsizetype oldAnchor, qsizetype oldCaret)
{
    const bool hadSelection = oldAnchor != oldCaret;
    const bool selectionMoved = (hadSelection || hasSelection())
                                && std::minmax(oldAnchor, oldCaret) != std::minmax(m_anchor, m_caret);
    const bool heard = QAccessible::isActive() && parent();
    // The caret first, then the selection, as Qt's text boxes tell them.
    if (m_caret != oldCaret && heard) {
        QAccessibleTextCursorEvent event(parent(), int(m_document.utf16Offset(m_caret)));
        QAccessible::updateAccessibility(&event);
    }
    if (selectionMoved && heard) {
        const auto [start, end] = std::minmax(m_anchor, m_caret);
        QAccessibleTextSelectionEvent event(parent(), int(m_document.utf16Offset(start)),
                                            int(m_document.utf16Offset(end)));
        event.setCursorPosition(int(m_document.utf16Offset(m_caret)));
        QAccessible::updateAccessibility(&event);
    }
    if (m_caret != oldCaret)
        emit cursorPositionChanged();
    if (selectionMoved)
        emit selectionChanged();
}

void PaneControl::announceChange(const PaneDocument::Change &change)
{
    if (!QAccessible::isActive() || !parent())
        return;
    const int offset = int(m_document.utf16Offset(change.from));
    if (!change.removed.isEmpty()) {
        QAccessibleTextRemoveEvent removed(parent(), offset, Utf8::toQString(change.removed));
        QAccessible::updateAccessibility(&removed);
    }
    if (change.inserted <= 0)
        return;
    const QByteArray inserted = text().mid(change.from, change.inserted);
    // A line end alone is told a character at a time: a screen reader speaks each such event as
    // one character, as it speaks the one-character line end of Qt's text boxes, where it would
    // spell out both at once.
    if (inserted == "\r\n") {
        QAccessibleTextInsertEvent cr(parent(), offset, QStringLiteral("\r"));
        QAccessible::updateAccessibility(&cr);
        QAccessibleTextInsertEvent lf(parent(), offset + 1, QStringLiteral("\n"));
        QAccessible::updateAccessibility(&lf);
        return;
    }
    QAccessibleTextInsertEvent event(parent(), offset, Utf8::toQString(inserted));
    QAccessible::updateAccessibility(&event);
}

// Editing -------------------------------------------------------------------------------------

// Replaces length bytes at from with utf8, and leaves the caret after them.
void PaneControl::changeText(qsizetype from, qsizetype length, QByteArrayView utf8, Kind kind)
{
    if (m_readOnly)
        return;
    showChange(m_document.replace(from, length, utf8, kind));
}

// Lays out and announces what a change did, and puts the caret at caret, or else after what the
// change inserted.
void PaneControl::showChange(const PaneDocument::Change &change, std::optional<qsizetype> caret)
{
    const qsizetype line = text().lineOf(change.from);
    LaidOutChange laidOut{change, m_layout.placeOf(change.from), m_layout.rowCountUpTo(line, m_view.visibleRows())};
    m_layout.textChanged(change.from, change.inserted, change.lineDelta);
    laidOut.rowsAfter = m_layout.rowCountUpTo(line, m_view.visibleRows());
    emit changeLaidOut(laidOut);
    announceChange(change);
    const qsizetype after = caret.value_or(change.from + change.inserted);
    select(after, after);
    emit textChanged();
}

void PaneControl::insertText(const QString &text, Kind kind)
{
    const auto [from, to] = std::minmax(m_caret, m_anchor);
    changeText(from, to - from, text.toUtf8(), kind);
}

void PaneControl::insertWithCrLf(const QString &text)
{
    if (!text.isEmpty())
        insertText(withCrLf(text), Kind::Paste);
}

void PaneControl::replaceAsTyped(qsizetype start, qsizetype end, const QString &text)
{
    const qsizetype from = std::clamp<qsizetype>(std::min(start, end), 0, m_document.size());
    const qsizetype to = std::clamp<qsizetype>(std::max(start, end), 0, m_document.size());
    if (from == to && text.isEmpty())
        return;
    m_document.endRun();
    changeText(from, to - from, withCrLf(text).toUtf8(), Kind::Other);
    m_document.endRun();
}

void PaneControl::deleteSelection()
{
    const auto [from, to] = std::minmax(m_caret, m_anchor);
    remove(from, to);
}

void PaneControl::remove(qsizetype from, qsizetype to, Kind kind)
{
    if (from != to)
        changeText(from, to - from, {}, kind);
}

// Takes away from the caret to to; at the text's end, with nothing to take, the column that Up
// and Down keep is forgotten all the same, as in Qt's text boxes.
void PaneControl::removeForward(qsizetype to, Kind kind)
{
    if (to == m_caret)
        m_goalX = -1;
    else
        remove(m_caret, to, kind);
}

void PaneControl::undo()
{
    if (m_readOnly)
        return;
    if (const auto change = m_document.undo())
        showChange(*change, caretAfterUndo(*change));
}

// Undoing a paste made at the very start of the text, where it replaced nothing, leaves the caret
// after the first line's break, or at the end of a text of one line, where Qt's text box leaves it.
std::optional<qsizetype> PaneControl::caretAfterUndo(const PaneDocument::Change &undone) const
{
    const bool startsWithBreak = undone.removed.startsWith('\r') || undone.removed.startsWith('\n');
    if (undone.kind != Kind::Paste || undone.from != 0 || undone.inserted != 0 || startsWithBreak)
        return std::nullopt;
    return text().lineCount() > 1 ? text().lineStart(1) : m_document.size();
}

void PaneControl::redo()
{
    if (m_readOnly)
        return;
    if (const auto change = m_document.redo())
        showChange(*change);
}

void PaneControl::selectAll()
{
    select(0, m_document.size());
    offerPrimarySelection();
}

// Clipboard: the text goes and comes with explicit lengths, so a NUL is a character like any.

QMimeData *PaneControl::selectionData() const
{
    const auto [from, to] = std::minmax(m_caret, m_anchor);
    return new PaneMimeData(text().mid(from, to - from));
}

void PaneControl::copy()
{
    if (hasSelection())
        QApplication::clipboard()->setMimeData(selectionData());
}

void PaneControl::cut()
{
    if (m_readOnly || !hasSelection())
        return;
    copy();
    deleteSelection();
}

void PaneControl::paste()
{
    insertWithCrLf(QApplication::clipboard()->text());
}

// Where the platform has one (X11), every selection made by mouse or keys is offered as the
// primary selection, for a middle click to paste elsewhere.
void PaneControl::offerPrimarySelection() const
{
    QClipboard *clipboard = QApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setMimeData(selectionData(), QClipboard::Selection);
}

// Caret movement ------------------------------------------------------------------------------

// A move ends the run of edits for undo; a key that leaves caret and anchor where they were does not.
void PaneControl::moveCaret(qsizetype position, bool extend)
{
    const qsizetype anchor = extend ? m_anchor : position;
    const bool moves = anchor != m_anchor || position != m_caret;
    select(anchor, position);
    if (moves)
        m_document.endRun();
}

// Moves the caret by rows on screen, keeping the column it started from. Where there is no row
// to go to, the caret stays; a selection, or a page key, goes on to the text's start or end.
void PaneControl::moveByRows(qsizetype rows, bool extend, bool toEndsAtEdges)
{
    const Place from = m_layout.placeOf(m_caret);
    const qreal goal = m_goalX >= 0 ? m_goalX : m_layout.xOf(from, m_caret);
    const Place to = m_layout.step(from, rows);
    if (to == from) {
        // The caret lands at the text's start or end, not under the column: as in Qt, the next
        // Up or Down starts from where it landed.
        if (extend || toEndsAtEdges)
            moveCaret(rows < 0 ? 0 : m_document.size(), extend);
        else
            m_goalX = goal;
        return;
    }
    // Never between a letter and its combining marks: on past them, where Qt's caret lands.
    const qsizetype landed = m_layout.positionAtX(to, goal);
    const qsizetype clusterEnd = m_document.nextCharacter(landed);
    moveCaret(m_document.previousCharacter(clusterEnd) == landed ? landed : clusterEnd, extend);
    m_goalX = goal;
}

bool PaneControl::runsRightToLeft(qsizetype position)
{
    const ShapedLine *shaped = m_layout.shapedLine(text().lineOf(position));
    return shaped && shaped->isRightToLeft();
}
