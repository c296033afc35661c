#include "textpane.h"

#include "accessibility/accessibility.h"
#include "panepainter.h"
#include "textpaneaccessible.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int Margin = 2;

} // namespace

TextPane::TextPane(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    installAccessibility<TextPane, TextPaneAccessible>();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
    paneLayout().setFont(font());
    viewport()->setFont(paneLayout().font());
    connect(&m_control, &PaneControl::textChanged, this, &TextPane::textChanged);
    connect(&m_control, &PaneControl::cursorPositionChanged, this, &TextPane::cursorPositionChanged);
    connect(&m_control, &PaneControl::selectionChanged, this, &TextPane::selectionChanged);
    connect(&m_control, &PaneControl::textReplaced, this, &TextPane::showReplacedText);
    connect(&m_control, &PaneControl::changeLaidOut, this, &TextPane::showChange);
    connect(&m_control, &PaneControl::caretPlaced, this, &TextPane::showCaret);
    connect(&m_control, &PaneControl::rowsChanged, this, &TextPane::updateRows);
    layoutChanged();
}

void TextPane::showReplacedText()
{
    m_top = {};
    if (m_marks)
        m_marks->linesChanged(0, text().lineCount() - 1);
    layoutChanged();
}

void TextPane::setReadOnly(bool readOnly)
{
    m_control.setReadOnly(readOnly);
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    setAcceptDrops(!readOnly);
}

// Shows the caret where the control placed it, and draws again the rows whose selection or caret
// changed.
void TextPane::showCaret(qsizetype oldAnchor, qsizetype oldCaret)
{
    const Place oldTop = m_top;
    ensureVisible(caret());
    restartBlink();
    if (m_top != oldTop) {
        viewport()->update();
        return;
    }
    const auto [oldStart, oldEnd] = std::minmax(oldAnchor, oldCaret);
    const auto [newStart, newEnd] = std::minmax({anchor(), caret()});
    if (oldStart == newStart) {
        updateRows(std::min(oldEnd, newEnd), std::max(oldEnd, newEnd));
    } else if (oldEnd == newEnd) {
        updateRows(std::min(oldStart, newStart), std::max(oldStart, newStart));
    } else {
        updateRows(oldStart, oldEnd);
        updateRows(newStart, newEnd);
    }
}

// Showing edits -------------------------------------------------------------------------------

// Scrolls and draws again what a change moved.
void TextPane::showChange(const LaidOutChange &laidOut)
{
    const PaneDocument::Change &change = laidOut.change;
    const qsizetype line = laidOut.placeBefore.line;
    // Where the change began on screen, counted before the top moves: the rows above it are as
    // they were, and fewer rows in its line only draw more.
    const int changeY = yOf(laidOut.placeBefore);
    const auto [first, last] = paneLayout().changedLines(change.from, change.inserted);
    if (m_marks)
        m_marks->linesChanged(first, last);
    if (m_top.line > last - change.lineDelta)
        m_top.line += change.lineDelta;
    else if (m_top.line > first)
        m_top = {std::min(m_top.line, last), m_top.row};
    m_top = heldTop(paneLayout().existing(m_top));

    // The edited rows, and everything below them when rows come or go, or when the line has more
    // rows than were counted.
    const bool sameRows = change.lineDelta == 0 && first == last && laidOut.rowsBefore <= visibleRows()
                          && laidOut.rowsAfter == laidOut.rowsBefore;
    const int fromY = std::max(changeY - paneLayout().lineHeight(), 0);
    if (sameRows)
        viewport()->update(0, fromY, viewport()->width(), yOf({line, laidOut.rowsBefore - 1}) + paneLayout().lineHeight() - fromY);
    else
        viewport()->update(0, fromY, viewport()->width(), viewport()->height() - fromY);
    syncScrollBar();
}

// Layout and scrolling ------------------------------------------------------------------------

qreal TextPane::textWidth() const
{
    return std::max(viewport()->width() - 2 * Margin, 1);
}

qsizetype TextPane::visibleRows() const
{
    return std::max(viewport()->height() / paneLayout().lineHeight(), 1);
}

