#pragma once

#include "core/panedocument.h"
#include "panelayout.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include <optional>

class QMimeData;

// A plain multi-line text box that holds its text exactly: CR LF, lone CR, lone LF, NUL and
// every other character come back as they were put in, through the clipboard too. It edits as
// Qt's own text boxes do, key for key, but Enter and pasted or dropped line breaks give CR LF and
// Tab moves the focus; there is no overtype, zoom or line command. Long lines wrap where Qt's
// text boxes wrap them, and only what is on screen is laid out and drawn, so a big text costs no
// more to show than a small one.
class TextPane : public QAbstractScrollArea
{
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText WRITE setPlainText NOTIFY textChanged)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit TextPane(QWidget *parent = nullptr);

    QString toPlainText() const;
    // The whole text as the pane holds it, valid until the text next changes; never a copy.
    QByteArrayView utf8() { return m_document.whole(); }
    // Each replaces the whole text; the undo history goes with the old text.
    void setPlainText(const QString &text);
    void setUtf8Text(QByteArray utf8);
    // Replaces the whole text with source's followed by suffix, without converting it; without a
    // suffix, both panes hold the one text until either changes it.
    void copyFrom(TextPane &source, QByteArrayView suffix = {});
    void clear();

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    const PaneDocument &document() const { return m_document; }
    const PaneText &text() const { return m_document.text(); }
    // Caret and selection as byte positions in the text; the anchor is where a selection began.
    qsizetype caret() const { return m_caret; }
    qsizetype anchor() const { return m_anchor; }
    bool hasSelection() const { return m_caret != m_anchor; }
    void select(qsizetype anchor, qsizetype caret);
    // Where a position stands on screen, in viewport coordinates, and the position at a point.
    QRect caretRect(qsizetype position);
    qsizetype positionAt(QPoint point);
    void ensureVisible(qsizetype position);

    // Whether the panes mark the blanks that stop cheats loading: on at start, one choice for
    // all panes, kept for the run only.
    static bool showsUnwantedBlanks();
    static void setShowsUnwantedBlanks(bool show);

public slots:
    void copy();
    void cut();
    void paste();
    void undo();
    void redo();
    void deleteSelection();
    void selectAll();

signals:
    void textChanged();
    void cursorPositionChanged();
    void selectionChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void changeEvent(QEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void scrollContentsBy(int dx, int dy) override;

private:
    using Place = PaneLayout::Place;

    void replaceAll(QByteArray utf8);
    void changeText(qsizetype from, qsizetype length, QByteArrayView utf8, PaneDocument::Kind kind);
    void showChange(const PaneDocument::Change &change, std::optional<qsizetype> caret = std::nullopt);
    std::optional<qsizetype> caretAfterUndo(const PaneDocument::Change &undone) const;
    void insertText(const QString &text, PaneDocument::Kind kind = PaneDocument::Kind::Other);
    void insertWithCrLf(const QString &text);
    void remove(qsizetype from, qsizetype to, PaneDocument::Kind kind = PaneDocument::Kind::Other);
    void removeForward(qsizetype to, PaneDocument::Kind kind);
    void moveCaret(qsizetype position, bool extend);
    void announceCaret(qsizetype oldAnchor, qsizetype oldCaret);
    void moveByRows(qsizetype rows, bool extend, bool toEndsAtEdges);
    // Whether the line that holds position runs right to left.
    bool runsRightToLeft(qsizetype position);
    bool handleMovement(QKeyEvent *event);
    bool handleEditing(QKeyEvent *event);
    bool handleClipboard(QKeyEvent *event);
    QMimeData *selectionData() const;
    void offerPrimarySelection() const;
    void startDrag();

    void layoutChanged();
    qreal textWidth() const;
    qsizetype visibleRows() const;
    Place lastTop();
    // The row's top in the viewport: below zero above the screen, past its height below it.
    int yOf(Place place);
    void updateRows(qsizetype from, qsizetype to);
    void syncScrollBar();
    void restartBlink();

    static bool s_showBlanks;

    PaneDocument m_document;
    PaneLayout m_layout{m_document.text()};
    qsizetype m_caret = 0;
    qsizetype m_anchor = 0;
    bool m_readOnly = false;
    qreal m_goalX = -1;
    Place m_top;
    qreal m_wheelRows = 0;
    qsizetype m_lastLineWithOthers = -1;
    QString m_preedit;
    int m_preeditCursor = 0;
    qsizetype m_dropCaret = -1;
    QPoint m_dragStart;
    bool m_pressedInSelection = false;
    bool m_selectingByMouse = false;
    bool m_caretShown = true;
    QBasicTimer m_blink;
};
