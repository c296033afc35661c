// The floor for start-up: the least a Qt Widgets program does to show one empty window.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Minimal Qt Window");
    window.resize(704, 440);
    window.show();
    return QApplication::exec();
}
