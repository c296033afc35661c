#pragma once

#include <QString>

class QWidget;

// The main window's open and save dialog. One file name, shared by both dialogs, starts empty,
// becomes the full path the user confirms and survives a cancelled dialog; each dialog starts
// in its folder with its name selected; the first dialog of a run starts in the user's documents.
class FileDialog
{
public:
    virtual ~FileDialog() = default;

    // Each shows its dialog over owner and returns when the user closes it: true when a name
    // was confirmed.
    virtual bool showOpen(QWidget *owner) = 0;
    virtual bool showSave(QWidget *owner) = 0;
    virtual QString fileName() const = 0;
};

class QtFileDialog final : public FileDialog
{
public:
    bool showOpen(QWidget *owner) override;
    bool showSave(QWidget *owner) override;
    QString fileName() const override { return m_fileName; }

private:
    bool show(QWidget *owner, bool save);

    QString m_fileName;
};
