#include "panepainter.h"

#include "document/panetext.h"
#include "layout/shapedline.h"
#include "layout/shownas.h"
#include "text/invisibles.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

PanePainter::PanePainter(QPainter &painter, PaneLayout &layout, const PaneText &text, const QPalette &palette)
    : m_painter(painter), m_layout(layout), m_text(text), m_palette(palette)
{
}

void PanePainter::setSelection(qsizetype start, qsizetype end)
{
    m_selectionStart = start;
    m_selectionEnd = end;
}

void PanePainter::setPreedit(qsizetype position, const QString &preedit)
{
    m_preeditAt = preedit.isEmpty() ? -1 : position;
    m_preedit = preedit;
}

void PanePainter::drawRow(PaneLayout::Place place, int y, qreal left)
{
    if (const ShapedLine *shaped = m_layout.shapedLine(place.line)) {
        drawShapedRow(*shaped, place, y, left);
        return;
    }
    const qsizetype start = m_layout.rowStart(place);
    const qsizetype end = m_layout.rowEnd(place);
    const int lineHeight = m_layout.lineHeight();
    const bool preeditHere = m_preeditAt >= start && m_preeditAt <= end && m_layout.placeOf(m_preeditAt) == place;
    qreal x = left;
    QString run;
    qreal runX = x;
    bool runSelected = false;
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        m_painter.setPen(m_palette.color(runSelected ? QPalette::HighlightedText : QPalette::Text));
        m_painter.drawText(QPointF(runX, y + m_layout.ascent()), run);
        run.clear();
    };
    const auto drawPreedit = [&] {
        flush();
        drawPreeditAt(x, y);
        x += QFontMetricsF(m_painter.font()).horizontalAdvance(m_preedit);
        runX = x;
    };
    // Blanks hanging past the edge may make a row of megabytes: what lies past it is not drawn.
    const qreal right = m_painter.device()->width();
    for (qsizetype position = start, length = 1; position < end && x <= right; position += length) {
        if (preeditHere && position == m_preeditAt)
            drawPreedit();
        const char32_t character = m_text.codePointAt(position, &length);
        const qreal w = m_layout.advanceAt(character, x - left);
        const bool selected = position >= m_selectionStart && position < m_selectionEnd;
        // A tab and an empty cell show no glyph: the run goes on after them.
        const bool drawn = character != '\t' && !isInvisible(character);
        if (selected != runSelected || !drawn) {
            flush();
            runSelected = selected;
            runX = x;
        }
        if (selected)
            m_painter.fillRect(QRectF(x, y, w, lineHeight), m_palette.color(QPalette::Highlight));
        if (m_marks) {
            const PaneMarks::Mark mark = m_marks->markAt(place.line, position);
            if (mark != PaneMarks::Mark::None)
                drawMark(mark, QRectF(x, y, w, lineHeight),
                         m_palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
        }
        if (drawn) {
            const char32_t shown = shownAs(character);
            run += QString::fromUcs4(&shown, 1);
        } else {
            runX = x + w;
        }
        x += w;
    }
    if (preeditHere && m_preeditAt == end)
        drawPreedit();
    const bool lineEnds = end == m_text.lineEnd(place.line);
    const bool breakShownSelected = lineEnds && breakSelected(end);
    // A selected line break shows as a little room after the line.
    if (breakShownSelected)
        m_painter.fillRect(QRectF(x, y, m_layout.advance(' '), lineHeight), m_palette.color(QPalette::Highlight));
    flush();
}

bool PanePainter::breakSelected(qsizetype lineEnd) const
{
    return lineEnd < m_text.size() && lineEnd >= m_selectionStart && lineEnd < m_selectionEnd;
}

void PanePainter::drawPreeditAt(qreal x, int y)
{
    QFont underlined = m_painter.font();
    underlined.setUnderline(true);
    m_painter.save();
    m_painter.setFont(underlined);
    m_painter.setPen(m_palette.color(QPalette::Text));
    m_painter.drawText(QPointF(x, y + m_layout.ascent()), m_preedit);
    m_painter.restore();
}

