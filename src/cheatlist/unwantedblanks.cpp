#include "unwantedblanks.h"

#include "document/panetext.h"

namespace {

bool isBlank(char byte)
{
    return byte == ' ' || byte == '\t';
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
    // U+00A0 in UTF-8.
    if (byte == '\xC2' && position + 1 < m_text.size() && m_text.at(position + 1) == '\xA0')
        return Mark::Ring;
    return Mark::None;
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
