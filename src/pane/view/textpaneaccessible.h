#pragma once

#include <QAccessibleWidget>

class TextPane;

// What a screen reader sees of a text pane: its text, caret and selection, in characters, and
// where each character stands on screen. Lines are the rows on screen; paragraphs end at CR LF,
// LF or a lone CR. Every question is answered from the text around the offset asked about, so a
// big text costs a screen reader no more than a small one. The pane itself tells of its changes.
// Assistive tools edit it too (the bus's copy, cut and paste go through these edits).
class TextPaneAccessible : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface
{
public:
    explicit TextPaneAccessible(TextPane *pane);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // Edits from an assistive tool, each as the keys would make it; a read-only pane refuses them.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    enum class Side { Before, At, After };

    TextPane *pane() const;
    int offsetOf(qsizetype position) const;
    qsizetype positionOf(int offset) const;
    QString boundary(Side side, int offset, QAccessible::TextBoundaryType type, int *startOffset, int *endOffset) const;
    QString row(Side side, int offset, int *startOffset, int *endOffset) const;
    QString line(Side side, int offset, int *startOffset, int *endOffset) const;
};
