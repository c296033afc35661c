#include "app/application.h"
#include "version.h"
#include "ui/applicationicon.h"
#include "ui/filedialog.h"
#include "ui/messagebox.h"

#include <QApplication>

#include <csignal>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(TRICKPACK_APPLICATION_NAME);
    QApplication::setApplicationVersion(TRICKPACK_VERSION);
    QApplication::setDesktopFileName(TRICKPACK_APP_ID);
    QApplication::setWindowIcon(applicationIcon());

    // A failed write is reported to the user, never fatal: past the file-size limit and to a
    // reader that went away, the call fails with an error number instead.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif

    QtMessageBoxes boxes;
    Application application(boxes);
    application.start(std::make_unique<QtFileDialog>());
    return QApplication::exec();
}
