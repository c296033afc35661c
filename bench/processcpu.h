#pragma once

#include <QElapsedTimer>

// The CPU time of all the threads of process pid in nanoseconds.
qint64 CpuNs(qint64 pid);

// Waits until process pid has used no CPU over a quiet spell of quietNs and returns when it
// last did, on the given clock: neither the spell nor the looking is counted. Gives up at
// giveUpNs on that clock.
qint64 LastBusyNs(qint64 pid, const QElapsedTimer &clock, qint64 quietNs = 20'000'000,
                  qint64 giveUpNs = 20'000'000'000);

// Waits the same way and returns the process's CPU time when it went quiet, or -1 when it did
// not within giveUpMs.
qint64 CpuWhenIdleNs(qint64 pid, qint64 quietNs = 20'000'000, int giveUpMs = 20000);
