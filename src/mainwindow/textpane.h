#pragma once

#include "panetext.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QHash>

// A plain multi-line text box that holds its text exactly: CR LF, lone CR, lone LF, NUL and
// every other character come back as they were put in, through the clipboard too. Enter and
// pasted line breaks give CR LF. Long lines wrap at word boundaries, and only what is on screen
// is laid out and drawn, so a big text costs no more to show than a small one. Tab moves the
// focus; there is no overtype, zoom or line command.
class TextPane : public QAbstractScrollArea
{
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText WRITE setPlainText NOTIFY textChanged)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit TextPane(QWidget *parent = nullptr);

    QString toPlainText() const;
    // The whole text as the pane holds it, valid until the text next changes.
    QByteArrayView utf8();
    // Each replaces the whole text; the undo history goes with the old text.
    void setPlainText(const QString &text);
    void setUtf8Text(QByteArray utf8);
    // Replaces the whole text with source's followed by suffix, without converting it; without a
    // suffix, both panes hold the one text until either changes it.
    void copyFrom(TextPane &source, QByteArrayView suffix = {});
    void clear();

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    // Caret and selection as byte positions in the text; the anchor is where a selection began.
    const PaneText &text() const { return m_text; }
    qsizetype caret() const { return m_caret; }
    qsizetype anchor() const { return m_anchor; }
    bool hasSelection() const { return m_caret != m_anchor; }
    void select(qsizetype anchor, qsizetype caret);
    // Where a position stands on screen, in viewport coordinates, and the position at a point.
    QRect caretRect(qsizetype position);
    qsizetype positionAt(QPoint point);
    void ensureVisible(qsizetype position);

public slots:
    void copy();
    void cut();
    void paste();
    void undo();
    void redo();
    void selectAll();

signals:
    void textChanged();
    void cursorPositionChanged();
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void changeEvent(QEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // A place on screen: a line and a row of its wrapped text.
    struct RowPlace
    {
        qsizetype line = 0;
        qsizetype row = 0;
    };
    // The starts of a line's rows, from the line's start, laid out as far as needed so far.
    struct LineRows
    {
        QList<qsizetype> starts{0};
        bool complete = false;
    };
    struct Edit
    {
        qsizetype from;
        QByteArray removed;
        QByteArray inserted;
    };

    void replaceAll(QByteArray utf8);
    QString toPlainTextIfHeard() const;
    void edit(qsizetype from, qsizetype length, QByteArrayView utf8, bool typing = false);
    void insertText(const QString &text);
    void deleteSelection();
    void remove(qsizetype from, qsizetype to);
    void moveCaret(qsizetype position, bool extend);
    void announceCaret(qsizetype oldAnchor, qsizetype oldCaret);
    void moveByRows(qsizetype rows, bool extend);
    bool handleMovement(QKeyEvent *event);
    bool handleEditing(QKeyEvent *event);
    qsizetype wordStart(qsizetype position) const;
    qsizetype wordEnd(qsizetype position) const;

    void measureFont();
    qreal advance(char32_t character);
    qreal measure(char32_t character) const;
    const QList<qsizetype> &rowsOf(qsizetype line);
    void relayoutFrom(qsizetype position);
    qsizetype rowOfOffset(const QList<qsizetype> &rows, qsizetype offset, qsizetype lineLength) const;
    RowPlace placeOf(qsizetype position);
    RowPlace step(RowPlace place, qsizetype rows);
    qsizetype visibleRows() const;
    qreal xOf(qsizetype line, qsizetype rowStart, qsizetype position);
    qsizetype positionAtX(qsizetype line, qsizetype rowStart, qsizetype rowEnd, qreal x);
    qsizetype rowEnd(qsizetype line, qsizetype row);
    void drawRow(QPainter &painter, qsizetype line, qsizetype row, int y);
    void layoutChanged();
    void syncScrollBar();
    void restartBlink();

    PaneText m_text;
    qsizetype m_caret = 0;
    qsizetype m_anchor = 0;
    bool m_readOnly = false;
    qreal m_goalX = -1;
    RowPlace m_top;
    QHash<qsizetype, LineRows> m_rows;
    qreal m_advances[256] = {}; // below zero until measured
    QHash<char32_t, qreal> m_otherAdvances;
    int m_lineHeight = 1;
    int m_ascent = 0;
    QList<Edit> m_undo;
    QList<Edit> m_redo;
    bool m_typing = false;
    bool m_dragging = false;
    bool m_caretShown = true;
    QBasicTimer m_blink;
};
