/*
 * Plays back the answers a test queued for file dialogs. Each ShowOpen or ShowSave counts itself
 * and takes the next queued answer, first in first out. A name is kept for FileName and the call
 * returns true. A cancel returns false and keeps the earlier name. An unexpected dialog stops the
 * test.
 */
#pragma once

#include "ui/filedialog.h"

#include <QQueue>
#include <optional>

// Answers each dialog as the test scripted it: confirm a name, or cancel.
class ScriptedFileDialog final : public FileDialog
{
public:
    void willConfirm(const QString &name) { m_answers.enqueue(name); }
    void willCancel() { m_answers.enqueue(std::nullopt); }

    bool ShowOpen() override { ++opens; return answer(); }
    bool ShowSave() override { ++saves; return answer(); }
    QString FileName() const override { return m_fileName; }

    int opens = 0;
    int saves = 0;

private:
    bool answer()
    {
        if (m_answers.isEmpty())
            qFatal("a file dialog was shown that the test did not expect");
        const std::optional<QString> next = m_answers.dequeue();
        if (next)
            m_fileName = *next;
        return next.has_value();
    }

    QQueue<std::optional<QString>> m_answers;
    QString m_fileName;
};
