/*
 * Holds a pane's UTF-8 bytes in a SplitVector and keeps the line-start index in step with them.
 * assign and share set the whole text and index together. replace edits the bytes, then reindex
 * re-checks only the line starts near the change. Character stepping treats CR LF as one character
 * and falls back a single byte where the bytes do not decode back to the position. Reads are
 * tallied through countRead.
 */
#include "panetext.h"

#include "text/linebreaks.h"
#include "text/utf8.h"

#include <algorithm>

QByteArray PaneText::mid(qsizetype from, qsizetype length) const
{
    QByteArray bytes(length, Qt::Uninitialized);
    copyTo(bytes.data(), from, length);
    return bytes;
}

QByteArrayView PaneText::whole()
{
    countRead(size());
    // When the base holds the whole text it is returned in place; otherwise the base's bytes are
    // moved into the own part and the gap is pushed to its end.
    if (m_bytes.baseLength() == size())
        return QByteArrayView(m_bytes.base().constData(), size());
    const std::span<const char> bytes = m_bytes.ownInOnePiece();
    return QByteArrayView(bytes.data(), qsizetype(bytes.size()));
}

QByteArray PaneText::sharedBytes()
{
    // One piece of exactly the text becomes the base that both sides read.
    if (m_bytes.baseLength() != size() || m_bytes.base().size() != size())
        m_bytes.assign(mid(0, size()));
    return m_bytes.base();
}

void PaneText::assign(QByteArray utf8)
{
    m_bytes.assign(std::move(utf8));
    // Indexing the base alone suffices because assign leaves no own part.
    m_lineStarts.index(QByteArrayView(m_bytes.base().constData(), size()));
}

void PaneText::share(PaneText &source)
{
    m_bytes.assign(source.sharedBytes());
    m_lineStarts = source.m_lineStarts.sharedCopy();
}

void PaneText::replace(qsizetype from, qsizetype length, QByteArrayView utf8)
{
    m_bytes.replace(from, length, utf8.data(), utf8.size());
    // reindex runs after the byte change because startsLine reads the new bytes.
    reindex(from, length, utf8.size());
}

bool PaneText::startsLine(qsizetype position) const
{
    // Position 0 always starts a line. At the text's end, '\0' stands in for the byte after.
    if (position <= 0 || position > size())
        return position == 0;
    return lineEndsAfter(at(position - 1), position < size() ? at(position) : '\0');
}

// Mends the line index after removed bytes at from were replaced by inserted ones. A line start
// depends only on the byte before it and the byte at it, so only starts from the change to one
// byte past it can differ; the rest move by the change in length.
void PaneText::reindex(qsizetype from, qsizetype removed, qsizetype inserted)
{
    // Example: replacing "\n" at 1 in "a\nb" with nothing gives begin 1 and end 2, so the old
    // start at 2 is dropped. Positions 1 and 2 of "ab" start nothing, which leaves only start 0.
    const qsizetype first = std::max<qsizetype>(from, 1);
    const qsizetype begin = m_lineStarts.countBefore(first);
    const qsizetype end = m_lineStarts.countUpTo(from + removed + 1);
    std::vector<qsizetype> found;
    const qsizetype last = std::min(from + inserted + 1, size());
    for (qsizetype position = first; position <= last; ++position) {
        if (startsLine(position))
            found.push_back(position);
    }
    m_lineStarts.replace(begin, end, found, inserted - removed);
}

qsizetype PaneText::lineEnd(qsizetype line) const
{
    if (line + 1 >= lineCount())
        return size();
    qsizetype end = lineStart(line + 1) - 1;
    // This backs over the CR of a CR LF. The guard keeps end from reading before the line's start.
    if (at(end) == '\n' && end > lineStart(line) && at(end - 1) == '\r')
        --end;
    return end;
}

qsizetype PaneText::lineOf(qsizetype position) const
{
    // countUpTo counts starts at or before position. With starts 0 and 4, position 4 gives 2 - 1 =
    // 1.
    return m_lineStarts.countUpTo(position) - 1;
}

qsizetype PaneText::nextCharacter(qsizetype position) const
{
    if (position >= size())
        return size();
    if (at(position) == '\r' && position + 1 < size() && at(position + 1) == '\n')
        return position + 2;
    qsizetype length = 1;
    codePointAt(position, &length);
    return position + length;
}

qsizetype PaneText::previousCharacter(qsizetype position) const
{
    if (position <= 0)
        return 0;
    if (at(position - 1) == '\n' && position >= 2 && at(position - 2) == '\r')
        return position - 2;
    qsizetype start = position - 1;
    // Step back over continuation bytes, at most three of them.
    while (start > 0 && position - start < 4 && Utf8::isContinuation(at(start)))
        --start;
    qsizetype length = 1;
    codePointAt(start, &length);
    // When the sequence found does not end exactly at position, as with stray continuation bytes,
    // only one byte is stepped back.
    return start + length == position ? start : position - 1;
}

QString PaneText::stretch(qsizetype from, qsizetype to, qsizetype *start) const
{
    // Moving outwards hands Utf8::toQString whole sequences only.
    while (from > 0 && Utf8::isContinuation(at(from)))
        --from;
    while (to < size() && Utf8::isContinuation(at(to)))
        ++to;
    *start = from;
    return Utf8::toQString(mid(from, to - from));
}

qsizetype PaneText::utf16Length(qsizetype from, qsizetype to) const
{
    qsizetype units = 0;
    for (qsizetype i = from; i < to; ++i) {
        // Only lead bytes are counted, each for the units its whole sequence takes.
        if (!Utf8::isContinuation(at(i)))
            units += Utf8::utf16Units(at(i));
    }
    return units;
}

qsizetype PaneText::positionAfterUtf16(qsizetype from, qsizetype units) const
{
    qsizetype position = from;
    for (qsizetype counted = 0; position < size() && counted < units;) {
        qsizetype length = 1;
        codePointAt(position, &length);
        // Only a four-byte sequence lies outside the BMP and takes a surrogate pair.
        counted += length == 4 ? 2 : 1;
        position += length;
    }
    return position;
}
