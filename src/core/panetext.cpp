#include "panetext.h"

#include "linebreaks.h"
#include "utf8.h"

#include <algorithm>
#include <cstring>

QByteArray PaneText::mid(qsizetype from, qsizetype length) const
{
    QByteArray bytes(length, Qt::Uninitialized);
    // The part before the gap, then the part after it.
    const qsizetype before = std::clamp<qsizetype>(m_gapStart - from, 0, length);
    std::memcpy(bytes.data(), m_data.constData() + from, size_t(before));
    std::memcpy(bytes.data() + before, m_data.constData() + from + before + gapLength(), size_t(length - before));
    return bytes;
}

QByteArrayView PaneText::whole()
{
    moveGap(size(), 0);
    return QByteArrayView(m_data.constData(), size());
}

QByteArray PaneText::shared()
{
    moveGap(size(), 0);
    // Dropping the gap keeps the memory; the next edit here or there makes its own copy.
    if (m_data.size() != size())
        m_data.resize(size());
    m_gapEnd = m_gapStart;
    return m_data;
}

void PaneText::assign(QByteArray utf8)
{
    m_data = std::move(utf8);
    m_gapStart = m_gapEnd = m_data.size();
    std::vector<qsizetype> starts{0};
    for (qsizetype position = 1; position <= m_data.size(); ++position) {
        if (startsLine(position))
            starts.push_back(position);
    }
    m_lineStarts = LineStarts(std::move(starts));
}

// Moves the gap to position and makes it at least room bytes long.
void PaneText::moveGap(qsizetype position, qsizetype room)
{
    if (position == m_gapStart && gapLength() >= room)
        return; // nothing to move: the buffer may stay shared
    char *data = m_data.data();
    if (position < m_gapStart) {
        const qsizetype moved = m_gapStart - position;
        std::memmove(data + m_gapEnd - moved, data + position, size_t(moved));
        m_gapStart -= moved;
        m_gapEnd -= moved;
    } else if (position > m_gapStart) {
        const qsizetype moved = position - m_gapStart;
        std::memmove(data + m_gapStart, data + m_gapEnd, size_t(moved));
        m_gapStart += moved;
        m_gapEnd += moved;
    }
    if (gapLength() >= room)
        return;
    // Grow by half the text at least, so that typing does not move the text each time.
    const qsizetype grow = std::max(room - gapLength(), std::max<qsizetype>(size() / 2, 4096));
    const qsizetype tail = m_data.size() - m_gapEnd;
    m_data.resize(m_data.size() + grow);
    data = m_data.data();
    std::memmove(data + m_gapEnd + grow, data + m_gapEnd, size_t(tail));
    m_gapEnd += grow;
}

void PaneText::replace(qsizetype from, qsizetype length, QByteArrayView utf8)
{
    moveGap(from, utf8.size() - length);
    m_gapEnd += length;
    // A deletion copies nothing: its empty view may hold no pointer at all.
    if (!utf8.isEmpty())
        std::memcpy(m_data.data() + m_gapStart, utf8.data(), size_t(utf8.size()));
    m_gapStart += utf8.size();
    reindex(from, length, utf8.size());
}

bool PaneText::startsLine(qsizetype position) const
{
    if (position <= 0 || position > size())
        return position == 0;
    return lineEndsAfter(at(position - 1), position < size() ? at(position) : '\0');
}

// Mends the line index after removed bytes at from were replaced by inserted ones. A line start
// depends only on the byte before it and the byte at it, so only starts from the change to one
// byte past it can differ; the rest move by the change in length.
void PaneText::reindex(qsizetype from, qsizetype removed, qsizetype inserted)
{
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
    if (at(end) == '\n' && end > lineStart(line) && at(end - 1) == '\r')
        --end;
    return end;
}

qsizetype PaneText::lineOf(qsizetype position) const
{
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
    return start + length == position ? start : position - 1;
}

char32_t PaneText::codePointAt(qsizetype position, qsizetype *length) const
{
    return Utf8::decode([&](qsizetype k) { return at(position + k); }, size() - position, length);
}

QString PaneText::stretch(qsizetype from, qsizetype to, qsizetype *start) const
{
    while (from > 0 && Utf8::isContinuation(at(from)))
        --from;
    while (to < size() && Utf8::isContinuation(at(to)))
        ++to;
    *start = from;
    return QString::fromUtf8(mid(from, to - from));
}

qsizetype PaneText::utf16Length(qsizetype from, qsizetype to) const
{
    qsizetype units = 0;
    for (qsizetype i = from; i < to; ++i) {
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
        counted += length == 4 ? 2 : 1;
        position += length;
    }
    return position;
}
