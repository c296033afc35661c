#pragma once

#include <QList>
#include <QString>

// One measured case, run in a process of its own so that memory peaks do not mix.
struct CaseResult
{
    double ms = 0;
    double floorMs = 0;
    double peakRssMb = 0;
    QString note;
    // Resident memory a command added, for the cases that measure it; negative where none.
    double rssGrowthMb = -1;
};

// The middle one of values, the higher middle one of an even count.
double median(QList<double> values);
