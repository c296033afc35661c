#pragma once

#include "mainwindow/mainwindow.h"
#include "app/application.h"
#include "ui/filedialog.h"
#include "ui/messagebox.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class TextPane;

// Milliseconds of wall time that work takes.
double Milliseconds(const std::function<void()> &work);
// The CPU time of all the program's threads.
double CpuMs();

// Message boxes that nobody answers: a case that shows one says so and goes on.
class Silent final : public MessageBoxes
{
public:
    void show(QWidget *, Icon, const QString &title, const QString &text) override;
};

// Confirms the same name in every dialog.
class Confirming final : public FileDialog
{
public:
    explicit Confirming(QString name) : m_name(std::move(name)) {}
    bool showOpen(QWidget *) override { return true; }
    bool showSave(QWidget *) override { return true; }
    QString fileName() const override { return m_name; }
    void rename(const QString &name) { m_name = name; }

private:
    QString m_name;
};

// The program's main window, driven through its controls by name; its dialogs confirm file.
struct DrivenWindow
{
    Silent boxes;
    Application application{boxes};
    Confirming *cdlg;
    QPointer<MainWindow> main;

    explicit DrivenWindow(const QString &file);

    TextPane *pane(const char *name) const;
    void click(const char *name) const;
    void trigger(const char *name) const;
    void showBlankMarks(bool show) const;

    // Until what changed is painted and no event waits.
    void settle() const;
    // The time a command takes until the program is idle: what changed painted, no event
    // waiting, and the CPU time of its threads no longer growing over a quiet spell, which is
    // not counted.
    double timed(const std::function<void()> &command) const;
    // The median time of typing one character at the end of the WIP pane.
    double typeAtEnd() const;
    // The longest pass of the event loop over forMs: how long the program keeps a user waiting.
    double longestPass(int forMs) const;
};
