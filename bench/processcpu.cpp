#include "processcpu.h"

#include <QDir>
#include <QFile>
#include <QThread>

// From /proc/PID/task/*/schedstat: finer than the clock ticks of /proc/PID/stat, so idle is seen
// as soon as it begins, and read from outside, so the looking costs the process nothing.
qint64 CpuNs(qint64 pid)
{
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task + "/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            total += schedstat.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

namespace {

// Polls until the CPU time has stood still for quietNs; returns when it last moved and its value.
bool WaitQuiet(qint64 pid, const QElapsedTimer &clock, qint64 quietNs, qint64 giveUpNs, qint64 &lastBusy,
               qint64 &cpu)
{
    cpu = -1;
    lastBusy = clock.nsecsElapsed();
    while (clock.nsecsElapsed() - lastBusy < quietNs) {
        if (clock.nsecsElapsed() >= giveUpNs)
            return false;
        const qint64 now = CpuNs(pid);
        if (now != cpu) {
            cpu = now;
            lastBusy = clock.nsecsElapsed();
        }
        QThread::usleep(500);
    }
    return true;
}

} // namespace

qint64 LastBusyNs(qint64 pid, const QElapsedTimer &clock, qint64 quietNs, qint64 giveUpNs)
{
    qint64 lastBusy = 0, cpu = 0;
    WaitQuiet(pid, clock, quietNs, giveUpNs, lastBusy, cpu);
    return lastBusy;
}

qint64 CpuWhenIdleNs(qint64 pid, qint64 quietNs, int giveUpMs)
{
    QElapsedTimer clock;
    clock.start();
    qint64 lastBusy = 0, cpu = 0;
    return WaitQuiet(pid, clock, quietNs, giveUpMs * 1'000'000LL, lastBusy, cpu) ? cpu : -1;
}
