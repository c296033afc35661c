#pragma once

#include "panetext.h"
#include "utf16offsets.h"

#include <QByteArray>
#include <QList>

#include <optional>

// A pane's text with what editing needs beyond the bytes: the undo history, character and word
// boundaries as Qt's text boxes find them, and offsets in the characters Qt counts. No widgets.
class PaneDocument
{
public:
    // What kind of edit a change is: a run of typing, of Backspace or of Delete undoes as one step;
    // a paste (or a drop) is a step of its own that typing may go on from. Other comes last.
    enum class Kind { Typing, Backspace, Delete, Paste, Other };

    // The bytes at from that a change replaced, and how many bytes took their place. lineDelta
    // is the change in the number of lines; kind is that of the step made, undone or redone.
    struct Change
    {
        qsizetype from = 0;
        QByteArray removed;
        qsizetype inserted = 0;
        qsizetype lineDelta = 0;
        Kind kind = Kind::Other;
    };

    const PaneText &text() const { return m_text; }
    qsizetype size() const { return m_text.size(); }
    bool isEmpty() const { return m_text.isEmpty(); }
    // The whole text, valid until it next changes. Reading never copies it.
    QByteArrayView whole() { return m_text.whole(); }

    // Replaces the whole text, and forgets the undo history.
    void assign(QByteArray utf8);
    // Replaces the whole text with source's, sharing its bytes and line index, which neither
    // document writes to; forgets the undo history.
    void share(PaneDocument &source);
    // Replaces length bytes at from with utf8, as one undoable step or as part of the run before.
    Change replace(qsizetype from, qsizetype length, QByteArrayView utf8, Kind kind);
    // Ends the current run, so that the next edit is a step of its own.
    void endRun() { m_runOpen = false; }

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    // Takes back (or makes again) the last step; nothing when there is none.
    std::optional<Change> undo();
    std::optional<Change> redo();

    // Where the caret goes by a character: over a whole grapheme, a CR LF being one.
    qsizetype nextCharacter(qsizetype position) const;
    qsizetype previousCharacter(qsizetype position) const;
    // Where Backspace deletes back to: one code point, or one line break.
    qsizetype previousCodePoint(qsizetype position) const { return m_text.previousCharacter(position); }
    // Word moves: past a word or a run of punctuation and the blanks after it, stopping at the
    // end of a line; at a line's end or start, over the line break.
    qsizetype nextWord(qsizetype position) const;
    qsizetype previousWord(qsizetype position) const;
    // The word (or run of punctuation) that a double click at position selects.
    std::pair<qsizetype, qsizetype> wordAt(qsizetype position) const;

    // Offsets in UTF-16 units, as Qt and screen readers count characters.
    qsizetype utf16Offset(qsizetype position) const { return m_offsets.offsetOf(m_text, position); }
    qsizetype positionOfUtf16(qsizetype offset) const { return m_offsets.positionOf(m_text, offset); }
    qsizetype utf16Size() const { return utf16Offset(size()); }

private:
    struct Step
    {
        qsizetype from;
        QByteArray removed;
        QByteArray inserted;
        Kind kind;
        // Which insertion last added to inserted, counted over the document's life.
        quint64 insertion = 0;
    };

    // After a new text: no undo history, no offsets counted.
    void forgetHistory();
    Change apply(qsizetype from, qsizetype length, QByteArrayView utf8);
    std::optional<Change> replay(QList<Step> &from, QList<Step> &to, bool back);
    qsizetype graphemeBoundary(qsizetype position, bool forward) const;
    bool joinsRun(qsizetype from, qsizetype length, QByteArrayView utf8, Kind kind) const;
    // The code points of the line around position, no further than a bounded stretch each way.
    QString stretchAround(qsizetype position, qsizetype *start) const;

    PaneText m_text;
    mutable Utf16Offsets m_offsets;
    QList<Step> m_undo;
    QList<Step> m_redo;
    bool m_runOpen = false;
    // How many insertions were made, undo and redo not counting: they put back text inserted before.
    quint64 m_insertions = 0;
};
