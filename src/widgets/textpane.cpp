#include "textpane.h"

#include "paneclipboard.h"
#include "panepainter.h"
#include "shapedline.h"

#include "core/utf8.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

bool TextPane::s_showBlanks = true;

namespace {

constexpr int Margin = 2;
using Kind = PaneDocument::Kind;

} // namespace

TextPane::TextPane(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
    m_layout.setFont(font());
    viewport()->setFont(m_layout.font());
    layoutChanged();
}

QString TextPane::toPlainText() const
{
    return Utf8::toQString(text().mid(0, text().size()));
}

void TextPane::setPlainText(const QString &text)
{
    replaceAll(text.toUtf8());
}

void TextPane::setUtf8Text(QByteArray utf8)
{
    replaceAll(std::move(utf8));
}

void TextPane::copyFrom(TextPane &source, QByteArrayView suffix)
{
    // The same text in two panes is held once, until one of them changes it.
    if (suffix.isEmpty()) {
        replaceAll(source.m_document.shared());
        return;
    }
    const QByteArrayView text = source.utf8();
    QByteArray copy;
    copy.reserve(text.size() + suffix.size());
    copy.append(text).append(suffix);
    replaceAll(std::move(copy));
}

void TextPane::clear()
{
    replaceAll({});
}

void TextPane::replaceAll(QByteArray utf8)
{
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    const bool heard = QAccessible::isActive();
    if (heard && !m_document.isEmpty()) {
        QAccessibleTextRemoveEvent removed(this, 0, toPlainText());
        QAccessible::updateAccessibility(&removed);
    }
    m_document.assign(std::move(utf8));
    m_caret = m_anchor = 0;
    m_top = {};
    m_layout.textReplaced();
    m_lastLineWithOthers = UnwantedBlanks::lastLineWithOthers(text());
    layoutChanged();
    if (heard && !m_document.isEmpty()) {
        QAccessibleTextInsertEvent inserted(this, 0, toPlainText());
        QAccessible::updateAccessibility(&inserted);
    }
    emit textChanged();
    announceCaret(oldAnchor, oldCaret);
}

void TextPane::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    setAcceptDrops(!readOnly);
}

void TextPane::select(qsizetype anchor, qsizetype caret)
{
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    m_anchor = std::clamp<qsizetype>(anchor, 0, m_document.size());
    m_caret = std::clamp<qsizetype>(caret, 0, m_document.size());
    m_goalX = -1;
    const Place oldTop = m_top;
    ensureVisible(m_caret);
    restartBlink();
    if (m_top != oldTop) {
        viewport()->update();
    } else {
        // Only the rows whose selection or caret changed.
        const auto [oldStart, oldEnd] = std::minmax(oldAnchor, oldCaret);
        const auto [newStart, newEnd] = std::minmax(m_anchor, m_caret);
        if (oldStart == newStart)
            updateRows(std::min(oldEnd, newEnd), std::max(oldEnd, newEnd));
        else if (oldEnd == newEnd)
            updateRows(std::min(oldStart, newStart), std::max(oldStart, newStart));
        else {
            updateRows(oldStart, oldEnd);
            updateRows(newStart, newEnd);
        }
    }
    announceCaret(oldAnchor, oldCaret);
}

// Tells screen readers and listeners what moved, and only that: a screen reader speaks each event.
void TextPane::announceCaret(qsizetype oldAnchor, qsizetype oldCaret)
{
    const bool hadSelection = oldAnchor != oldCaret;
    const bool selectionMoved = (hadSelection || hasSelection())
                                && std::minmax(oldAnchor, oldCaret) != std::minmax(m_anchor, m_caret);
    const bool heard = QAccessible::isActive();
    if (selectionMoved && heard) {
        const auto [start, end] = std::minmax(m_anchor, m_caret);
        QAccessibleTextSelectionEvent event(this, int(m_document.utf16Offset(start)), int(m_document.utf16Offset(end)));
        event.setCursorPosition(int(m_document.utf16Offset(m_caret)));
        QAccessible::updateAccessibility(&event);
    }
    if (m_caret != oldCaret) {
        if (heard) {
            QAccessibleTextCursorEvent event(this, int(m_document.utf16Offset(m_caret)));
            QAccessible::updateAccessibility(&event);
        }
        emit cursorPositionChanged();
    }
    if (selectionMoved)
        emit selectionChanged();
}