void PanePainter::drawShapedRow(const ShapedLine &shaped, PaneLayout::Place place, int y, qreal left)
{
    const qsizetype lineStart = m_text.lineStart(place.line);
    const qsizetype lineEnd = m_text.lineEnd(place.line);
    const qsizetype start = m_layout.rowStart(place);
    const qsizetype end = m_layout.rowEnd(place);
    const int lineHeight = m_layout.lineHeight();
    const QRectF row(0, y, m_painter.device()->width(), lineHeight);

    // While an input method composes text in this row, the row is drawn with it.
    const bool composingHere = m_preeditAt >= start && m_preeditAt <= end && m_layout.placeOf(m_preeditAt) == place;
    const std::unique_ptr<QTextLayout> composing =
        composingHere ? shaped.rowComposing(place.row, m_preeditAt - lineStart, m_preedit) : nullptr;
    const QTextLayout &drawn = composing ? *composing : shaped.layout();
    const QTextLine line = drawn.lineAt(composing ? 0 : int(place.row));
    const int rowUnit = shaped.layout().lineAt(int(place.row)).textStart();
    const int preeditUnit = composing ? shaped.unitOf(m_preeditAt - lineStart) : -1;
    // A position's unit in the layout drawn; one at the composing place is after the composed
    // text when something starts there, before it when something ends there.
    const auto unitOf = [&](qsizetype position, bool startsThere) {
        const int unit = shaped.unitOf(position - lineStart);
        if (!composing)
            return unit;
        const bool after = startsThere ? unit >= preeditUnit : unit > preeditUnit;
        return unit - rowUnit + (after ? int(m_preedit.size()) : 0);
    };

    const bool lineEnds = end == lineEnd;
    const bool breakShownSelected = lineEnds && breakSelected(lineEnd);
    QList<QTextLayout::FormatRange> selections;
    const qsizetype from = std::max(m_selectionStart, start);
    const qsizetype to = std::min(m_selectionEnd, end);
    if (from < to || breakShownSelected) {
        // A selected line break is one more unit past the text, which the layout shows as Qt's
        // text boxes do: a little room at the row's right end.
        QTextLayout::FormatRange selected;
        selected.start = unitOf(from, true);
        selected.length = unitOf(to, false) - selected.start + (breakShownSelected ? 1 : 0);
        selected.format.setBackground(m_palette.brush(QPalette::Highlight));
        selected.format.setForeground(m_palette.brush(QPalette::HighlightedText));
        selections << selected;
    }
    // The baseline where the pane's other rows have theirs; nothing drawn past the row, which is
    // repainted alone.
    const QPointF origin(left, y + m_layout.ascent() - line.y() - line.ascent());
    m_painter.save();
    m_painter.setClipRect(row, Qt::IntersectClip);
    m_painter.setPen(m_palette.color(QPalette::Text));
    drawn.draw(&m_painter, origin, selections, row);

    // The marks and the room of a selected break stand where their characters show.
    const auto cellOf = [&](qsizetype from, qsizetype to) {
        const qreal a = line.cursorToX(unitOf(from, true));
        const qreal b = line.cursorToX(unitOf(to, false));
        return QRectF(left + std::min(a, b), y, std::abs(b - a), lineHeight);
    };
    if (m_marks) {
        for (qsizetype position = start; position < end; position = m_text.nextCharacter(position)) {
            const PaneMarks::Mark mark = m_marks->markAt(place.line, position);
            const bool selected = position >= m_selectionStart && position < m_selectionEnd;
            if (mark != PaneMarks::Mark::None)
                drawMark(mark, cellOf(position, m_text.nextCharacter(position)),
                         m_palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
        }
    }
    m_painter.restore();
}

// Marks drawn as shapes in the character's own advance, so that nothing moves and no font is
// asked for a glyph it may lack.
void PanePainter::drawMark(PaneMarks::Mark mark, const QRectF &cell, const QColor &color)
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    const qreal middle = cell.top() + m_layout.ascent() * 0.62;
    const qreal size = std::max<qreal>(1.5, m_layout.lineHeight() / 8.0);
    switch (mark) {
    case PaneMarks::Mark::Dot:
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(color);
        m_painter.drawEllipse(QPointF(cell.center().x(), middle), size / 2, size / 2);
        break;
    case PaneMarks::Mark::Arrow: {
        m_painter.setPen(QPen(color, 1));
        const qreal left = cell.left() + 2;
        const qreal right = std::max(cell.right() - 2, left + 2 * size);
        m_painter.drawLine(QPointF(left, middle), QPointF(right, middle));
        m_painter.drawLine(QPointF(right, middle), QPointF(right - 1.5 * size, middle - 1.5 * size));
        m_painter.drawLine(QPointF(right, middle), QPointF(right - 1.5 * size, middle + 1.5 * size));
        break;
    }
    case PaneMarks::Mark::Ring:
        // Raised like a degree sign.
        m_painter.setPen(QPen(color, 1));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawEllipse(QPointF(cell.center().x(), cell.top() + m_layout.ascent() * 0.4), size, size);
        break;
    case PaneMarks::Mark::Box: {
        // Half as tall as a capital, standing on the baseline in the middle of the cell, its
        // lines on whole pixels to stay sharp. Where Qt's layout gives the character no width,
        // the box stands over the place between its neighbours.
        const qreal width = std::max<qreal>(2, std::round(std::min<qreal>(cell.width() - 3, 2 * size)));
        const qreal height = std::round(m_layout.ascent() * 0.45);
        const qreal left = std::round(cell.center().x() - width / 2) + 0.5;
        const qreal bottom = cell.top() + m_layout.ascent() - 0.5;
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setPen(QPen(color, 0));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(QRectF(left, bottom - height, width, height));
        break;
    }
    case PaneMarks::Mark::None:
        break;
    }
    m_painter.restore();
}
