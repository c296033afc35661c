#pragma once

#include "document/panemarks.h"
#include "layout/panelayout.h"

#include <QPalette>
#include <QString>

class PaneText;
class QPainter;
class ShapedLine;

// Draws a pane's rows: the characters (control characters as their pictures), the selection,
// the input method's text being composed, and the faint marks put on its characters from
// outside, in the palette's colours.
class PanePainter
{
public:
    PanePainter(QPainter &painter, PaneLayout &layout, const PaneText &text, const QPalette &palette);

    void setSelection(qsizetype start, qsizetype end);
    // The text an input method is composing, shown at position, underlined.
    void setPreedit(qsizetype position, const QString &preedit);
    // Draws the marks that marks puts on the characters.
    void setMarks(PaneMarks &marks) { m_marks = &marks; }

    // Draws the row with its top at y, its text from left on.
    void drawRow(PaneLayout::Place place, int y, qreal left);

private:
    // A row of a line that Qt's text layout laid out: drawn by it, the selection as Qt's text
    // boxes draw it, in the order the characters show in.
    void drawShapedRow(const ShapedLine &shaped, PaneLayout::Place place, int y, qreal left);
    void drawPreeditAt(qreal x, int y);
    // Whether the line break at the end of the line is selected.
    bool breakSelected(qsizetype lineEnd) const;
    void drawMark(PaneMarks::Mark mark, const QRectF &cell, const QColor &color);

    QPainter &m_painter;
    PaneLayout &m_layout;
    const PaneText &m_text;
    QPalette m_palette;
    qsizetype m_selectionStart = 0;
    qsizetype m_selectionEnd = 0;
    qsizetype m_preeditAt = -1;
    QString m_preedit;
    PaneMarks *m_marks = nullptr;
};