// Editing -------------------------------------------------------------------------------------

// Replaces length bytes at from with utf8, and leaves the caret after them.
void TextPane::changeText(qsizetype from, qsizetype length, QByteArrayView utf8, Kind kind)
{
    if (m_readOnly)
        return;
    showChange(m_document.replace(from, length, utf8, kind));
}

// Lays out, repaints and announces what a change did, and puts the caret at caret, or else after
// what the change inserted.
void TextPane::showChange(const PaneDocument::Change &change, std::optional<qsizetype> caret)
{
    const qsizetype line = text().lineOf(change.from);
    const qsizetype rowsBefore = m_layout.rowsOf(line).size();
    const int firstY = yOf(m_layout.placeOf(change.from));
    m_layout.textChanged(change.from, change.inserted, change.lineDelta);
    const auto [first, last] = m_layout.changedLines(change.from, change.inserted);
    if (m_top.line > last - change.lineDelta)
        m_top.line += change.lineDelta;
    else if (m_top.line > first)
        m_top = {std::min(m_top.line, last), m_top.row};
    m_top = std::min(m_layout.existing(m_top), lastTop());

    if (QAccessible::isActive()) {
        const int offset = int(m_document.utf16Offset(change.from));
        if (!change.removed.isEmpty()) {
            QAccessibleTextRemoveEvent removed(this, offset, Utf8::toQString(change.removed));
            QAccessible::updateAccessibility(&removed);
        }
        if (change.inserted > 0) {
            QAccessibleTextInsertEvent inserted(this, offset,
                                                Utf8::toQString(text().mid(change.from, change.inserted)));
            QAccessible::updateAccessibility(&inserted);
        }
    }

    // The edited rows, and everything below them when rows come or go.
    const bool sameRows = change.lineDelta == 0 && first == last && m_layout.rowsOf(line).size() == rowsBefore;
    const int fromY = std::max(firstY - m_layout.lineHeight(), 0);
    // Lines after the last that holds codes mark their breaks: where that line moved, the lines
    // between change their marks.
    const qsizetype lastWithOthers = UnwantedBlanks::lastLineWithOthers(text());
    qsizetype before = m_lastLineWithOthers;
    if (before > last - change.lineDelta)
        before += change.lineDelta;
    m_lastLineWithOthers = lastWithOthers;
    if (s_showBlanks && before != lastWithOthers) {
        const int y = std::max(yOf({std::clamp<qsizetype>(std::min(before, lastWithOthers), 0, text().lineCount() - 1), 0}), 0);
        viewport()->update(0, y, viewport()->width(), viewport()->height() - y);
    }
    if (sameRows)
        viewport()->update(0, fromY, viewport()->width(), yOf({line, rowsBefore - 1}) + m_layout.lineHeight() - fromY);
    else
        viewport()->update(0, fromY, viewport()->width(), viewport()->height() - fromY);
    syncScrollBar();
    const qsizetype after = caret.value_or(change.from + change.inserted);
    const Place oldTop = m_top;
    select(after, after);
    if (m_top != oldTop)
        viewport()->update();
    emit textChanged();
}

void TextPane::insertText(const QString &text, Kind kind)
{
    const auto [from, to] = std::minmax(m_caret, m_anchor);
    changeText(from, to - from, text.toUtf8(), kind);
}

void TextPane::insertWithCrLf(const QString &text)
{
    if (!text.isEmpty())
        insertText(withCrLf(text), Kind::Paste);
}

void TextPane::deleteSelection()
{
    const auto [from, to] = std::minmax(m_caret, m_anchor);
    remove(from, to);
}

void TextPane::remove(qsizetype from, qsizetype to, Kind kind)
{
    if (from != to)
        changeText(from, to - from, {}, kind);
}

// Takes away from the caret to to; at the text's end, with nothing to take, the column that Up
// and Down keep is forgotten all the same, as in Qt's text boxes.
void TextPane::removeForward(qsizetype to, Kind kind)
{
    if (to == m_caret)
        m_goalX = -1;
    else
        remove(m_caret, to, kind);
}

