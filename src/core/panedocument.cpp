#include "panedocument.h"

#include "utf8.h"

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
    return QChar::isSpace(character);
}

// How far each way a grapheme is looked for: far beyond any real cluster.
constexpr qsizetype GraphemeStretch = 256;

} // namespace

void PaneDocument::assign(QByteArray utf8)
{
    m_text.assign(std::move(utf8));
    forgetHistory();
}

void PaneDocument::share(PaneDocument &source)
{
    m_text.share(source.m_text);
    forgetHistory();
}

void PaneDocument::forgetHistory()
{
    m_offsets.reset();
    m_undo.clear();
    m_redo.clear();
    m_runOpen = false;
}

PaneDocument::Change PaneDocument::apply(qsizetype from, qsizetype length, QByteArrayView utf8)
{
    Change change{from, m_text.mid(from, length), utf8.size(), -m_text.lineCount()};
    const qsizetype removedUnits = m_text.utf16Length(from, from + length);
    m_text.replace(from, length, utf8);
    m_offsets.changed(from, length, removedUnits, utf8.size(), m_text.utf16Length(from, from + utf8.size()));
    change.lineDelta += m_text.lineCount();
    return change;
}

// A step joins the run before it when it goes on where that one stopped: typing after inserted
// text, Backspace or Delete next to the text the run took away. A line break is a step of its
// own, as in Qt's text boxes. Typing goes on from any insertion that did not end in a line break
// (typing, a typed replacement of a selection whatever it held, a paste), as Qt's text document
// joins an insertion to the one that ended a group; but only from the latest insertion, even when
// an undo took that one back, since Qt joins only text that it stored one piece after the other.
bool PaneDocument::joinsRun(qsizetype from, qsizetype length, QByteArrayView utf8, Kind kind) const
{
    if (!m_runOpen || m_undo.isEmpty() || kind == Kind::Paste || kind == Kind::Other)
        return false;
    const Step &last = m_undo.last();
    const auto breaks = [](QByteArrayView bytes) { return bytes.contains('\r') || bytes.contains('\n'); };
    if (breaks(utf8))
        return false;
    if (kind == Kind::Typing) {
        const bool endsInBreak = last.inserted.endsWith('\r') || last.inserted.endsWith('\n');
        return length == 0 && !last.inserted.isEmpty() && !endsInBreak && last.insertion == m_insertions
               && last.from + last.inserted.size() == from;
    }
    if (breaks(last.inserted) || breaks(last.removed) || breaks(m_text.mid(from, length)))
        return false;
    const bool deleting = last.kind == Kind::Backspace || last.kind == Kind::Delete;
    return deleting && utf8.isEmpty() && (from + length == last.from || from == last.from);
}

PaneDocument::Change PaneDocument::replace(qsizetype from, qsizetype length, QByteArrayView utf8, Kind kind)
{
    const bool joins = joinsRun(from, length, utf8, kind);
    Change change = apply(from, length, utf8);
    change.kind = kind;
    if (!utf8.isEmpty())
        ++m_insertions;
    if (!joins) {
        m_undo.append({from, change.removed, utf8.toByteArray(), kind, m_insertions});
    } else if (kind == Kind::Typing) {
        m_undo.last().inserted.append(utf8);
        m_undo.last().insertion = m_insertions;
    } else if (from == m_undo.last().from) {
        m_undo.last().removed.append(change.removed);
    } else {
        m_undo.last().from = from;
        m_undo.last().removed.prepend(change.removed);
    }
    m_redo.clear();
    m_runOpen = true;
    return change;
}

std::optional<PaneDocument::Change> PaneDocument::undo()
{
    return replay(m_undo, m_redo, true);
}

std::optional<PaneDocument::Change> PaneDocument::redo()
{
    return replay(m_redo, m_undo, false);
}

// Takes the last step of from back, or makes it again, and keeps it on to for the way back.
std::optional<PaneDocument::Change> PaneDocument::replay(QList<Step> &from, QList<Step> &to, bool back)
{
    if (from.isEmpty())
        return std::nullopt;
    Step step = from.takeLast();
    Change change = back ? apply(step.from, step.inserted.size(), step.removed)
                         : apply(step.from, step.removed.size(), step.inserted);
    change.kind = step.kind;
    to.append(std::move(step));
    // As in Qt's text document, typing that goes on from the step now last joins it.
    m_runOpen = true;
    return change;
}

QString PaneDocument::stretchAround(qsizetype position, qsizetype *start) const
{
    const qsizetype line = m_text.lineOf(position);
    return m_text.stretch(std::max(m_text.lineStart(line), position - GraphemeStretch),
                          std::min(m_text.lineEnd(line), position + GraphemeStretch), start);
}

qsizetype PaneDocument::nextCharacter(qsizetype position) const
{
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
    graphemes.setPosition(Utf8::toQString(m_text.mid(start, position - start)).size());
    qsizetype boundary = forward ? graphemes.toNextBoundary() : graphemes.toPreviousBoundary();
    if (boundary < 0)
        return forward ? m_text.nextCharacter(position) : m_text.previousCharacter(position);
    // Qt's rules for some scripts (Thai, the Indic ones) count UTF-16 units and may put a boundary
    // inside a surrogate pair beside them; a move never cuts a character.
    if (boundary > 0 && boundary < stretch.size() && stretch.at(boundary).isLowSurrogate()
        && stretch.at(boundary - 1).isHighSurrogate())
        boundary += forward ? 1 : -1;
    return start + QStringView(stretch).first(boundary).toUtf8().size();
}

qsizetype PaneDocument::nextWord(qsizetype position) const
{
    const qsizetype end = m_text.lineEnd(m_text.lineOf(position));
    if (position >= end)
        return m_text.nextCharacter(position);
    qsizetype length = 1;
    const auto at = [&](qsizetype p) { return m_text.codePointAt(p, &length); };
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
    const auto before = [&](qsizetype p) { return m_text.codePointAt(m_text.previousCharacter(p), &length); };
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
        start = previousWord(position < lineEnd ? m_text.nextCharacter(position) : position);
    }
    qsizetype end = start;
    if (end < lineEnd && isWordSeparator(at(end))) {
        while (end < lineEnd && isWordSeparator(at(end)))
            end += length;
    } else {
        while (end < lineEnd && !isBlank(at(end)) && !isWordSeparator(at(end)))
            end += length;
    }
    return {start, end};
}
