#pragma once

#include "rowstarts.h"

#include <QFont>
#include <QHash>
#include <QList>

#include <memory>
#include <vector>

class PaneText;
class RowBreaks;
class ShapedLine;

// Where a pane's text stands on screen: lines wrapped into rows where Qt's text layout wraps them
// (where Unicode line breaking allows, blanks hanging at a row's end; a word longer than the row
// breaks anywhere), from each character's advance in the pane's font, measured once.
// A line that holds right-to-left text or a script that joins its letters is laid out by Qt's text
// layout instead (see ShapedLine), unless it is too long to lay out again at every keystroke.
// Only lines that are asked for are laid out, a plain line only as far as asked, and they are kept
// until their text or the width changes, so a big text costs no more than what is on screen. A
// word wider than the row is measured only as far as the row, so a line with no place to break
// costs no more than one with words.
class PaneLayout
{
public:
    // A place on screen: a line and a row of its wrapped text.
    struct Place
    {
        qsizetype line = 0;
        qsizetype row = 0;
        friend bool operator==(const Place &, const Place &) = default;
        friend auto operator<=>(const Place &, const Place &) = default;
    };

    explicit PaneLayout(const PaneText &text);

    // The font as the layout measures it: kerning and shaping off.
    const QFont &font() const { return m_font; }
    // The font a shaped line is laid out in: the font as given, kerned and shaped, as Qt's text
    // boxes draw it.
    const QFont &shapedFont() const { return m_shapedFont; }
    void setFont(const QFont &font);
    void setWidth(qreal width);
    int lineHeight() const { return m_lineHeight; }
    int ascent() const { return m_ascent; }
    qreal advance(char32_t character);
    // How far a character standing x from its row's start reaches: a tab to the next tab stop,
    // every eight blanks' width, as in Qt's text boxes; any other character its advance.
    qreal advanceAt(char32_t character, qreal x);

    // The whole text was replaced.
    void textReplaced();
    // The inserted bytes at from replaced what was there, and the text has lineDelta more lines.
    void textChanged(qsizetype from, qsizetype inserted, qsizetype lineDelta);
    // The lines that textChanged laid out again, in the new text.
    std::pair<qsizetype, qsizetype> changedLines(qsizetype from, qsizetype inserted) const;

    // The starts of a line's rows, from the line's start.
    QList<qsizetype> rowsOf(qsizetype line);
    // How many rows the line has, up to most; most + 1 where it has more, so that a long line
    // need not be laid out to its end.
    qsizetype rowCountUpTo(qsizetype line, qsizetype most);
    // The rows a scroll bar counts, as Qt's plain text box counts them: each row of a line laid
    // out, one for a line not laid out yet, and for a line laid out part way as many as its rows so
    // far let guess; so that counting lays out nothing. How many come before the line, and the
    // place at such a count from the text's start (its row may lie past a guessed line's end).
    qsizetype countedRowsBefore(qsizetype line) const;
    Place placeAtCountedRow(qsizetype row) const;
    // The line's shaped layout, or null where the line is laid out character by character.
    const ShapedLine *shapedLine(qsizetype line);
    Place placeOf(qsizetype position);
    // The place rows on from place (back, when rows is negative), held inside the text.
    Place step(Place place, qsizetype rows);
    // The place itself if it still exists, or the nearest one that does.
    Place existing(Place place);
    qsizetype rowStart(Place place);
    // Where the row's text ends: the next row's start, or the line's end.
    qsizetype rowEnd(Place place);
    // The last place the caret can take in the row, where End takes it.
    qsizetype lastCaretPosition(Place place);
    // Where an input method's cursor stands in text it composes at a position: after the
    // composed text's first characters, placed as Qt's layout places them in a shaped row.
    qreal composingX(Place place, qsizetype position, const QString &preedit, qsizetype cursor);
    // How far from the row's start a position lies, at most the width, and the position nearest
    // to such a distance.
    qreal xOf(Place place, qsizetype position);
    qsizetype positionAtX(Place place, qreal x);

private:
    // What a line's layout is: not yet known, character by character because the line is too
    // long to shape or needs no shaping, or Qt's.
    enum class Shape { Unknown, TooLong, Plain, Shaped };
    struct LineRows
    {
        RowStarts starts;
        bool complete = false;
        Shape shape = Shape::Unknown;
        std::shared_ptr<const ShapedLine> shaped;
    };
    bool isKnownPlain(qsizetype line) const;
    qsizetype countedRows(qsizetype line, const LineRows &rows) const;
    // The lines kept that count more than one row, in order, with their counts: found again only
    // after rows of such a line were laid out or dropped, so that a drag over short lines finds
    // them once.
    const std::vector<std::pair<qsizetype, qsizetype>> &linesOfManyRows() const;
    void clearRows();
    LineRows &noteLaidOut(LineRows &rows);
    // The line's rows, laid out at least as far as the row numbered row and the row holding the
    // offset from the line's start.
    LineRows &laidOut(qsizetype line, qsizetype row, qsizetype offset);
    // Room in starts for the rows laidOut is asked for, in a line of length bytes.
    // The line's rows, laid out to its end.
    LineRows &wholeLine(qsizetype line);
    static void reserveRows(RowStarts &starts, qsizetype row, qsizetype offset, qsizetype length);
    qreal measure(char32_t character) const;
    // Where the row after the one starting at rowStart starts, or end if the row ends the line.
    qsizetype nextRowStart(qsizetype rowStart, qsizetype end, RowBreaks &breaks, bool anywhere);
    // The same for a row that one word wider than the row fills, all of single bytes (a line of
    // one letter, of hex digits, of NULs), walked over the bytes themselves; -1 for any other row.
    qsizetype unbrokenRowEnd(qsizetype rowStart, qsizetype end, RowBreaks &breaks);
    // Whether the row at rowStart is one more row of the last run of one byte measured: as many
    // bytes as that row held, then one more, all the same, with no place to break between them.
    bool repeatsRunRow(const char *bytes, const std::uint8_t *allowed, qsizetype available) const;
    // Shapes the line if it needs it.
    void shapeIfNeeded(LineRows &rows, qsizetype start, qsizetype end);

    const PaneText &m_text;
    QFont m_font;
    QFont m_shapedFont;
    qreal m_width = 1;
    int m_lineHeight = 1;
    int m_ascent = 0;
    QHash<qsizetype, LineRows> m_rows;
    mutable std::vector<std::pair<qsizetype, qsizetype>> m_manyRows;
    mutable bool m_manyRowsKnown = false;
    qreal m_advances[256] = {}; // below zero until measured
    // The last row measured that a run of one byte filled, and how many of it the row holds, so
    // that the rows after it in the run are counted without measuring.
    struct RunRow
    {
        int byte = -1;
        qsizetype count = 0;
    } m_runRow;
    QHash<char32_t, qreal> m_otherAdvances;
};
