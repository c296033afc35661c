#pragma once

#include "app/application.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/textpane.h"
#include "recordingmsgbox.h"
#include "scriptedfiledialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QtTest>

// A main window started as the program starts it, with its message boxes recorded and its
// file dialog scripted.
struct MainWindowFixture
{
    RecordingMsgBox boxes;
    Shell shell{boxes};
    ScriptedFileDialog *cdlg = new ScriptedFileDialog;
    QPointer<frm1> window = shell.start(std::unique_ptr<FileDialog>(cdlg));

    template <typename T = QWidget>
    T *control(const char *name) const
    {
        auto *found = window->findChild<T *>(name);
        if (!found)
            qFatal("no control named %s", name);
        return found;
    }

    TextPane *wip() const { return control<TextPane>("Text1"); }
    TextPane *final() const { return control<TextPane>("Text2"); }

    // Runs a command by its button's or its menu item's name.
    void trigger(const char *name) const
    {
        if (auto *item = window->findChild<QAction *>(name))
            item->trigger();
        else
            control<QAbstractButton>(name)->click();
    }
};