QRect TextPane::caretRect(qsizetype position)
{
    const Place place = paneLayout().placeOf(position);
    const bool composing = position == caret() && !m_control.preedit().isEmpty();
    const qreal x = Margin + (composing ? paneLayout().composingX(place, position, m_control.preedit(), m_control.preeditCursor())
                                        : paneLayout().xOf(place, position));
    return QRect(int(x), yOf(place), 1, paneLayout().lineHeight());
}

int TextPane::yOf(Place place)
{
    if (place < m_top)
        return -paneLayout().lineHeight();
    qsizetype rows = 0;
    for (Place at = m_top; at < place && rows <= visibleRows(); ++rows) {
        const Place next = paneLayout().step(at, 1);
        if (next == at)
            break;
        at = next;
    }
    return int(rows) * paneLayout().lineHeight();
}

qsizetype TextPane::positionAt(QPoint point)
{
    const Place place = paneLayout().step(m_top, std::max(point.y(), 0) / paneLayout().lineHeight());
    return paneLayout().positionAtX(place, point.x() - Margin);
}

// Reading -------------------------------------------------------------------------------------

PaneLayout::Place TextPane::lastDrawnRow()
{
    const int height = paneLayout().lineHeight();
    return paneLayout().step(m_top, std::max((viewport()->height() + height - 1) / height, 1) - 1);
}

std::pair<qsizetype, qsizetype> TextPane::rowText(Place place)
{
    const Place next = paneLayout().step(place, 1);
    return {paneLayout().rowStart(place), next != place ? paneLayout().rowStart(next) : text().size()};
}

std::pair<qsizetype, qsizetype> TextPane::rowAround(qsizetype position, qsizetype rows)
{
    const Place place = paneLayout().placeOf(position);
    const Place wanted = paneLayout().step(place, rows);
    if (rows != 0 && wanted == place)
        return {-1, -1};
    return rowText(wanted);
}

// A character drawn has its glyph's box: from its place in the row to the next character's.
QRect TextPane::characterBox(qsizetype position)
{
    const bool above = position < paneLayout().rowStart(m_top);
    if (above || position >= rowText(lastDrawnRow()).second)
        return offViewBox(position, above);
    const Place place = paneLayout().placeOf(position);
    qsizetype length = 1;
    text().codePointAt(position, &length);
    const qreal x = paneLayout().xOf(place, position);
    const qreal nextX = paneLayout().xOf(place, position + length);
    const int left = int(Margin + std::min(x, nextX));
    return QRect(left, yOf(place), std::max(int(Margin + std::max(x, nextX)) - left, 1), paneLayout().lineHeight());
}

// Text off the view stands off the screen, above or below as it lies, a row further for each line
// further: a screen reader that looks for the text on screen finds where it ends in a few
// questions, and no row looks shown that is not. Lines are counted rather than rows, which could
// take laying out whole lines.
QRect TextPane::offViewBox(qsizetype position, bool above)
{
    constexpr qsizetype FurthestLines = 1 << 20; // keeps the coordinates far from overflowing
    const int height = paneLayout().lineHeight();
    const QRect screenArea = screen()->geometry().translated(-viewport()->mapToGlobal(QPoint()));
    const qsizetype from = above ? m_top.line : lastDrawnRow().line;
    const int further = int(std::min(std::abs(text().lineOf(position) - from), FurthestLines)) * height;
    const int y = above ? std::min(screenArea.top(), 0) - height - further
                        : std::max(screenArea.bottom() + 1, viewport()->height()) + further;
    qsizetype length = 1;
    const int width = std::max(int(paneLayout().advance(text().codePointAt(position, &length))), 1);
    return QRect(Margin, y, width, height);
}

// The character whose box holds the point: the one at the nearest caret place or the one before it.
qsizetype TextPane::characterAt(QPoint point)
{
    if (!viewport()->rect().contains(point))
        return -1;
    const Place place = paneLayout().step(m_top, point.y() / paneLayout().lineHeight());
    if (yOf(place) + paneLayout().lineHeight() <= point.y())
        return -1;
    const auto [start, end] = rowText(place);
    const qsizetype nearest = paneLayout().positionAtX(place, point.x() - Margin);
    for (const qsizetype candidate : {nearest, text().previousCharacter(nearest)}) {
        if (candidate >= start && candidate < end && characterBox(candidate).contains(point))
            return candidate;
    }
    return -1;
}

