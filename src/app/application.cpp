/*
 * Creates and keeps the program's windows: start builds the main window, and connectRequests
 * routes each window's code-source, help and exit signals back here. The code source and help
 * windows are made by showInFront on first request and held in QPointers, which turn null when a
 * window is destroyed, so the next request builds a new one.
 */
#include "application.h"

#include "codesource/codesourcewindow.h"
#include "help/helpwindow.h"
#include "mainwindow/mainwindow.h"
#include "ui/filedialog.h"

#include <QApplication>

Application::Application(MessageBoxes &boxes)
    : m_boxes(boxes)
{
}

Application::~Application()
{
    // A QPointer whose window is gone yields null, and deleting null does nothing.
    delete m_main;
    delete m_codeSource;
    delete m_help;
}

MainWindow *Application::start(std::unique_ptr<FileDialog> fileDialog)
{
    m_main = new MainWindow(m_boxes, std::move(fileDialog));
    connectRequests(m_main);
    m_main->show();
    return m_main;
}

void Application::connectRequests(ProgramWindow *window)
{
    // With the window as context object, each connection ends when that window is destroyed.
    QObject::connect(window, &ProgramWindow::codeSourceRequested, window, [this] { showCodeSource(); });
    QObject::connect(window, &ProgramWindow::helpRequested, window, [this] { showHelp(); });
    QObject::connect(window, &ProgramWindow::exitRequested, window, [this] { endProgram(); });
}

template <typename Window>
void Application::showInFront(QPointer<Window> &window)
{
    if (!window) {
        window = new Window(m_boxes);
        connectRequests(window);
    }
    // Only the minimised bit is cleared, so a maximised window stays maximised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void Application::showCodeSource()
{
    showInFront(m_codeSource);
}

void Application::showHelp()
{
    showInFront(m_help);
}

void Application::endProgram()
{
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}
