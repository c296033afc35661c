#include "panetext.h"

#include "text/linebreaks.h"
#include "text/utf8.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies length bytes from offset on in a part, where there are any: an empty range may lie
// past the part's end, or come with no part at all, where no pointer may be formed.
void copyBytes(char *to, const char *part, qsizetype offset, qsizetype length)
{
    if (length > 0)
        std::memcpy(to, part + offset, size_t(length));
}

} // namespace

QByteArray PaneText::mid(qsizetype from, qsizetype length) const
{
    countRead(length);
    QByteArray bytes(length, Qt::Uninitialized);
    // The base's part, then the own part before its gap, then the one after it.
    const qsizetype fromBase = std::clamp<qsizetype>(m_baseLength - from, 0, length);
    copyBytes(bytes.data(), m_base.constData(), from, fromBase);
    const qsizetype own = from + fromBase - m_baseLength;
    const qsizetype ownLength = length - fromBase;
    const qsizetype beforeGap = std::clamp<qsizetype>(m_gapStart - own, 0, ownLength);
    copyBytes(bytes.data() + fromBase, m_data.constData(), own, beforeGap);
    copyBytes(bytes.data() + fromBase + beforeGap, m_data.constData(), own + beforeGap + gapLength(),
              ownLength - beforeGap);
    return bytes;
}

QByteArrayView PaneText::whole()
{
    countRead(size());
    if (ownSize() == 0)
        return QByteArrayView(m_base.constData(), m_baseLength);
    if (m_baseLength > 0)
        takeBaseFrom(0);
    moveGap(ownSize(), 0);
    return QByteArrayView(m_data.constData(), size());
}

QByteArray PaneText::shared()
{
    if (ownSize() > 0 || m_base.size() != m_baseLength) {
        // One piece of exactly the text becomes the base that both sides read.
        m_base = mid(0, size());
        m_baseLength = m_base.size();
        m_data.clear();
        m_gapStart = m_gapEnd = 0;
    }
    return m_base;
}

void PaneText::assign(QByteArray utf8)
{
    m_base = std::move(utf8);
    m_baseLength = m_base.size();
    m_data.clear();
    m_gapStart = m_gapEnd = 0;
    m_lineStarts.index(QByteArrayView(m_base.constData(), m_baseLength));
}

void PaneText::share(PaneText &source)
{
    m_base = source.shared();
    m_baseLength = m_base.size();
    m_data.clear();
    m_gapStart = m_gapEnd = 0;
    m_lineStarts = source.m_lineStarts.shared();
}

void PaneText::moveGap(qsizetype position, qsizetype room)
{
    if (position == m_gapStart && gapLength() >= room)
        return;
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
    // Grow by half the own text at least, so that typing does not move the text each time.
    const qsizetype grow = std::max(room - gapLength(), std::max<qsizetype>(ownSize() / 2, 4096));
    const qsizetype tail = m_data.size() - m_gapEnd;
    m_data.resize(m_data.size() + grow);
    data = m_data.data();
    std::memmove(data + m_gapEnd + grow, data + m_gapEnd, size_t(tail));
    m_gapEnd += grow;
}

// The taken bytes go just after the gap, which stays where the edit that asked for them is.
void PaneText::takeBaseFrom(qsizetype position)
{
    const qsizetype taken = m_baseLength - position;
    // Where the gap must grow, room for half the text taken in besides, so that the edit's next
    // keys do not move the own text again.
    moveGap(0, gapLength() >= taken ? taken : taken + std::max<qsizetype>((ownSize() + taken) / 2, 4096));
    copyBytes(m_data.data() + m_gapEnd - taken, m_base.constData(), position, taken);
    m_gapEnd -= taken;
    m_baseLength = position;
    if (m_baseLength == 0)
        m_base = QByteArray();
}

void PaneText::replace(qsizetype from, qsizetype length, QByteArrayView utf8)
{
    if (from < m_baseLength)
        takeBaseFrom(from);
    moveGap(from - m_baseLength, utf8.size() - length);
    m_gapEnd += length;
    copyBytes(m_data.data() + m_gapStart, utf8.data(), 0, utf8.size());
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

QString PaneText::stretch(qsizetype from, qsizetype to, qsizetype *start) const
{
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
