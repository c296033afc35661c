#pragma once

#include "document/panetext.h"
#include "layout/panelayout.h"

#include <QList>

// The rows of every line of a pane's text, laying out those not laid out yet.
inline QList<QList<qsizetype>> rowsOfEveryLine(PaneLayout &layout, const PaneText &text)
{
    QList<QList<qsizetype>> rows;
    for (qsizetype line = 0; line < text.lineCount(); ++line)
        rows << layout.rowsOf(line);
    return rows;
}

// The rows a layout made afresh gives the same text at the same width, in the default font: what
// a layout kept through edits must equal.
inline QList<QList<qsizetype>> freshRows(const PaneText &text, qreal width)
{
    PaneLayout fresh(text);
    fresh.setWidth(width);
    return rowsOfEveryLine(fresh, text);
}
