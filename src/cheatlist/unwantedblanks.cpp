#include "unwantedblanks.h"

#include "document/panetext.h"
#include "text/invisibles.h"

namespace {

bool isBlank(char byte)
{
    return byte == ' ' || byte == '\t';
}

// A space other than the plain one looks like one and is not, wherever it stands; an invisible
// character shows only by its mark.
PaneMarks::Mark markOfHiding(char32_t character)
{
    if (QChar::category(character) == QChar::Separator_Space)
        return PaneMarks::Mark::Ring;
    return isInvisible(character) ? PaneMarks::Mark::Box : PaneMarks::Mark::None;
}

} // namespace

UnwantedBlanks::UnwantedBlanks(const PaneText &text)
    : m_text(text)
{
}

PaneMarks::Mark UnwantedBlanks::markAt(qsizetype line, qsizetype position)
{
    if (line != m_line) {
        m_line = line;
        m_lineEnd = m_text.lineEnd(line);
        m_blanksUpTo = m_text.lineStart(line);
        m_otherFound = false;
        m_nextOther = -1;
    }
    const char byte = m_text.at(position);
    if (isBlank(byte))
        return onlyBlanksBefore(position) || onlyBlanksAfter(position) ? (byte == ' ' ? Mark::Dot : Mark::Arrow)
                                                                        : Mark::None;
    // Every character that hides or pretends to be a space is beyond ASCII; one is read whole
    // only where its first byte says so.
    if (static_cast<unsigned char>(byte) < 0x80)
        return Mark::None;
    qsizetype length = 1;
    return markOfHiding(m_text.codePointAt(position, &length));
}

bool UnwantedBlanks::onlyBlanksBefore(qsizetype position)
{
    while (!m_otherFound && m_blanksUpTo < position) {
        if (isBlank(m_text.at(m_blanksUpTo)))
            ++m_blanksUpTo;
        else
            m_otherFound = true;
    }
    return m_blanksUpTo >= position;
}

bool UnwantedBlanks::onlyBlanksAfter(qsizetype position)
{
    if (m_nextOther < 0 || position < m_searchedFrom || position > m_nextOther) {
        m_searchedFrom = position;
        m_nextOther = position;
        while (m_nextOther < m_lineEnd && isBlank(m_text.at(m_nextOther)))
            ++m_nextOther;
    }
    return m_nextOther == m_lineEnd;
}
