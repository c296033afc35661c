#include "rowbreaks.h"

#include "document/panetext.h"
#include "text/utf8.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// The rules decide a break from a few characters on either side of it, so the finder is given
// this many bytes more on each side than the piece whose breaks are kept.
constexpr qsizetype Context = 64;
// The bytes whose breaks are found in one go: a few rows' worth, so that laying out a row or two
// of a long line, or an edit in it, looks at little more than those rows. The pieces are fixed
// by the line alone, whatever the order of the questions, so that a line laid out in pieces breaks
// where it breaks when laid out whole: a run of combining characters longer than the context
// takes its class from what the finder sees of it.
constexpr qsizetype Piece = 2048;

} // namespace

RowBreaks::RowBreaks(const PaneText &text, qsizetype lineStart, qsizetype lineEnd)
    : m_text(text)
    , m_lineStart(lineStart)
    , m_lineEnd(lineEnd)
{
}

void RowBreaks::findFrom(qsizetype position)
{
    m_from = position - (position - m_lineStart) % Piece;
    m_to = std::min(m_from + Piece, m_lineEnd);
    qsizetype start = std::max(m_lineStart, m_from - Context);
    while (start > m_lineStart && Utf8::isContinuation(m_text.at(start)))
        --start;
    qsizetype end = std::min(m_lineEnd, m_to + Context);
    while (end < m_lineEnd && Utf8::isContinuation(m_text.at(end)))
        ++end;

    m_stretch.resize(end - start); // UTF-16 takes no more units than UTF-8 bytes
    m_positions.clear();
    char16_t *units = reinterpret_cast<char16_t *>(m_stretch.data());
    for (qsizetype p = start, length = 1; p < end; p += length) {
        const char32_t character = m_text.codePointAt(p, &length);
        if (QChar::requiresSurrogates(character)) {
            *units++ = QChar::highSurrogate(character);
            *units++ = QChar::lowSurrogate(character);
            m_positions.push_back(p);
        } else {
            *units++ = char16_t(character);
        }
        m_positions.push_back(p);
    }
    m_stretch.truncate(qsizetype(m_positions.size()));

    m_allowed.assign(m_to - m_from, false);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, m_stretch);
    for (qsizetype unit = finder.toNextBoundary(); unit >= 0 && unit < qsizetype(m_positions.size());
         unit = finder.toNextBoundary()) {
        const qsizetype at = m_positions[unit];
        if (at >= m_from && at < m_to)
            m_allowed[at - m_from] = true;
    }
}
