#pragma once

#include "panetext.h"
#include "undohistory.h"
#include "utf16offsets.h"

#include <QByteArray>

#include <optional>

// A pane's text with what editing needs beyond the bytes: the undo history, character and word
// boundaries as Qt's text boxes find them, and offsets in the characters Qt counts. No widgets.
class PaneDocument
{
public:
    using Kind = EditKind;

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
    void endRun() { m_history.endRun(); }

    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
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
    // After a new text: no undo history, no offsets counted.
    void forgetHistory();
    Change apply(qsizetype from, qsizetype length, QByteArrayView utf8);
    std::optional<Change> replay(const UndoHistory::Step *step, bool back);
    qsizetype graphemeBoundary(qsizetype position, bool forward) const;
    // The code points of the line around position, no further than a bounded stretch each way.
    QString stretchAround(qsizetype position, qsizetype *start) const;

    PaneText m_text;
    mutable Utf16Offsets m_offsets;
    UndoHistory m_history;
};
