// The floor for start-up: the least a Qt Widgets program does to show one empty window, as large
// as the main window's client area.
#include "mainwindow/mainwindowdefinition.h"
#include "ui/windowbuilder.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Minimal Qt Window");
    window.resize(toPixels({0, 0, mainWindowDefinition.clientWidth, mainWindowDefinition.clientHeight}).size());
    window.show();
    return QApplication::exec();
}
