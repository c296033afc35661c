#include "ui/messagebox.h"
#include "app/application.h"
#include "core/version.h"
#include "ui/filedialog.h"

#include <QApplication>
#include <QIcon>

#include <csignal>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(TRICKPACK_APPLICATION_NAME);
    QApplication::setApplicationVersion(TRICKPACK_VERSION);
    QApplication::setDesktopFileName(TRICKPACK_APP_ID);
    QApplication::setWindowIcon(QIcon(":/icon.png"));

#ifdef SIGXFSZ
    // Past the file-size limit a save should fail with an error report, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    QtMsgBox boxes;
    Shell shell(boxes);
    shell.start(std::make_unique<QtFileDialog>());
    return QApplication::exec();
}
