#pragma once

#include <QString>

// One measured case, run in a process of its own so that memory peaks do not mix.
struct CaseResult
{
    double ms = 0;
    double floorMs = 0;
    double peakRssMb = 0;
    QString note;
};

// Runs the case on the real main window; file is the cheat list it works on.
CaseResult RunCase(const QString &name, const QString &file);
