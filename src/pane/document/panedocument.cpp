/*
 * Implements editing on a PaneText: each replace, undo and redo goes through apply, which swaps
 * bytes, tells the UTF-16 offset cache which bytes and units changed, and reports what was removed
 * and how the line count moved. replace also records the step in the undo history, while replay
 * applies a recorded step forwards or backwards without recording anything. Caret moves work in
 * UTF-8 byte positions. Characters move by grapheme clusters, found by QTextBoundaryFinder over a
 * bounded stretch of the current line, and words move by sorting code points into blanks,
 * punctuation and word characters.
 */
#include "panedocument.h"

#include "text/utf8.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// The punctuation that Qt's text boxes treat as words of their own when moving by words.
bool isWordSeparator(char32_t character)
{
    switch (character) {
    case '.': case ',': case '?': case '!': case '@': case '#': case '$': case ':': case ';':
    case '-': case '<': case '>': case '[': case ']': case '(': case ')': case '{': case '}':
    case '=': case '/': case '+': case '%': case '&': case '^': case '*': case '\'': case '"':
    case '`': case '~': case '|': case '\\':
        return true;
    default:
        return false;
    }
}

bool isBlank(char32_t character)
{
    // Uses Qt's Unicode whitespace test, so tabs and no-break spaces count as blanks along with
    // ordinary spaces.
    return QChar::isSpace(character);
}

// How far each way a grapheme is looked for: far beyond any real cluster.
constexpr qsizetype GraphemeStretch = 256;

} // namespace

void PaneDocument::assign(QByteArray utf8)
{
    m_text.assign(std::move(utf8));
    // Recorded steps hold byte positions into the old text, so a new text drops them.
    forgetHistory();
}

void PaneDocument::share(PaneDocument &source)
{
    m_text.share(source.m_text);
    forgetHistory();
}

void PaneDocument::forgetHistory()
{
    // Cached UTF-16 offsets also describe the old text and are dropped with the history.
    m_offsets.reset();
    m_history.clear();
}

PaneDocument::Change PaneDocument::apply(qsizetype from, qsizetype length, QByteArrayView utf8)
{
    // The removed bytes and the old line count are captured before the edit. lineDelta starts as
    // minus the old count and later gains the new count, so 10 lines becoming 12 gives 2.
    Change change{from, m_text.mid(from, length), utf8.size(), -m_text.lineCount()};
    // The UTF-16 length of the removed bytes must be measured while they still exist; the offset
    // cache needs both the old and the new unit counts.
    const qsizetype removedUnits = m_text.utf16Length(from, from + length);
    m_text.replace(from, length, utf8);
    m_offsets.changed(from, length, removedUnits, utf8.size(), m_text.utf16Length(from, from + utf8.size()));
    change.lineDelta += m_text.lineCount();
    return change;
}

PaneDocument::Change PaneDocument::replace(qsizetype from, qsizetype length, QByteArrayView utf8, Kind kind)
{
    Change change = apply(from, length, utf8);
    change.kind = kind;
    // Only this path records a step; undo and redo call apply directly, so replaying never adds to
    // the history.
    m_history.record(from, change.removed, utf8, kind);
    return change;
}

std::optional<PaneDocument::Change> PaneDocument::undo()
{
    return replay(m_history.undo(), true);
}

std::optional<PaneDocument::Change> PaneDocument::redo()
{
    return replay(m_history.redo(), false);
}

// Takes a step back, or makes it again.
std::optional<PaneDocument::Change> PaneDocument::replay(const UndoHistory::Step *step, bool back)
{
    if (!step)
        return std::nullopt;
    // Undoing removes what the step inserted and restores what it removed; redoing does the
    // reverse. Both act at the step's from.
    Change change = back ? apply(step->from, step->inserted.size(), step->removed)
                         : apply(step->from, step->removed.size(), step->inserted);
    change.kind = step->kind;
    return change;
}

QString PaneDocument::stretchAround(qsizetype position, qsizetype *start) const
{
    const qsizetype line = m_text.lineOf(position);
    // The stretch is clipped to the line and to GraphemeStretch bytes on each side, so even a huge
    // line decodes at most 512 bytes; start receives where the stretch begins.
    return m_text.stretch(std::max(m_text.lineStart(line), position - GraphemeStretch),
                          std::min(m_text.lineEnd(line), position + GraphemeStretch), start);
}

qsizetype PaneDocument::nextCharacter(qsizetype position) const
{
    // At the text's end or a line's end, PaneText steps over the line break itself, since the
    // grapheme rules only ever see one line.
    if (position >= size() || position == m_text.lineEnd(m_text.lineOf(position)))
        return m_text.nextCharacter(position);
    return graphemeBoundary(position, true);
}

