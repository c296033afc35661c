#pragma once

#include "ui/filedialog.h"

#include <QPointer>
#include <QQueue>
#include <QWidget>

#include <functional>
#include <optional>

// Answers each dialog as the test scripted it: confirm a name, or cancel.
class ScriptedFileDialog final : public FileDialog
{
public:
    void willConfirm(const QString &name) { m_answers.enqueue(name); }
    void willCancel() { m_answers.enqueue(std::nullopt); }

    bool showOpen(QWidget *owner) override
    {
        ++opens;
        return answer(owner);
    }
    bool showSave(QWidget *owner) override
    {
        ++saves;
        return answer(owner);
    }
    QString fileName() const override
    {
        ++nameReads;
        if (onNameRead)
            onNameRead(nameReads);
        return m_fileName;
    }

    int opens = 0;
    int saves = 0;
    mutable int nameReads = 0;
    // Runs each time a command reads the file name, with the count so far: lets a test change
    // the file between a command's reads.
    std::function<void(int)> onNameRead;
    QPointer<QWidget> lastOwner;

private:
    bool answer(QWidget *owner)
    {
        lastOwner = owner;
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
