#include "utf16offsets.h"

#include "panetext.h"
#include "text/utf8.h"

#include <algorithm>

namespace {

// Far enough apart that the marks of a big text stay few, near enough that counting from one is
// quick.
constexpr qsizetype MarkSpacing = 4096;

} // namespace

void Utf16Offsets::reset()
{
    m_marks.assign(1, {0, 0});
}

void Utf16Offsets::changed(qsizetype from, qsizetype removedBytes, qsizetype removedUnits, qsizetype insertedBytes,
                           qsizetype insertedUnits)
{
    const auto after = [](const Mark &mark, qsizetype position) { return mark.position < position; };
    auto first = std::lower_bound(m_marks.begin(), m_marks.end(), from + 1, after);
    auto last = std::lower_bound(first, m_marks.end(), from + removedBytes + 1, after);
    first = m_marks.erase(first, last);
    for (auto it = first; it != m_marks.end(); ++it) {
        it->position += insertedBytes - removedBytes;
        it->offset += insertedUnits - removedUnits;
    }
    // Insertions may widen the space between the marks around the change: past a few spacings,
    // the marks after it are counted again when needed.
    if (first != m_marks.end() && first->position - (first - 1)->position > 4 * MarkSpacing)
        m_marks.erase(first, m_marks.end());
}

void Utf16Offsets::extend(const PaneText &text, qsizetype Mark::*field, qsizetype limit)
{
    while (m_marks.back().*field <= limit && m_marks.back().position < text.size()) {
        const Mark last = m_marks.back();
        qsizetype position = std::min(last.position + MarkSpacing, text.size());
        // A mark stands on a character's first byte.
        while (position < text.size() && Utf8::isContinuation(text.at(position)))
            ++position;
        m_marks.push_back({position, last.offset + text.utf16Length(last.position, position)});
    }
}

const Utf16Offsets::Mark &Utf16Offsets::markBefore(qsizetype Mark::*field, qsizetype value) const
{
    const auto found = std::upper_bound(m_marks.begin(), m_marks.end(), value,
                                        [field](qsizetype v, const Mark &mark) { return v < mark.*field; });
    return *(found - 1);
}

qsizetype Utf16Offsets::offsetOf(const PaneText &text, qsizetype position)
{
    extend(text, &Mark::position, position);
    const Mark &mark = markBefore(&Mark::position, position);
    return mark.offset + text.utf16Length(mark.position, position);
}

qsizetype Utf16Offsets::positionOf(const PaneText &text, qsizetype offset)
{
    extend(text, &Mark::offset, offset);
    const Mark &mark = markBefore(&Mark::offset, offset);
    return text.positionAfterUtf16(mark.position, offset - mark.offset);
}
