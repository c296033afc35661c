#include "shapedline.h"

#include "document/panetext.h"
#include "shownas.h"

#include <QTextOption>

#include <algorithm>

namespace {

// The first code point that may need shaping (the combining accents): every UTF-8 lead byte below
// this one's begins a character that does not.
constexpr char32_t FirstShaped = 0x0300;
constexpr unsigned char FirstShapedLead = 0xCC;

bool isRightToLeftOrControl(QChar::Direction direction)
{
    switch (direction) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDF:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

// Scripts whose characters stand alone, each its own advance, left to right: the fast layout draws
// them as Qt does. Every other script may join, reorder or stack its letters.
bool standsAlone(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Unknown:
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Armenian:
    case QChar::Script_Georgian:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
        return true;
    default:
        return false;
    }
}

} // namespace

// A combining mark stands over the letter before it only where the text is shaped: unshaped, a
// fixed-pitch font gives it a cell of its own, and the caret would stand a cell off.
bool ShapedLine::needs(char32_t character)
{
    if (character < FirstShaped)
        return false;
    const QChar::Category category = QChar::category(character);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing
           || isRightToLeftOrControl(QChar::direction(character)) || !standsAlone(QChar::script(character));
}

bool ShapedLine::anyNeeds(const PaneText &text, qsizetype from, qsizetype to)
{
    for (qsizetype position = from; position < to; ++position) {
        if (static_cast<unsigned char>(text.at(position)) < FirstShapedLead)
            continue;
        qsizetype length = 1;
        if (needs(text.codePointAt(position, &length)))
            return true;
        position += length - 1;
    }
    return false;
}

// The text laid out is the line as the pane shows it: control characters as their pictures, a tab
// as a tab, for the layout's tab stops.
ShapedLine::ShapedLine(const PaneText &text, qsizetype lineStart, qsizetype lineEnd, const Shape &shape)
{
    QString shown;
    shown.reserve(lineEnd - lineStart);
    m_offsets.reserve(lineEnd - lineStart + 1);
    for (qsizetype position = lineStart, length = 1; position < lineEnd; position += length) {
        const char32_t character = text.codePointAt(position, &length);
        const char32_t showing = character == '\t' ? character : shownAs(character);
        if (QChar::requiresSurrogates(showing)) {
            shown += QChar(QChar::highSurrogate(showing));
            shown += QChar(QChar::lowSurrogate(showing));
            m_offsets.push_back(position - lineStart);
        } else {
            shown += QChar(char16_t(showing));
        }
        m_offsets.push_back(position - lineStart);
    }
    m_offsets.push_back(lineEnd - lineStart);
    m_rightToLeft = shown.isRightToLeft();

    // As QPlainTextEdit lays out a block: its wrapping, the direction from the first strong letter.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(shape.tabStop);
    m_layout.setText(shown);
    m_layout.setFont(shape.font);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);
    m_layout.beginLayout();
    for (int row = 0;; ++row) {
        QTextLine line = m_layout.createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        line.setLineWidth(shape.width);
        line.setPosition(QPointF(0, row * shape.lineHeight));
    }
    m_layout.endLayout();
}

QList<qsizetype> ShapedLine::rowStarts() const
{
    QList<qsizetype> starts;
    for (int row = 0; row < m_layout.lineCount(); ++row)
        starts << offsetOf(m_layout.lineAt(row).textStart());
    if (starts.isEmpty())
        starts << 0;
    return starts;
}

int ShapedLine::unitOf(qsizetype offset) const
{
    return int(std::lower_bound(m_offsets.begin(), m_offsets.end(), offset) - m_offsets.begin());
}

std::unique_ptr<QTextLayout> ShapedLine::rowComposing(qsizetype row, qsizetype offset, const QString &preedit) const
{
    const QTextLine line = m_layout.lineAt(int(row));
    auto composing = std::make_unique<QTextLayout>(m_layout.text().mid(line.textStart(), line.textLength()),
                                                   m_layout.font());
    // The row's direction is the line's, whatever the row starts with; it stays one row.
    QTextOption option = m_layout.textOption();
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(m_rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    composing->setTextOption(option);
    const int at = unitOf(offset) - line.textStart();
    composing->setPreeditArea(at, preedit);
    QTextLayout::FormatRange underlined;
    underlined.start = at;
    underlined.length = int(preedit.size());
    underlined.format.setFontUnderline(true);
    composing->setFormats({underlined});
    composing->beginLayout();
    QTextLine only = composing->createLine();
    only.setLeadingIncluded(true);
    only.setLineWidth(line.width());
    composing->endLayout();
    return composing;
}

qreal ShapedLine::composingX(qsizetype row, qsizetype offset, const QString &preedit, qsizetype cursor) const
{
    const int at = unitOf(offset) - m_layout.lineAt(int(row)).textStart();
    return rowComposing(row, offset, preedit)->lineAt(0).cursorToX(at + int(cursor));
}

qreal ShapedLine::xOf(qsizetype row, qsizetype offset) const
{
    return m_layout.lineAt(int(row)).cursorToX(unitOf(offset));
}

qsizetype ShapedLine::offsetAtX(qsizetype row, qreal x) const
{
    return offsetOf(m_layout.lineAt(int(row)).xToCursor(x, QTextLine::CursorBetweenCharacters));
}
