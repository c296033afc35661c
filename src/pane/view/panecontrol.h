#pragma once

#include "document/panedocument.h"
#include "layout/panelayout.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMimeData;
class QMouseEvent;

// What the control asks of whatever shows its text: it knows the rows only, not where they are.
class PaneView
{
public:
    virtual ~PaneView() = default;
    // The position nearest to a point of the view.
    virtual qsizetype positionAt(QPoint point) = 0;
    // How many rows the view shows: a page key moves one fewer.
    virtual qsizetype visibleRows() const = 0;
};

// A change of the text, laid out: the rows of the line it began in before it and after it, each
// counted up to the view's rows and one more (PaneLayout::rowCountUpTo), and where it began on
// screen before it, so that whatever shows it knows which rows to draw again.
struct LaidOutChange
{
    const PaneDocument::Change &change;
    PaneLayout::Place placeBefore;
    qsizetype rowsBefore = 0;
    qsizetype rowsAfter = 0;
};

// A pane's editing, apart from the widget that shows it: the text and its layout, caret and
// selection, keys, input methods, the mouse's selecting, dragging and dropping, the clipboard and
// undo. It paints and scrolls nothing: the widget hands it its events and shows what it signals,
// as Qt's text boxes hand theirs to a text control. Screen readers hear its changes through its
// parent, the widget.
class PaneControl : public QObject
{
    Q_OBJECT

public:
    PaneControl(PaneView &view, QObject *parent = nullptr);

    const PaneDocument &document() const { return m_document; }
    const PaneText &text() const { return m_document.text(); }
    PaneLayout &layout() { return m_layout; }
    const PaneLayout &layout() const { return m_layout; }
    QString toPlainText() const;
    // The whole text as the control holds it, valid until the text next changes; never a copy.
    QByteArrayView utf8() { return m_document.whole(); }
    // Replaces the whole text; the undo history goes with the old text.
    void setUtf8Text(QByteArray utf8);
    // Replaces the whole text with source's followed by suffix, without converting it; without a
    // suffix, both share the one text and its line index, each keeping its own edits apart.
    void copyFrom(PaneControl &source, QByteArrayView suffix = {});

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // Caret and selection as byte positions in the text; the anchor is where a selection began.
    qsizetype caret() const { return m_caret; }
    qsizetype anchor() const { return m_anchor; }
    bool hasSelection() const { return m_caret != m_anchor; }
    void select(qsizetype anchor, qsizetype caret);
    // An input method's text not yet committed, shown at the caret, and its own caret in it.
    const QString &preedit() const { return m_preedit; }
    int preeditCursor() const { return m_preeditCursor; }
    // Where a drag over the view would drop its text, or -1.
    qsizetype dropCaret() const { return m_dropCaret; }

    void copy();
    void cut();
    void paste();
    void undo();
    void redo();
    void deleteSelection();
    void selectAll();
    // Replaces the text between two positions as a user's keys would: a step of its own to undo,
    // line breaks as CR LF, the caret after it; nothing in a read-only pane.
    void replaceAsTyped(qsizetype start, qsizetype end, const QString &text);

    // Whether a key is one the control takes before the window's shortcuts do.
    static bool takesShortcut(const QKeyEvent *event);
    // Each returns whether the control took the event.
    bool keyPress(QKeyEvent *event);
    bool inputMethod(QInputMethodEvent *event);
    // The answers that need no view: not the caret's rectangle nor the font.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    bool mousePress(QMouseEvent *event);
    bool mouseMove(QMouseEvent *event);
    bool mouseRelease(QMouseEvent *event);
    bool mouseDoubleClick(QMouseEvent *event);
    bool dragEnter(QDragEnterEvent *event);
    bool dragMove(QDragMoveEvent *event);
    void dragLeave();
    bool drop(QDropEvent *event);

signals:
    void textChanged();
    void cursorPositionChanged();
    void selectionChanged();
    // The whole text was replaced; the layout already knows.
    void textReplaced();
    // A change of the text was laid out.
    void changeLaidOut(const LaidOutChange &laidOut);
    // Caret and selection were set, moved or not: the view shows the caret.
    void caretPlaced(qsizetype oldAnchor, qsizetype oldCaret);
    // The rows that hold from to to look different.
    void rowsChanged(qsizetype from, qsizetype to);

private:
    using Kind = PaneDocument::Kind;
    using Place = PaneLayout::Place;

    void replaceAll(QByteArray utf8);
    // Replaces the whole text by what assign puts into the document, telling screen readers.
    void replaceAll(const std::function<void()> &assign);
    void changeText(qsizetype from, qsizetype length, QByteArrayView utf8, Kind kind);
    void showChange(const PaneDocument::Change &change, std::optional<qsizetype> caret = std::nullopt);
    std::optional<qsizetype> caretAfterUndo(const PaneDocument::Change &undone) const;
    void announceChange(const PaneDocument::Change &change);
    void announceCaret(qsizetype oldAnchor, qsizetype oldCaret);
    void insertText(const QString &text, Kind kind = Kind::Other);
    void insertWithCrLf(const QString &text);
    void remove(qsizetype from, qsizetype to, Kind kind = Kind::Other);
    void removeForward(qsizetype to, Kind kind);
    void moveCaret(qsizetype position, bool extend);
    void moveByRows(qsizetype rows, bool extend, bool toEndsAtEdges);
    // The caret's moves that keys ask for, named as Qt's text cursor names its own.
    enum class Move {
        Right, Left, WordRight, WordLeft, StartOfRow, EndOfRow, StartOfLine, EndOfLine, Start, End, Up, Down, PageUp, PageDown
    };
    struct KeyMove
    {
        Move move;
        bool extends;
    };
    // The move a key asks for, and whether it extends the selection; none for any other key.
    static std::optional<KeyMove> moveOf(const QKeyEvent *event);
    void move(Move move, bool extend);
    // Whether the line that holds position runs right to left.
    bool runsRightToLeft(qsizetype position);
    bool handleMovement(QKeyEvent *event);
    bool handleEditing(QKeyEvent *event);
    bool handleClipboard(QKeyEvent *event);
    QMimeData *selectionData() const;
    void offerPrimarySelection() const;
    void startDrag();
    void moveDropCaret(qsizetype position);

    PaneView &m_view;
    PaneDocument m_document;
    PaneLayout m_layout{m_document.text()};
    qsizetype m_caret = 0;
    qsizetype m_anchor = 0;
    bool m_readOnly = false;
    qreal m_goalX = -1;
    QString m_preedit;
    int m_preeditCursor = 0;
    qsizetype m_dropCaret = -1;
    QPoint m_dragStart;
    bool m_pressedInSelection = false;
    bool m_selectingByMouse = false;
};
