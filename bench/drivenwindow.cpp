/*
 * Drives the program's main window through its named controls and times commands until the program
 * is idle. The constructor starts the Application with a Confirming dialog and waits for the
 * window to show. timed runs a command, settles events, then waits in 20 ms spells until the
 * process's CPU time stops growing. typeAtEnd and longestPass build on settle and timed.
 */
#include "drivenwindow.h"

#include "caseresult.h"

#include "mainwindow/mainwindowdefinition.h"
#include "ui/namedchild.h"
#include "view/textpane.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtTest/QTest>

#include <ctime>

namespace {

// How long the program must stay quiet to count as idle.
constexpr int QuietMs = 20;

} // namespace

double Milliseconds(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

double CpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // For example 2 s and 500,000,000 ns give 2,000 + 500 = 2,500 ms.
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void Silent::show(QWidget *, Icon, const QString &title, const QString &text)
{
    qWarning("unexpected message box: %s: %s", qPrintable(title), qPrintable(text));
}

// cdlg is initialised before main because the members are declared in that order, so the pointer
// is set before start takes ownership of the dialog.
DrivenWindow::DrivenWindow(const QString &file)
    : cdlg(new Confirming(file)), main(application.start(std::unique_ptr<FileDialog>(cdlg)))
{
    if (!QTest::qWaitForWindowExposed(main))
        qFatal("the main window did not show");
    settle();
}

TextPane *DrivenWindow::pane(const char *name) const
{
    return namedChild<TextPane>(main, name);
}

void DrivenWindow::click(const char *name) const
{
    namedChild<QAbstractButton>(main, name)->click();
}

void DrivenWindow::trigger(const char *name) const
{
    namedChild<QAction>(main, name)->trigger();
}

void DrivenWindow::showBlankMarks(bool show) const
{
    namedChild<QAction>(main, MainWindowNames::showBlanksItem)->setChecked(show);
}

void DrivenWindow::settle() const
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

double DrivenWindow::timed(const std::function<void()> &command) const
{
    QElapsedTimer clock;
    clock.start();
    command();
    settle();
    double done = clock.nsecsElapsed() / 1e6;
    // At most 500 spells, about 10 s of waiting. A spell counts as quiet when CPU time grew by
    // less than 2 ms, and done moves forward only after a busy spell, so the final quiet spell is
    // never counted.
    for (int spell = 0; spell < 500; ++spell) {
        const double cpuBefore = CpuMs();
        QEventLoop loop;
        QTimer::singleShot(QuietMs, &loop, &QEventLoop::quit);
        loop.exec();
        if (CpuMs() - cpuBefore < QuietMs / 10.0)
            break;
        done = clock.nsecsElapsed() / 1e6;
    }
    return done;
}

double DrivenWindow::typeAtEnd() const
{
    TextPane *wip = pane(MainWindowNames::wipPane);
    wip->setFocus();
    QTest::keyClick(wip, Qt::Key_End, Qt::ControlModifier);
    settle();
    const qsizetype before = wip->text().size();
    QList<double> times;
    for (int key = 0; key < 5; ++key)
        times << timed([wip] { QTest::keyClick(wip, Qt::Key_X); });
    // Five clicks must add exactly five characters; otherwise the time would not be of typing.
    if (wip->text().size() != before + 5)
        qFatal("the typed characters did not reach the WIP pane");
    return median(times);
}

double DrivenWindow::longestPass(int forMs) const
{
    double longest = 0;
    QElapsedTimer total, pass;
    total.start();
    pass.start();
    QTimer tick;
    // A zero-interval timer fires once each loop pass, so the gap between two timeouts is the
    // length of one pass.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, pass.nsecsElapsed() / 1e6);
        pass.restart();
    });
    tick.start(0);
    while (total.elapsed() < forMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return longest;
}
