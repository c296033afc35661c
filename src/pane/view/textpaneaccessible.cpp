#include "textpaneaccessible.h"

#include "textpane.h"

#include "text/utf8.h"

#include <QAccessible>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// How much text each way of an offset is handed to Qt's boundary rules: all of a cheat list's
// words and sentences near the caret, and little enough to count quickly.
constexpr qsizetype BoundaryStretch = 2048;

// A stretch of a pane's text, for Qt's own rules of characters, words and sentences to run on.
class Stretch : public QAccessibleTextInterface
{
public:
    explicit Stretch(QString text)
        : m_text(std::move(text))
    {
    }
    QString text(int startOffset, int endOffset) const override { return m_text.mid(startOffset, endOffset - startOffset); }
    int characterCount() const override { return int(m_text.size()); }

    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        return {};
    }

    // Qt's own answer for the item at an offset, but for where Qt 6.4's loop never returns: at
    // the end of the text, and at an offset where no item begins or ends, such as a line's start
    // before "_S", which the cheat lists are full of.
    QString itemAt(int offset, QTextBoundaryFinder::BoundaryType type, int *startOffset, int *endOffset) const
    {
        const auto startsOrEnds = [](const QTextBoundaryFinder &finder) {
            return finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
        };
        QTextBoundaryFinder finder(type, m_text);
        finder.setPosition(offset);
        while (finder.position() > 0 && !startsOrEnds(finder))
            finder.toPreviousBoundary();
        *startOffset = int(std::max<qsizetype>(finder.position(), 0));
        qsizetype next = finder.position();
        do
            next = finder.toNextBoundary();
        while (next >= 0 && next < m_text.size() && !startsOrEnds(finder));
        *endOffset = int(next < 0 ? m_text.size() : next);
        return m_text.mid(*startOffset, *endOffset - *startOffset);
    }

private:
    QString m_text;
};

QTextBoundaryFinder::BoundaryType finderType(QAccessible::TextBoundaryType type)
{
    switch (type) {
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    default:
        return QTextBoundaryFinder::Grapheme;
    }
}

} // namespace

TextPaneAccessible::TextPaneAccessible(TextPane *pane)
    : QAccessibleWidget(pane, QAccessible::EditableText)
{
}

TextPane *TextPaneAccessible::pane() const
{
    return static_cast<TextPane *>(widget());
}

int TextPaneAccessible::offsetOf(qsizetype position) const
{
    return int(pane()->document().utf16Offset(position));
}

qsizetype TextPaneAccessible::positionOf(int offset) const
{
    return pane()->document().positionOfUtf16(std::max(offset, 0));
}

void *TextPaneAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextPaneAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.readOnly = pane()->isReadOnly();
    state.editable = !pane()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString TextPaneAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return pane()->toPlainText();
    return QAccessibleWidget::text(kind);
}

void TextPaneAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !pane()->hasSelection())
        return;
    *startOffset = offsetOf(std::min(pane()->caret(), pane()->anchor()));
    *endOffset = offsetOf(std::max(pane()->caret(), pane()->anchor()));
}

int TextPaneAccessible::selectionCount() const
{
    return pane()->hasSelection() ? 1 : 0;
}

void TextPaneAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TextPaneAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        pane()->select(pane()->caret(), pane()->caret());
}

void TextPaneAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        pane()->select(positionOf(startOffset), positionOf(endOffset));
}

int TextPaneAccessible::cursorPosition() const
{
    return offsetOf(pane()->caret());
}

void TextPaneAccessible::setCursorPosition(int position)
{
    const qsizetype at = positionOf(position);
    pane()->select(at, at);
}

QString TextPaneAccessible::text(int startOffset, int endOffset) const
{
    const qsizetype start = positionOf(startOffset);
    const qsizetype end = positionOf(endOffset);
    if (end <= start)
        return {};
    return Utf8::toQString(pane()->text().mid(start, end - start));
}

// A screen reader's line is a row on screen, as in Qt's text boxes; it ends where the next row
// starts, so that it holds the blanks hanging at its end and the line break after the last row.
QString TextPaneAccessible::row(Side side, int offset, int *startOffset, int *endOffset) const
{
    const auto [start, end] = pane()->rowAround(positionOf(offset), side == Side::Before ? -1 : side == Side::After ? 1 : 0);
    if (start < 0)
        return {};
    *startOffset = offsetOf(start);
    *endOffset = offsetOf(end);
    return Utf8::toQString(pane()->text().mid(start, end - start));
}

