#pragma once

#include <Qsci/qsciscintilla.h>

// A multi-line text box that holds its text exactly: CR LF, lone CR, lone LF, NUL and every
// other character come back as they were put in, through the clipboard too. Enter and pasted
// line breaks give CR LF. It looks and acts like a plain text box: no margins, long lines wrap,
// Tab moves the focus, and none of a code editor's keys (case change, line commands, overtype,
// zoom) are there.
class TextPane : public QsciScintilla
{
    Q_OBJECT

public:
    explicit TextPane(QWidget *parent = nullptr);

    QString toPlainText() const;
    // The whole text as the pane holds it, valid until the text next changes.
    QByteArrayView utf8() const;
    // Each replaces the whole text; the user's undo history goes with the old text.
    void setPlainText(const QString &text);
    void setUtf8Text(QByteArrayView utf8);
    // Replaces the whole text with source's followed by suffix, without converting it.
    void copyFrom(const TextPane &source, QByteArrayView suffix = {});
    // Empties the pane and frees the old text's memory.
    void clear() override;

    // The clipboard commands, carrying every character, NUL included.
    void copy() override;
    void cut() override;
    void paste() override;

    // Reports insertions and removals while a screen reader listens; costs nothing otherwise.
    void reportChanges(bool on);

protected:
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void load(QByteArrayView utf8, QByteArrayView suffix);
    void beginLoad(qsizetype capacity);
    void appendLoaded(QByteArrayView utf8);
    void endLoad();
    void replaceDocument(qsizetype capacity);
    void applyPalette();
    void setWrapping(bool on);
    void keepPlainTextBoxKeys();
    QString selectedText() const;
    void deleteSelection();

    bool m_readOnlyAfterLoad = false;
};
