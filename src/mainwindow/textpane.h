#pragma once

#include <Qsci/qsciscintilla.h>

// A multi-line text box that holds its text exactly: CR LF, lone CR, lone LF, NUL and every
// other character come back as they were put in. Enter and pasted line breaks give CR LF.
// It looks like a plain text box: no margins, long lines wrap, Tab moves the focus.
class TextPane : public QsciScintilla
{
    Q_OBJECT

public:
    explicit TextPane(QWidget *parent = nullptr);

    QString wholeText() const;
    // The whole text as the pane holds it, valid until the text next changes.
    QByteArrayView utf8() const;
    // Replaces the whole text; the user's undo history goes with the old text.
    void setWholeText(const QString &text);
    // Replaces the whole text with source's followed by suffix, without converting it.
    void copyFrom(const TextPane &source, QByteArrayView suffix = {});

    // Replaces the whole text with one given in pieces, as a file is read: begin with the
    // likely size, append the pieces in order, end.
    void beginLoad(qsizetype capacity);
    void appendLoaded(QByteArrayView utf8);
    void endLoad();

protected:
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent *event) override;

private:
    void load(QByteArrayView utf8, QByteArrayView suffix);
    void replaceDocument(qsizetype capacity);
    void applyPalette();
    void setWrapping(bool on);

    bool m_readOnlyAfterLoad = false;
};
