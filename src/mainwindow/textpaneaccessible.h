#pragma once

#include <QAccessibleWidget>

class TextPane;

// What a screen reader sees of a text pane: its text, caret and selection, in characters, and
// the changes to them while it listens. Offsets are counted only when a screen reader asks.
class TextPaneAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TextPaneAccessible(TextPane *pane);

    // Registers the interface for every TextPane and follows screen readers coming and going;
    // call before the first pane is shown.
    static void install();
    // Whether a screen reader listens.
    static bool listening();

    // Tell a listening screen reader what changed; each does nothing while none listens.
    static void textInserted(TextPane *pane, qsizetype position, const QString &text);
    static void textRemoved(TextPane *pane, qsizetype position, const QString &text);
    static void selectionChanged(TextPane *pane);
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
    int offsetOf(qsizetype position) const;
    qsizetype positionOf(int offset) const;
};
