#pragma once

#include "panecontrol.h"

#include "document/panemarks.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include <memory>

// A plain multi-line text box that holds its text exactly: CR LF, lone CR, lone LF, NUL and
// every other character come back as they were put in, through the clipboard too. It edits as
// Qt's own text boxes do, key for key, but Enter and pasted or dropped line breaks give CR LF and
// Tab moves the focus; there is no overtype, zoom or line command. Long lines wrap where Qt's
// text boxes wrap them, and only what is on screen is laid out and drawn, so a big text costs no
// more to show than a small one. The editing is the pane's control's; the widget scrolls, paints
// and hands its events on.
class TextPane : public QAbstractScrollArea, private PaneView
{
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText WRITE setPlainText NOTIFY textChanged)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit TextPane(QWidget *parent = nullptr);

    PaneControl &control() { return m_control; }
    QString toPlainText() const { return m_control.toPlainText(); }
    // The whole text as the pane holds it, valid until the text next changes; never a copy.
    QByteArrayView utf8() { return m_control.utf8(); }
    // Each replaces the whole text; the undo history goes with the old text.
    void setPlainText(const QString &text) { m_control.setUtf8Text(text.toUtf8()); }
    void setUtf8Text(QByteArray utf8) { m_control.setUtf8Text(std::move(utf8)); }
    // Replaces the whole text with source's followed by suffix, without converting it; without a
    // suffix, both panes share the one text and its line index, each keeping its own edits apart.
    void copyFrom(TextPane &source, QByteArrayView suffix = {}) { m_control.copyFrom(source.m_control, suffix); }
    void clear() { m_control.setUtf8Text({}); }

    bool isReadOnly() const { return m_control.isReadOnly(); }
    void setReadOnly(bool readOnly);

    const PaneDocument &document() const { return m_control.document(); }
    const PaneText &text() const { return m_control.text(); }
    // Caret and selection as byte positions in the text; the anchor is where a selection began.
    qsizetype caret() const { return m_control.caret(); }
    qsizetype anchor() const { return m_control.anchor(); }
    bool hasSelection() const { return m_control.hasSelection(); }
    void select(qsizetype anchor, qsizetype caret) { m_control.select(anchor, caret); }
    // Where a position stands on screen, in viewport coordinates, and the position at a point.
    QRect caretRect(qsizetype position);
    qsizetype positionAt(QPoint point) override;
    void ensureVisible(qsizetype position);
    // What a screen reader asks of the screen, in viewport coordinates: the box of the character
    // at a position, and the character whose box holds a point, or -1 where none is drawn. Each
    // costs what the view shows, whatever the text.
    QRect characterBox(qsizetype position);
    qsizetype characterAt(QPoint point);
    // The text of the row rows on from the one that holds a position (back, when negative), with
    // the blanks hanging at its end and the line break that ends the last row of a line; {-1, -1}
    // where there is no such row.
    std::pair<qsizetype, qsizetype> rowAround(qsizetype position, qsizetype rows);

    // Marks drawn over the characters, told of every change of the text; none at first.
    // Actions added to the pane (QWidget::addAction) follow Qt's own in its context menu.
    void setMarks(std::unique_ptr<PaneMarks> marks);

public slots:
    void copy() { m_control.copy(); }
    void cut() { m_control.cut(); }
    void paste() { m_control.paste(); }
    void undo() { m_control.undo(); }
    void redo() { m_control.redo(); }
    void deleteSelection() { m_control.deleteSelection(); }
    void selectAll() { m_control.selectAll(); }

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

    // What the control's signals ask of the view.
    void showReplacedText();
    void showChange(const LaidOutChange &laidOut);
    void showCaret(qsizetype oldAnchor, qsizetype oldCaret);

    PaneLayout &paneLayout() { return m_control.layout(); }
    const PaneLayout &paneLayout() const { return m_control.layout(); }
    void layoutChanged();
    qreal textWidth() const;
    qsizetype visibleRows() const override;
    // The top row held where the text's last row shows at the bottom at the highest, as in Qt's
    // text boxes.
    Place heldTop(Place top);
    // The row's top in the viewport: below zero above the screen, past its height below it.
    int yOf(Place place);
    // The bottom row drawn, perhaps only in part.
    Place lastDrawnRow();
    std::pair<qsizetype, qsizetype> rowText(Place place);
    QRect offViewBox(qsizetype position, bool above);
    void updateRows(qsizetype from, qsizetype to);
    void syncScrollBar();
    void restartBlink();

    PaneControl m_control{*this, this};
    Place m_top;
    qreal m_wheelRows = 0;
    std::unique_ptr<PaneMarks> m_marks;
    bool m_caretShown = true;
    QBasicTimer m_blink;
};