// Scrolls as little as needed for the position's row to show.
void TextPane::ensureVisible(qsizetype position)
{
    const Place place = paneLayout().placeOf(position);
    if (place < m_top) {
        m_top = place;
    } else {
        const Place lastShown = paneLayout().step(m_top, visibleRows() - 1);
        if (lastShown < place)
            m_top = paneLayout().step(place, -(visibleRows() - 1));
    }
    syncScrollBar();
}

void TextPane::updateRows(qsizetype from, qsizetype to)
{
    from = std::min(from, text().size());
    to = std::min(to, text().size());
    const int top = std::max(yOf(paneLayout().placeOf(from)), 0);
    const int bottom = std::min(yOf(paneLayout().placeOf(to)) + paneLayout().lineHeight(), viewport()->height());
    if (bottom > top)
        viewport()->update(0, top, viewport()->width(), bottom - top);
}

// Counted from the top down, so that a long last line is laid out only as far as the screen.
PaneLayout::Place TextPane::heldTop(Place top)
{
    const Place bottom = paneLayout().step(top, visibleRows() - 1);
    if (paneLayout().step(bottom, 1) != bottom)
        return top;
    return std::min(top, paneLayout().step(bottom, -(visibleRows() - 1)));
}

void TextPane::layoutChanged()
{
    paneLayout().setWidth(textWidth());
    m_top = heldTop(paneLayout().existing(m_top));
    syncScrollBar();
    viewport()->update();
}

// The scroll bar counts rows, as Qt's plain text box does: those of the lines laid out, one for
// each line not laid out yet (see PaneLayout::countedRowsBefore), so that nothing beyond the
// screen needs laying out; its steps are rows, its pages screens.
void TextPane::syncScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    const QSignalBlocker blocker(bar);
    const qsizetype rows = visibleRows();
    const qsizetype all = paneLayout().countedRowsBefore(text().lineCount());
    const qsizetype top = paneLayout().countedRowsBefore(m_top.line) + m_top.row;
    bar->setRange(0, int(std::min(std::max(all - rows, top), qsizetype(INT_MAX))));
    bar->setPageStep(int(rows));
    bar->setValue(int(std::min(top, qsizetype(INT_MAX))));
    bar->setEnabled(bar->maximum() > 0);
}

// The bar's end shows the text's end, however many rows the lines not laid out yet turn out to
// have: the lines passed over are laid out then, as in Qt's plain text box.
void TextPane::scrollContentsBy(int, int)
{
    const QScrollBar *bar = verticalScrollBar();
    const Place end{text().lineCount() - 1, std::numeric_limits<qsizetype>::max()};
    const Place wanted = bar->value() == bar->maximum() ? end : paneLayout().placeAtCountedRow(bar->value());
    m_top = heldTop(paneLayout().existing(wanted));
    syncScrollBar();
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
    PanePainter rows(painter, paneLayout(), text(), palette());
    const auto [selectionStart, selectionEnd] = std::minmax({caret(), anchor()});
    rows.setSelection(selectionStart, selectionEnd);
    rows.setPreedit(caret(), m_control.preedit());
    if (m_marks)
        rows.setMarks(*m_marks);
    const QRect dirty = event->rect();
    Place place = m_top;
    for (int y = 0; y < viewport()->height() && y < dirty.bottom() + 1; y += paneLayout().lineHeight()) {
        if (y + paneLayout().lineHeight() > dirty.top())
            rows.drawRow(place, y, Margin);
        const Place next = paneLayout().step(place, 1);
        if (next == place)
            break;
        place = next;
    }
    if (hasFocus() && m_caretShown)
        painter.fillRect(caretRect(caret()), palette().color(QPalette::Text));
    if (m_control.dropCaret() >= 0)
        painter.fillRect(caretRect(m_control.dropCaret()), palette().color(QPalette::Text));
}

void TextPane::setMarks(std::unique_ptr<PaneMarks> marks)
{
    m_marks = std::move(marks);
    viewport()->update();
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
    updateRows(caret(), caret());
}

void TextPane::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_blink.stop();
    updateRows(caret(), caret());
}

void TextPane::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_blink.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    m_caretShown = !m_caretShown;
    viewport()->update(caretRect(caret()));
}

void TextPane::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        paneLayout().setFont(font());
        viewport()->setFont(paneLayout().font());
        // The top row may not exist in the new layout.
        m_top.row = 0;
        layoutChanged();
    }
}