qsizetype PaneDocument::previousCharacter(qsizetype position) const
{
    if (position <= 0 || position == m_text.lineStart(m_text.lineOf(position)))
        return m_text.previousCharacter(position);
    return graphemeBoundary(position, false);
}

// The next or previous grapheme boundary inside the position's line.
qsizetype PaneDocument::graphemeBoundary(qsizetype position, bool forward) const
{
    qsizetype start = 0;
    const QString stretch = stretchAround(position, &start);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, stretch);
    // The finder counts UTF-16 units, so the bytes from the stretch's start up to position are
    // decoded to find the matching unit offset.
    graphemes.setPosition(Utf8::toQString(m_text.mid(start, position - start)).size());
    qsizetype boundary = forward ? graphemes.toNextBoundary() : graphemes.toPreviousBoundary();
    // A negative result means no boundary was found in the stretch; PaneText's single step is used
    // instead.
    if (boundary < 0)
        return forward ? m_text.nextCharacter(position) : m_text.previousCharacter(position);
    // Qt's rules for some scripts (Thai, the Indic ones) count UTF-16 units and may put a boundary
    // inside a surrogate pair beside them; a move never cuts a character.
    if (boundary > 0 && boundary < stretch.size() && stretch.at(boundary).isLowSurrogate()
        && stretch.at(boundary - 1).isHighSurrogate())
        boundary += forward ? 1 : -1;
    // The unit offset is turned back into bytes by re-encoding the stretch's prefix: boundary 1
    // after "é" gives start + 2.
    return start + QStringView(stretch).first(boundary).toUtf8().size();
}

qsizetype PaneDocument::nextWord(qsizetype position) const
{
    const qsizetype end = m_text.lineEnd(m_text.lineOf(position));
    // At the line's end the move crosses the line break instead of stopping.
    if (position >= end)
        return m_text.nextCharacter(position);
    // Each codePointAt call sets length to the byte length of the code point it read, so position
    // advances by whole UTF-8 sequences.
    qsizetype length = 1;
    const auto at = [&](qsizetype p) { return m_text.codePointAt(p, &length); };
    // Whichever run the position starts in is skipped, punctuation or word characters, and then
    // any blanks after it.
    if (isWordSeparator(at(position))) {
        while (position < end && isWordSeparator(at(position)))
            position += length;
    } else {
        while (position < end && !isBlank(at(position)) && !isWordSeparator(at(position)))
            position += length;
    }
    while (position < end && isBlank(at(position)))
        position += length;
    return position;
}

qsizetype PaneDocument::previousWord(qsizetype position) const
{
    const qsizetype start = m_text.lineStart(m_text.lineOf(position));
    if (position <= start)
        return m_text.previousCharacter(position);
    qsizetype length = 1;
    // before reads the code point ending at p, by stepping back from p with previousCharacter.
    const auto before = [&](qsizetype p) { return m_text.codePointAt(m_text.previousCharacter(p), &length); };
    // Blanks before the position are passed first, then the run of punctuation or word characters
    // before them, ending at that run's start.
    while (position > start && isBlank(before(position)))
        position = m_text.previousCharacter(position);
    if (position > start && isWordSeparator(before(position))) {
        while (position > start && isWordSeparator(before(position)))
            position = m_text.previousCharacter(position);
    } else {
        while (position > start && !isBlank(before(position)) && !isWordSeparator(before(position)))
            position = m_text.previousCharacter(position);
    }
    return position;
}

// As Qt's text boxes select a word: back to the start of the word the position is in or after,
// then on to its end; at a line's end after a blank or punctuation, nothing.
std::pair<qsizetype, qsizetype> PaneDocument::wordAt(qsizetype position) const
{
    const qsizetype line = m_text.lineOf(position);
    const qsizetype lineStart = m_text.lineStart(line);
    const qsizetype lineEnd = m_text.lineEnd(line);
    qsizetype length = 1;
    const auto at = [&](qsizetype p) { return m_text.codePointAt(p, &length); };
    qsizetype start = position;
    if (position > lineStart) {
        const char32_t before = at(m_text.previousCharacter(position));
        if (position == lineEnd && (isBlank(before) || isWordSeparator(before)))
            return {position, position};
        // previousWord is started one character past position so that it finds the start of the
        // word containing position. In "foo bar" at position 5, previousWord(6) returns 4; at the
        // line's end there is no character to step past.
        start = previousWord(position < lineEnd ? m_text.nextCharacter(position) : position);
    }
    qsizetype end = start;
    // end runs over characters of the same class as the one at start; if start sits on a blank,
    // neither loop moves and the range is empty.
    if (end < lineEnd && isWordSeparator(at(end))) {
        while (end < lineEnd && isWordSeparator(at(end)))
            end += length;
    } else {
        while (end < lineEnd && !isBlank(at(end)) && !isWordSeparator(at(end)))
            end += length;
    }
    return {start, end};
}
