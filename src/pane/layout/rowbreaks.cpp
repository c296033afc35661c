#include "rowbreaks.h"

#include "document/panetext.h"
#include "latin1breaks.h"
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
// A stretch ends on a character's start, up to a character's length past its context.
constexpr qsizetype LongestCharacter = 4;

} // namespace

RowBreaks::RowBreaks(const PaneText &text, qsizetype lineStart, qsizetype lineEnd)
    : m_text(text)
    , m_lineStart(lineStart)
    , m_lineEnd(lineEnd)
{
}

qsizetype RowBreaks::firstAnswerChangedAt(qsizetype offset)
{
    const qsizetype reach = std::max<qsizetype>(0, offset - Context - LongestCharacter);
    return reach - reach % Piece;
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

    m_stretchStart = start;
    m_bytes.resize(end - start);
    m_text.copyTo(m_bytes.data(), start, end - start);
    m_allowed.resize(size_t(m_bytes.size()));
    if (!findLatin1Breaks(m_bytes, m_allowed.data()))
        findWithQt();
}

void RowBreaks::findWithQt()
{
    const QByteArray &stretch = m_bytes;
    m_units.resize(stretch.size()); // UTF-16 takes no more units than UTF-8 bytes
    m_positions.clear();
    char16_t *units = reinterpret_cast<char16_t *>(m_units.data());
    for (qsizetype p = 0, length = 1; p < stretch.size(); p += length) {
        const char32_t character = Utf8::decode([&](qsizetype k) { return stretch[p + k]; }, stretch.size() - p, &length);
        if (QChar::requiresSurrogates(character)) {
            *units++ = QChar::highSurrogate(character);
            *units++ = QChar::lowSurrogate(character);
            m_positions.push_back(p);
        } else {
            *units++ = char16_t(character);
        }
        m_positions.push_back(p);
    }
    m_units.truncate(qsizetype(m_positions.size()));

    std::fill(m_allowed.begin(), m_allowed.end(), 0);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, m_units);
    for (qsizetype unit = finder.toNextBoundary(); unit >= 0 && unit < qsizetype(m_positions.size());
         unit = finder.toNextBoundary())
        m_allowed[size_t(m_positions[unit])] = 1;
}
