#pragma once

#include <QAccessibleWidget>

class TextPane;

// What a screen reader sees of a text pane: its text, caret and selection, in characters.
//
// It stands in for QScintilla's own interface, which converts the caret position into a
// character count from the start of the text on every keystroke and every repaint, whether or
// not a screen reader listens: a tenth of a second per key at the end of ten megabytes. This one
// counts only when asked.
class TextPaneAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TextPaneAccessible(TextPane *pane);

    // Registers the interface for every TextPane, and turns the panes' change reports on and off
    // as screen readers come and go; call before the first pane is shown.
    static void install();

    // Whether a screen reader listens.
    static bool listening();

    // Tell a listening screen reader what changed; each does nothing while none listens.
    static void textChanged(TextPane *pane, long position, int modification, QByteArrayView utf8);
    static void textReplaced(TextPane *pane);
    static void caretMoved(TextPane *pane);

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
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    TextPane *pane() const;
    int offsetOf(long position) const;
    long positionOf(int offset) const;
};
