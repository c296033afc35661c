#include "panelayout.h"

#include "document/panetext.h"
#include "rowbreaks.h"
#include "shapedline.h"
#include "shownas.h"
#include "text/invisibles.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Lines scrolled past are laid out again if they come back, so memory stays bounded.
constexpr qsizetype KeptLines = 4096;
// A line longer than this is laid out character by character whatever it holds: laying out a
// shaped line again at every keystroke grows with its length.
constexpr qsizetype LongestShapedLine = 64 * 1024;
// The rows laid out ahead of those asked for in a long line: a screenful or two.
constexpr qsizetype RowsAhead = 16;

// Whether a row broken anywhere may break between two characters: not before a combining mark
// nor around a joiner, which hold characters together into one.
bool startsCharacter(char32_t previous, char32_t character)
{
    // No mark comes before the combining accents: most characters need no look in Qt's tables.
    constexpr char32_t FirstMark = 0x0300, Joiner = 0x200D;
    return (character < FirstMark || !QChar::isMark(character)) && character != Joiner && previous != Joiner;
}

// A blank that may hang at a row's end: a no-break space is part of the word around it.
bool isBlank(char32_t character)
{
    constexpr char32_t NoBreakSpace = 0xA0, FigureSpace = 0x2007, NarrowNoBreakSpace = 0x202F;
    return QChar::isSpace(character) && character != NoBreakSpace && character != FigureSpace
           && character != NarrowNoBreakSpace;
}

} // namespace

PaneLayout::PaneLayout(const PaneText &text)
    : m_text(text)
{
    setFont(QFont());
}

// Takes the font's line height; characters are measured when first laid out, each once. A
// line's width is the sum of its characters' advances, so kerning and shaping are off.
void PaneLayout::setFont(const QFont &font)
{
    m_shapedFont = font;
    m_font = font;
    m_font.setKerning(false);
    m_font.setStyleStrategy(QFont::StyleStrategy(m_font.styleStrategy() | QFont::PreferNoShaping));
    const QFontMetricsF metrics(m_font);
    // Unmeasured; the control pictures in particular come from fallback fonts, slow to look up
    // and seldom needed.
    std::fill(std::begin(m_advances), std::end(m_advances), -1);
    m_otherAdvances.clear();
    m_runRow = {};
    m_lineHeight = std::max(int(std::ceil(metrics.lineSpacing())), 1);
    // Rows are repainted one by one, so every glyph must stay inside its own: where the ascent,
    // rounded up, would put the descenders into the next row, the baseline goes up to hold them.
    m_ascent = std::min(int(std::ceil(metrics.ascent())), m_lineHeight - int(std::ceil(metrics.descent())));
    clearRows();
}

void PaneLayout::setWidth(qreal width)
{
    if (width == m_width)
        return;
    m_width = std::max<qreal>(width, 1);
    m_runRow = {};
    clearRows();
}

qreal PaneLayout::advance(char32_t character)
{
    if (character < 256 && m_advances[character] >= 0)
        return m_advances[character];
    if (character >= 256) {
        const auto found = m_otherAdvances.constFind(character);
        if (found != m_otherAdvances.constEnd())
            return *found;
    }
    const qreal width = measure(character);
    if (character < 256)
        m_advances[character] = width;
    else
        m_otherAdvances.insert(character, width);
    return width;
}

qreal PaneLayout::advanceAt(char32_t character, qreal x)
{
    if (character != '\t')
        return advance(character);
    const qreal stop = advance('\t');
    // A tab at a stop goes on to the next one; the sum of advances may miss the stop by a hair.
    return (std::floor(x / stop + 1e-9) + 1) * stop - x;
}

qreal PaneLayout::measure(char32_t character) const
{
    const QFontMetricsF metrics(m_font);
    if (character == '\t')
        return metrics.horizontalAdvance(QLatin1Char(' ')) * 8;
    // Room for a mark and a click on either side, narrower than a letter.
    if (isInvisible(character))
        return std::ceil(metrics.horizontalAdvance(QLatin1Char('0')) * 0.75);
    const char32_t shown = shownAs(character);
    return metrics.horizontalAdvance(QString::fromUcs4(&shown, 1));
}

void PaneLayout::textReplaced()
{
    clearRows();
}

