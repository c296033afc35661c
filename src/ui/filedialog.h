#pragma once

#include <QString>

// The main window's open and save dialog. One file name, shared by both dialogs, starts empty,
// becomes the full path the user confirms and survives a cancelled dialog; each dialog starts
// with it selected.
class FileDialog
{
public:
    virtual ~FileDialog() = default;

    // Each returns when the user closes the dialog: true when a name was confirmed.
    virtual bool ShowOpen() = 0;
    virtual bool ShowSave() = 0;
    virtual QString FileName() const = 0;
};

class QtFileDialog final : public FileDialog
{
public:
    bool ShowOpen() override;
    bool ShowSave() override;
    QString FileName() const override { return m_fileName; }

private:
    bool show(bool save);

    QString m_fileName;
};
