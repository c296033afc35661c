#pragma once

#include <QByteArray>
#include <QList>

// What kind of edit a change is: a run of typing, of Backspace or of Delete undoes as one step;
// a paste (or a drop) is a step of its own that typing may go on from. Other comes last.
enum class EditKind { Typing, Backspace, Delete, Paste, Other };

// The steps that take edits back and make them again, kept apart from the text they apply to,
// as Scintilla keeps its undo history apart from its buffer: the document applies a step, the
// history only says which one and joins each edit to the run it goes on from.
class UndoHistory
{
public:
    // The bytes at from that removed held, and those that took their place.
    struct Step
    {
        qsizetype from;
        QByteArray removed;
        QByteArray inserted;
        EditKind kind;
        // Which insertion last added to inserted, counted over the history's life.
        quint64 insertion = 0;
    };

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    // An edit made: removed, at from, gave way to inserted. It joins the run before it or starts
    // a step of its own, and nothing is left to redo.
    void record(qsizetype from, const QByteArray &removed, QByteArrayView inserted, EditKind kind);
    // Ends the current run, so that the next edit is a step of its own.
    void endRun() { m_runOpen = false; }
    // The step to take back (or to make again), moved to the other side; null when there is none.
    // It stays valid until the history next changes.
    const Step *undo() { return replay(m_undo, m_redo); }
    const Step *redo() { return replay(m_redo, m_undo); }
    void clear();

private:
    bool joinsRun(qsizetype from, const QByteArray &removed, QByteArrayView inserted, EditKind kind) const;
    const Step *replay(QList<Step> &from, QList<Step> &to);

    QList<Step> m_undo;
    QList<Step> m_redo;
    bool m_runOpen = false;
    // How many insertions were made, undo and redo not counting: they put back text inserted before.
    quint64 m_insertions = 0;
};