std::pair<qsizetype, qsizetype> PaneLayout::changedLines(qsizetype from, qsizetype inserted) const
{
    return {m_text.lineOf(from), m_text.lineOf(from + inserted)};
}

// Every line the change touched is laid out again; lines after it keep their rows under their
// new numbers. In the line where the change begins, the rows before it stay, but for the one
// just before, whose break a changed word can move.
void PaneLayout::textChanged(qsizetype from, qsizetype inserted, qsizetype lineDelta)
{
    m_manyRowsKnown = false;
    const auto [first, last] = changedLines(from, inserted);
    const qsizetype lastBefore = last - lineDelta;
    // Lines known to need no shaping stay so where nothing inserted needs it: a long plain line
    // is not read again at every key to find that out.
    const bool plain = isKnownPlain(first) && isKnownPlain(lastBefore)
                       && !ShapedLine::anyNeeds(m_text, from, from + inserted);
    // A change within one line leaves every other line's rows where they are.
    if (lineDelta != 0 || first != lastBefore) {
        QHash<qsizetype, LineRows> kept;
        kept.reserve(m_rows.size());
        for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
            if (it.key() <= first)
                kept.insert(it.key(), std::move(it.value()));
            else if (it.key() > lastBefore)
                kept.insert(it.key() + lineDelta, std::move(it.value()));
        }
        m_rows = std::move(kept);
        if (plain)
            m_rows[last].shape = Shape::Plain;
    }
    const auto changed = m_rows.find(first);
    if (changed == m_rows.end())
        return;
    RowStarts &starts = changed->starts;
    // A shaped line's rows depend on all of its text.
    if (changed->shaped) {
        *changed = LineRows();
        return;
    }
    // The rows from where a break may have moved go, and the row before them, whose end may move.
    const qsizetype unsure = RowBreaks::firstAnswerChangedAt(from - m_text.lineStart(first));
    starts.truncate(unsure > 0 ? starts.rowHolding(unsure - 1) : 0);
    changed->complete = false;
    changed->shape = plain ? Shape::Plain : Shape::Unknown;
}

bool PaneLayout::isKnownPlain(qsizetype line) const
{
    const auto found = m_rows.constFind(line);
    return found != m_rows.constEnd() && found->shape == Shape::Plain;
}

void PaneLayout::clearRows()
{
    m_rows.clear();
    m_manyRowsKnown = false;
}

// Rows laid out in a line: the lines that count many rows are counted again if this is one.
PaneLayout::LineRows &PaneLayout::noteLaidOut(LineRows &rows)
{
    if (rows.starts.size() > 1)
        m_manyRowsKnown = false;
    return rows;
}

qsizetype PaneLayout::countedRows(qsizetype line, const LineRows &rows) const
{
    const qsizetype known = rows.starts.size();
    const qsizetype laid = rows.starts.last();
    if (rows.complete || laid <= 0)
        return known;
    const qsizetype length = m_text.lineEnd(line) - m_text.lineStart(line);
    return std::max(known + 1, qsizetype(std::ceil(double(known - 1) * double(length) / double(laid))));
}

const std::vector<std::pair<qsizetype, qsizetype>> &PaneLayout::linesOfManyRows() const
{
    if (m_manyRowsKnown)
        return m_manyRows;
    m_manyRows.clear();
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        if (it->starts.size() > 1 || !it->complete) {
            if (const qsizetype rows = countedRows(it.key(), *it); rows > 1)
                m_manyRows.emplace_back(it.key(), rows);
        }
    }
    std::sort(m_manyRows.begin(), m_manyRows.end());
    m_manyRowsKnown = true;
    return m_manyRows;
}

qsizetype PaneLayout::countedRowsBefore(qsizetype line) const
{
    qsizetype rows = line;
    for (const auto &[many, count] : linesOfManyRows()) {
        if (many >= line)
            break;
        rows += count - 1;
    }
    return rows;
}

PaneLayout::Place PaneLayout::placeAtCountedRow(qsizetype row) const
{
    qsizetype line = 0; // the first line not yet counted, with row rows still to go
    for (const auto &[many, count] : linesOfManyRows()) {
        if (row < many - line)
            break;
        row -= many - line;
        if (row < count)
            return {many, row};
        row -= count;
        line = many + 1;
    }
    return {std::min(line + row, m_text.lineCount() - 1), 0};
}

QList<qsizetype> PaneLayout::rowsOf(qsizetype line)
{
    return wholeLine(line).starts.toList();
}

