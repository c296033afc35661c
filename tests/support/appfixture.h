#pragma once

#include "app/application.h"
#include "controls.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowdefinition.h"
#include "view/textpane.h"
#include "recordingmessageboxes.h"
#include "scriptedfiledialog.h"

#include <QMainWindow>
#include <QPointer>
#include <QtTest>

// The program started as main() starts it, with its message boxes recorded and its file dialog
// scripted.
struct AppFixture
{
    RecordingMessageBoxes boxes;
    Application application{boxes};
    ScriptedFileDialog *fileDialog = new ScriptedFileDialog;
    QPointer<MainWindow> window = application.start(std::unique_ptr<FileDialog>(fileDialog));

    ~AppFixture()
    {
        QApplication::closeAllWindows();
    }

    template <typename T = QWidget>
    T *control(const char *name) const
    {
        return Controls::find<T>(window, name);
    }

    TextPane *wip() const { return control<TextPane>(MainWindowNames::wipPane); }
    TextPane *final() const { return control<TextPane>(MainWindowNames::finalPane); }

    // Runs a main window command by its button's or its menu item's name.
    void trigger(const char *name) const { Controls::trigger(window, name); }

    // Opens a secondary window (CodeSourceNames::window or HelpNames::window) from the main
    // window's menu.
    QMainWindow *open(const QString &name) const
    {
        trigger(name == CodeSourceNames::window ? SharedItems::mainWindowCodes : SharedItems::general);
        const QList<QMainWindow *> shown = Controls::shownWindows(name);
        return shown.size() == 1 ? shown.first() : nullptr;
    }
};