void TextPane::undo()
{
    if (m_readOnly)
        return;
    if (const auto change = m_document.undo())
        showChange(*change, caretAfterUndo(*change));
}

// Undoing a paste made at the very start of the text, where it replaced nothing, leaves the caret
// after the first line's break, or at the end of a text of one line, where Qt's text box leaves it.
std::optional<qsizetype> TextPane::caretAfterUndo(const PaneDocument::Change &undone) const
{
    const bool startsWithBreak = undone.removed.startsWith('\r') || undone.removed.startsWith('\n');
    if (undone.kind != Kind::Paste || undone.from != 0 || undone.inserted != 0 || startsWithBreak)
        return std::nullopt;
    return text().lineCount() > 1 ? text().lineStart(1) : m_document.size();
}

void TextPane::redo()
{
    if (m_readOnly)
        return;
    if (const auto change = m_document.redo())
        showChange(*change);
}

void TextPane::selectAll()
{
    select(0, m_document.size());
    offerPrimarySelection();
}

// Clipboard: the text goes and comes with explicit lengths, so a NUL is a character like any.

QMimeData *TextPane::selectionData() const
{
    const auto [from, to] = std::minmax(m_caret, m_anchor);
    return new PaneMimeData(text().mid(from, to - from));
}

void TextPane::copy()
{
    if (hasSelection())
        QApplication::clipboard()->setMimeData(selectionData());
}

void TextPane::cut()
{
    if (m_readOnly || !hasSelection())
        return;
    copy();
    deleteSelection();
}

void TextPane::paste()
{
    insertWithCrLf(QApplication::clipboard()->text());
}

// Where the platform has one (X11), every selection made by mouse or keys is offered as the
// primary selection, for a middle click to paste elsewhere.
void TextPane::offerPrimarySelection() const
{
    QClipboard *clipboard = QApplication::clipboard();
    if (hasSelection() && clipboard->supportsSelection())
        clipboard->setMimeData(selectionData(), QClipboard::Selection);
}

// Caret movement ------------------------------------------------------------------------------

// A move ends the run of edits for undo; a key that leaves caret and anchor where they were does not.
void TextPane::moveCaret(qsizetype position, bool extend)
{
    const qsizetype anchor = extend ? m_anchor : position;
    const bool moves = anchor != m_anchor || position != m_caret;
    select(anchor, position);
    if (moves)
        m_document.endRun();
}

// Moves the caret by rows on screen, keeping the column it started from. Where there is no row
// to go to, the caret stays; a selection, or a page key, goes on to the text's start or end.
void TextPane::moveByRows(qsizetype rows, bool extend, bool toEndsAtEdges)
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

bool TextPane::runsRightToLeft(qsizetype position)
{
    const ShapedLine *shaped = m_layout.shapedLine(text().lineOf(position));
    return shaped && shaped->isRightToLeft();
}

// Layout and scrolling ------------------------------------------------------------------------

qreal TextPane::textWidth() const
{
    return std::max(viewport()->width() - 2 * Margin, 1);
}

qsizetype TextPane::visibleRows() const
{
    return std::max(viewport()->height() / m_layout.lineHeight(), 1);
}

QRect TextPane::caretRect(qsizetype position)
{
    const Place place = m_layout.placeOf(position);
    qreal x = Margin + m_layout.xOf(place, position);
    if (position == m_caret && !m_preedit.isEmpty())
        x += QFontMetricsF(viewport()->font()).horizontalAdvance(m_preedit.left(m_preeditCursor));
    return QRect(int(x), yOf(place), 1, m_layout.lineHeight());
}

int TextPane::yOf(Place place)
{
    if (place < m_top)
        return -m_layout.lineHeight();
    qsizetype rows = 0;
    for (Place at = m_top; at < place && rows <= visibleRows(); ++rows) {
        const Place next = m_layout.step(at, 1);
        if (next == at)
            break;
        at = next;
    }
    return int(rows) * m_layout.lineHeight();
}

qsizetype TextPane::positionAt(QPoint point)
{
    const Place place = m_layout.step(m_top, std::max(point.y(), 0) / m_layout.lineHeight());
    return m_layout.positionAtX(place, point.x() - Margin);
}