PaneLayout::LineRows &PaneLayout::wholeLine(qsizetype line)
{
    constexpr qsizetype Last = std::numeric_limits<qsizetype>::max();
    return laidOut(line, Last, Last);
}

qsizetype PaneLayout::rowCountUpTo(qsizetype line, qsizetype most)
{
    return std::min(laidOut(line, most, -1).starts.size(), most + 1);
}

// Laid out when first needed: forward from a row start, so a partly kept layout goes on from
// its last row. A plain line is laid out only as far as asked, and a batch of rows beyond, so
// that rows asked for one by one (as painting does) are laid out a batch at a time; a shaped
// line is laid out whole by Qt's layout.
PaneLayout::LineRows &PaneLayout::laidOut(qsizetype line, qsizetype row, qsizetype offset)
{
    if (m_rows.size() >= KeptLines && !m_rows.contains(line))
        clearRows();
    LineRows &rows = m_rows[line];
    const auto enough = [&] {
        return rows.starts.size() > row && rows.starts.last() >= offset;
    };
    if (rows.complete || enough())
        return rows;
    const qsizetype start = m_text.lineStart(line);
    const qsizetype end = m_text.lineEnd(line);
    if (rows.shape == Shape::Unknown) {
        shapeIfNeeded(rows, start, end);
        if (rows.shaped) {
            rows.complete = true;
            return noteLaidOut(rows);
        }
    }
    RowBreaks breaks(m_text, start, end);
    for (qsizetype at = start + rows.starts.last(), next;; at = next) {
        if (enough() && rows.starts.size() - RowsAhead > row)
            return noteLaidOut(rows);
        next = nextRowStart(at, end, breaks, false);
        if (next >= end) {
            rows.complete = true;
            return noteLaidOut(rows);
        }
        if (rows.starts.isFull())
            reserveRows(rows.starts, row, offset, end - start);
        rows.starts.append(next - start);
    }
}

// Room for the rows up to the one asked for, or up to the offset asked for, as many as the rows so
// far let guess: a line of megabytes laid out to its end grows its list once, not a dozen times,
// each copying and touching fresh memory.
void PaneLayout::reserveRows(RowStarts &starts, qsizetype row, qsizetype offset, qsizetype length)
{
    const qsizetype laid = starts.last();
    if (laid <= 0)
        return;
    const auto rowsIn = [&](qsizetype bytes) { return qsizetype(double(bytes) / double(laid) * double(starts.size())); };
    const qsizetype wanted = std::max(rowsIn(std::min(offset, length)), std::min(row, rowsIn(length))) + RowsAhead;
    starts.reserve(wanted + wanted / 16);
}

// The whole line is looked at, not only what follows its kept rows: rows kept from when the line
// was too long to shape were never looked at.
void PaneLayout::shapeIfNeeded(LineRows &rows, qsizetype start, qsizetype end)
{
    if (end - start > LongestShapedLine) {
        rows.shape = Shape::TooLong;
        return;
    }
    if (!ShapedLine::anyNeeds(m_text, start, end)) {
        rows.shape = Shape::Plain;
        return;
    }
    const ShapedLine::Shape shape{m_shapedFont, m_width, advance('\t'), m_lineHeight};
    rows.shape = Shape::Shaped;
    rows.shaped = std::make_shared<const ShapedLine>(m_text, start, end, shape);
    rows.starts = RowStarts(rows.shaped->rowStarts());
}

const ShapedLine *PaneLayout::shapedLine(qsizetype line)
{
    return laidOut(line, 0, 0).shaped.get();
}