// A paragraph is a line of the text: it ends at any of the pane's line breaks and holds it; the
// one before the first and after the last are nothing, as Qt's text boxes answer.
QString TextPaneAccessible::line(Side side, int offset, int *startOffset, int *endOffset) const
{
    const PaneText &text = pane()->text();
    qsizetype line = text.lineOf(positionOf(offset));
    line += side == Side::Before ? -1 : side == Side::After ? 1 : 0;
    if (line < 0 || line >= text.lineCount())
        return {};
    const qsizetype start = text.lineStart(line);
    const qsizetype end = line + 1 < text.lineCount() ? text.lineStart(line + 1) : text.size();
    *startOffset = offsetOf(start);
    *endOffset = offsetOf(end);
    return Utf8::toQString(text.mid(start, end - start));
}

// Characters, words and sentences by Qt's own rules, run on the text around the offset only.
QString TextPaneAccessible::boundary(Side side, int offset, QAccessible::TextBoundaryType type, int *startOffset,
                                     int *endOffset) const
{
    const PaneText &text = pane()->text();
    const qsizetype position = positionOf(offset);
    qsizetype from = 0;
    const Stretch stretch(text.stretch(std::max<qsizetype>(position - BoundaryStretch, 0),
                                       std::min(position + BoundaryStretch, text.size()), &from));
    const int base = offsetOf(from);
    QString found;
    if (side == Side::Before)
        found = stretch.textBeforeOffset(offset - base, type, startOffset, endOffset);
    else if (side == Side::After)
        found = stretch.textAfterOffset(offset - base, type, startOffset, endOffset);
    else
        found = stretch.itemAt(offset - base, finderType(type), startOffset, endOffset);
    if (*startOffset >= 0) {
        *startOffset += base;
        *endOffset += base;
    }
    return found;
}

QString TextPaneAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                             int *endOffset) const
{
    *startOffset = *endOffset = -1;
    if (offset == -1)
        offset = characterCount();
    if (offset <= 0 || offset > characterCount() || boundaryType == QAccessible::NoBoundary)
        return {};
    if (boundaryType == QAccessible::LineBoundary)
        return row(Side::Before, offset, startOffset, endOffset);
    if (boundaryType == QAccessible::ParagraphBoundary)
        return line(Side::Before, offset, startOffset, endOffset);
    return boundary(Side::Before, offset, boundaryType, startOffset, endOffset);
}

QString TextPaneAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                            int *endOffset) const
{
    *startOffset = *endOffset = -1;
    if (offset == -1)
        offset = characterCount();
    if (offset < 0 || offset >= characterCount() || boundaryType == QAccessible::NoBoundary)
        return {};
    if (boundaryType == QAccessible::LineBoundary)
        return row(Side::After, offset, startOffset, endOffset);
    if (boundaryType == QAccessible::ParagraphBoundary)
        return line(Side::After, offset, startOffset, endOffset);
    return boundary(Side::After, offset, boundaryType, startOffset, endOffset);
}

QString TextPaneAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                         int *endOffset) const
{
    *startOffset = *endOffset = -1;
    const int count = characterCount();
    if (offset == -1)
        offset = count;
    if (count == 0 || offset < 0 || offset > count)
        return {};
    if (boundaryType == QAccessible::NoBoundary) {
        *startOffset = 0;
        *endOffset = count;
        return pane()->toPlainText();
    }
    if (boundaryType == QAccessible::LineBoundary)
        return row(Side::At, offset, startOffset, endOffset);
    if (boundaryType == QAccessible::ParagraphBoundary)
        return line(Side::At, offset, startOffset, endOffset);
    // Nothing begins at the end of the text. (Qt 6.4's own rules never return there when the
    // text ends in a word.)
    if (offset == count)
        return {};
    return boundary(Side::At, offset, boundaryType, startOffset, endOffset);
}

int TextPaneAccessible::characterCount() const
{
    return int(pane()->document().utf16Size());
}

QRect TextPaneAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset >= characterCount())
        return {};
    const QRect local = pane()->characterBox(positionOf(offset));
    return QRect(pane()->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int TextPaneAccessible::offsetAtPoint(const QPoint &point) const
{
    const qsizetype position = pane()->characterAt(pane()->viewport()->mapFromGlobal(point));
    return position < 0 ? -1 : offsetOf(position);
}

void TextPaneAccessible::scrollToSubstring(int startIndex, int)
{
    pane()->ensureVisible(positionOf(startIndex));
}

QString TextPaneAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    // One run of plain text over the whole pane: a screen reader reads lines and words by it.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void TextPaneAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, {});
}

void TextPaneAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void TextPaneAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    pane()->control().replaceAsTyped(positionOf(startOffset), positionOf(endOffset), text);
}
