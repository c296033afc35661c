#include "app/msgbox.h"
#include "app/shell.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Trickpack Maker");
    QApplication::setApplicationVersion("1.00");
    QApplication::setWindowIcon(QIcon(":/icon.png"));

    QtMsgBox boxes;
    Shell shell(boxes);
    shell.start();
    return QApplication::exec();
}