// A row filled as Qt's text layout fills one: word by word (a word runs up to a blank or a break
// opportunity) while they fit, the blanks after the last word hanging past the edge, a tab taken
// if it ends inside the row and hanging if not. The row's first word stays even if it does not
// fit; then the row is filled again with a break allowed between any two characters.
qsizetype PaneLayout::nextRowStart(qsizetype rowStart, qsizetype end, RowBreaks &breaks, bool anywhere)
{
    if (!anywhere) {
        if (const qsizetype unbroken = unbrokenRowEnd(rowStart, end, breaks); unbroken >= 0)
            return unbroken;
    }
    qreal filled = 0; // what the row holds for sure
    qreal blanks = 0; // blanks after it, that hang unless more follows on this row
    bool holdsAny = false;
    bool hasBlanks = false;
    const auto take = [&](qreal more, bool something) {
        if (holdsAny && filled + blanks + more > m_width)
            return false;
        filled += blanks + more;
        holdsAny = holdsAny || something || hasBlanks;
        blanks = 0;
        hasBlanks = false;
        return true;
    };
    qsizetype position = rowStart;
    qsizetype length = 1;
    while (position < end) {
        char32_t character = m_text.codePointAt(position, &length);
        if (character == '\t') {
            if (!take(0, false))
                return position;
            blanks = advanceAt(character, filled);
            hasBlanks = true;
            position += length;
            if (!take(0, false))
                return position;
        } else if (isBlank(character)) {
            do {
                blanks += advance(character);
                hasBlanks = true;
                position += length;
                // Past the row's width the run only needs its end found: spaces are passed over
                // byte by byte, unmeasured.
                while (blanks > m_width && position < end && m_text.at(position) == ' ')
                    ++position;
            } while (position < end && (character = m_text.codePointAt(position, &length)) != '\t'
                     && isBlank(character));
            // Blanks wider than the row end it, however many more there are.
            if (blanks > m_width)
                return position;
        } else {
            const qsizetype wordStart = position;
            qreal word = 0;
            // Whether each character of the word so far stands alone, so that the word broken
            // anywhere breaks before any of them.
            bool alone = true;
            for (;;) {
                const qsizetype characterStart = position;
                word += advance(character);
                position += length;
                // A word already too wide for what is left of the row is measured no further:
                // it starts the next row, or, first in its row, is broken anywhere: where it
                // starts the row and its characters stand alone, before the one that does not
                // fit, as the row filled again would break it.
                if (filled + blanks + word > m_width) {
                    if (holdsAny)
                        return wordStart;
                    if (!anywhere && alone && wordStart == rowStart && characterStart > rowStart)
                        return characterStart;
                    if (!anywhere)
                        return nextRowStart(rowStart, end, breaks, true);
                }
                if (position >= end)
                    break;
                const char32_t previous = character;
                character = m_text.codePointAt(position, &length);
                const bool starts = startsCharacter(previous, character);
                alone = alone && starts;
                // Where any character may start a row, the break opportunities matter only
                // where one may not.
                if (isBlank(character) || (anywhere && starts) || breaks.allowedBefore(position))
                    break;
            }
            if (!take(word, true))
                return wordStart;
            if (filled > m_width && !anywhere)
                return nextRowStart(rowStart, end, breaks, true);
        }
    }
    return end;
}

// As nextRowStart fills such a row: character after character, each added to the word's width
// in the same order, until one does not fit; it starts the next row. Any other character, or a
// place to break, leaves the row to nextRowStart, as does the line's end.
qsizetype PaneLayout::unbrokenRowEnd(qsizetype rowStart, qsizetype end, RowBreaks &breaks)
{
    RowBreaks::Span span = breaks.spanFrom(rowStart);
    const int first = static_cast<unsigned char>(span.bytes[0]);
    if (repeatsRunRow(span.bytes, span.allowed, std::min(span.length, end - rowStart)))
        return rowStart + m_runRow.count;
    qreal word = 0;
    bool sameByte = true;
    for (qsizetype position = rowStart; position < end;) {
        span = breaks.spanFrom(position);
        for (qsizetype k = 0; k < span.length; ++k, ++position) {
            const auto byte = static_cast<unsigned char>(span.bytes[k]);
            if (byte >= 0x80 || isBlank(byte) || (position > rowStart && span.allowed[k]))
                return -1;
            word += m_advances[byte] >= 0 ? m_advances[byte] : advance(byte);
            if (word > m_width) {
                if (position == rowStart)
                    return -1;
                if (sameByte && byte == first)
                    m_runRow = {first, position - rowStart};
                return position;
            }
            sameByte = sameByte && byte == first;
        }
    }
    return -1;
}

bool PaneLayout::repeatsRunRow(const char *bytes, const std::uint8_t *allowed, qsizetype available) const
{
    const qsizetype count = m_runRow.count;
    if (m_runRow.byte != static_cast<unsigned char>(bytes[0]) || available <= count)
        return false;
    // Each byte as the one before it, and a 1 nowhere: two passes of the C library's, many bytes
    // at a time.
    return std::memcmp(bytes + 1, bytes, size_t(count)) == 0 && !std::memchr(allowed + 1, 1, size_t(count));
}

