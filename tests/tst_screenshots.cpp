// Shows the windows on a real X server and saves what the user sees as PNG files, for people
// to look at and for the README.

#include "mainwindowfixture.h"

#include <QDir>
#include <QScreen>

class tst_Screenshots : public QObject
{
    Q_OBJECT

private slots:
    void mainWindow();
    void secondaryWindows_data();
    void secondaryWindows();
};

namespace {

// Makes SCREENSHOT_DIR if it is missing, grabs the window's area from its screen by window id and
// writes it there as name.png. An empty path tells the caller the save failed.
QString Save(QWidget *window, const QString &name)
{
    QDir().mkpath(SCREENSHOT_DIR);
    const QString path = QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(name);
    const QPixmap shot = window->screen()->grabWindow(window->winId());
    return shot.save(path) ? path : QString();
}

} // namespace

void tst_Screenshots::mainWindow()
{
    MainWindowFixture main;
    // The window is filled and put through two steps before it is shot, so the picture shows it in
    // use.
    main.wip()->setWholeText("_S ULUS-10041\r\n_G Example Game\r\n_C0 Infinite Health\r\n"
                             "_L 0x2012F3A8 0x000003E7\r\n");
    main.trigger("transfer");
    QTest::mouseClick(main.control("opt"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(main.window));

    const QString path = Save(main.window, "main-window");
    QVERIFY(!path.isEmpty());
    // The grab is in device pixels, so the image is the window's size times its device pixel
    // ratio.
    QCOMPARE(QImage(path).size(), main.window->size() * main.window->devicePixelRatio());
}

void tst_Screenshots::secondaryWindows_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("click");
    // Each row names the main window's action that opens the window, that window's object name and
    // a control clicked inside it before the shot.
    QTest::newRow("code source") << "mnuDatabase" << "tools" << "cmdhelp";
    QTest::newRow("help") << "mnugeneral" << "Help" << "opt";
}

void tst_Screenshots::secondaryWindows()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, click);

    MainWindowFixture main;
    main.control<QAction>(item.toLatin1())->trigger();
    QWidget *shown = nullptr;
    // The last top-level widget with that object name is taken, whether it is shown or not.
    for (QWidget *candidate : QApplication::topLevelWidgets()) {
        if (candidate->objectName() == window)
            shown = candidate;
    }
    QVERIFY(shown);
    QTest::mouseClick(shown->findChild<QWidget *>(click), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QVERIFY(!Save(shown, window.toLower() + "-window").isEmpty());
    shown->close();
}

QTEST_MAIN(tst_Screenshots)
#include "tst_screenshots.moc"