// Scrolls as little as needed for the position's row to show.
void TextPane::ensureVisible(qsizetype position)
{
    const Place place = m_layout.placeOf(position);
    if (place < m_top) {
        m_top = place;
    } else {
        const Place lastShown = m_layout.step(m_top, visibleRows() - 1);
        if (lastShown < place)
            m_top = m_layout.step(place, -(visibleRows() - 1));
    }
    syncScrollBar();
}

void TextPane::updateRows(qsizetype from, qsizetype to)
{
    from = std::min(from, m_document.size());
    to = std::min(to, m_document.size());
    const int top = std::max(yOf(m_layout.placeOf(from)), 0);
    const int bottom = std::min(yOf(m_layout.placeOf(to)) + m_layout.lineHeight(), viewport()->height());
    if (bottom > top)
        viewport()->update(0, top, viewport()->width(), bottom - top);
}

// The top row that shows the text's last row at the bottom: scrolling stops there, as in Qt's
// text boxes.
PaneLayout::Place TextPane::lastTop()
{
    const qsizetype last = text().lineCount() - 1;
    return m_layout.step({last, m_layout.rowsOf(last).size() - 1}, -(visibleRows() - 1));
}

void TextPane::layoutChanged()
{
    m_layout.setWidth(textWidth());
    m_top = std::min(m_layout.existing(m_top), lastTop());
    syncScrollBar();
    viewport()->update();
}

// The scroll bar counts lines: the rows of the line at the top are exact, the rest is counted
// in lines, so that nothing beyond the screen needs laying out.
void TextPane::syncScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    const QSignalBlocker blocker(bar);
    const Place last = lastTop();
    bar->setRange(0, int(std::min<qsizetype>(last.line, INT_MAX)));
    bar->setPageStep(int(visibleRows()));
    bar->setValue(int(m_top.line));
    bar->setEnabled(last != Place{} || m_top != Place{});
}

void TextPane::scrollContentsBy(int, int)
{
    m_top = std::min(Place{verticalScrollBar()->value(), 0}, lastTop());
    viewport()->update();
}

void TextPane::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_top.row = 0;
    layoutChanged();
}

// Painting ------------------------------------------------------------------------------------

void TextPane::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setFont(viewport()->font());
    PanePainter rows(painter, m_layout, text(), palette());
    const auto [selectionStart, selectionEnd] = std::minmax(m_caret, m_anchor);
    rows.setSelection(selectionStart, selectionEnd);
    rows.setPreedit(m_caret, m_preedit);
    if (s_showBlanks)
        rows.markBlanks(m_top.line);
    const QRect dirty = event->rect();
    Place place = m_top;
    for (int y = 0; y < viewport()->height() && y < dirty.bottom() + 1; y += m_layout.lineHeight()) {
        if (y + m_layout.lineHeight() > dirty.top())
            rows.drawRow(place, y, Margin);
        const Place next = m_layout.step(place, 1);
        if (next == place)
            break;
        place = next;
    }
    if (hasFocus() && m_caretShown)
        painter.fillRect(caretRect(m_caret), palette().color(QPalette::Text));
    if (m_dropCaret >= 0)
        painter.fillRect(caretRect(m_dropCaret), palette().color(QPalette::Text));
}

bool TextPane::showsUnwantedBlanks()
{
    return s_showBlanks;
}

// One choice for every pane, for the rest of the run.
void TextPane::setShowsUnwantedBlanks(bool show)
{
    s_showBlanks = show;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *pane = qobject_cast<TextPane *>(widget))
            pane->viewport()->update();
    }
}

// Focus and caret blink -----------------------------------------------------------------------

void TextPane::restartBlink()
{
    m_caretShown = true;
    const int interval = QApplication::cursorFlashTime() / 2;
    if (hasFocus() && interval > 0)
        m_blink.start(interval, this);
}

void TextPane::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    updateRows(m_caret, m_caret);
}

void TextPane::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    updateRows(m_caret, m_caret);
}

void TextPane::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_blink.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    m_caretShown = !m_caretShown;
    viewport()->update(caretRect(m_caret));
}

void TextPane::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_layout.setFont(font());
        viewport()->setFont(m_layout.font());
        // The top row may not exist in the new layout.
        m_top.row = 0;
        layoutChanged();
    }
}