PaneLayout::Place PaneLayout::placeOf(qsizetype position)
{
    const qsizetype line = m_text.lineOf(position);
    const qsizetype offset = position - m_text.lineStart(line);
    return {line, laidOut(line, 0, offset).starts.rowHolding(offset)};
}

PaneLayout::Place PaneLayout::step(Place place, qsizetype rows)
{
    while (rows > 0) {
        const qsizetype left = laidOut(place.line, place.row + rows, 0).starts.size() - 1 - place.row;
        if (rows <= left)
            return {place.line, place.row + rows};
        if (place.line + 1 >= m_text.lineCount())
            return {place.line, place.row + left};
        rows -= left + 1;
        place = {place.line + 1, 0};
    }
    while (rows < 0) {
        if (-rows <= place.row)
            return {place.line, place.row + rows};
        if (place.line == 0)
            return {0, 0};
        rows += place.row + 1;
        place = {place.line - 1, wholeLine(place.line - 1).starts.size() - 1};
    }
    return place;
}

PaneLayout::Place PaneLayout::existing(Place place)
{
    const qsizetype line = std::clamp<qsizetype>(place.line, 0, m_text.lineCount() - 1);
    if (line != place.line)
        return {line, wholeLine(line).starts.size() - 1};
    return {line, std::clamp<qsizetype>(place.row, 0, laidOut(line, place.row, 0).starts.size() - 1)};
}

qsizetype PaneLayout::rowStart(Place place)
{
    return m_text.lineStart(place.line) + laidOut(place.line, place.row, 0).starts[place.row];
}

qsizetype PaneLayout::rowEnd(Place place)
{
    const RowStarts &rows = laidOut(place.line, place.row + 1, 0).starts;
    return place.row + 1 < rows.size() ? m_text.lineStart(place.line) + rows[place.row + 1]
                                       : m_text.lineEnd(place.line);
}

qsizetype PaneLayout::lastCaretPosition(Place place)
{
    const qsizetype end = rowEnd(place);
    const bool wrapped = place.row + 1 < laidOut(place.line, place.row + 1, 0).starts.size();
    if (!wrapped || end <= rowStart(place))
        return end;
    // A row that breaks after a blank ends before it, as in Qt's text boxes: the next row's start
    // would otherwise share that place.
    qsizetype length = 1;
    const qsizetype last = m_text.previousCharacter(end);
    return QChar::isSpace(m_text.codePointAt(last, &length)) ? last : end;
}

qreal PaneLayout::xOf(Place place, qsizetype position)
{
    if (const ShapedLine *shaped = shapedLine(place.line))
        return std::clamp(shaped->xOf(place.row, position - m_text.lineStart(place.line)), qreal(0), m_width);
    // Blanks hanging past the edge hold the caret at it, as Qt's text boxes do: past it, however
    // many more there are, the answer is the edge.
    qreal x = 0;
    for (qsizetype p = rowStart(place), length = 1; p < position && x < m_width; p += length)
        x += advanceAt(m_text.codePointAt(p, &length), x);
    return std::min(x, m_width);
}

qreal PaneLayout::composingX(Place place, qsizetype position, const QString &preedit, qsizetype cursor)
{
    if (const ShapedLine *shaped = shapedLine(place.line)) {
        const qreal x = shaped->composingX(place.row, position - m_text.lineStart(place.line), preedit, cursor);
        return std::clamp(x, qreal(0), m_width);
    }
    return xOf(place, position) + QFontMetricsF(m_font).horizontalAdvance(preedit.left(cursor));
}

qsizetype PaneLayout::positionAtX(Place place, qreal x)
{
    // Qt's own answer for a shaped row: where a right-to-left row wraps, its left end is past the
    // blank it ends with, at the next row's start.
    if (const ShapedLine *shaped = shapedLine(place.line))
        return m_text.lineStart(place.line) + shaped->offsetAtX(place.row, x);
    const qsizetype end = lastCaretPosition(place);
    qreal left = 0;
    qsizetype position = rowStart(place);
    for (qsizetype length = 1; position < end; position += length) {
        const qreal w = advanceAt(m_text.codePointAt(position, &length), left);
        if (x < left + w / 2)
            break;
        left += w;
    }
    return position;
}
