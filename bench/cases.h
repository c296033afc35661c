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

// A measured case: its name, the goal printed beside its figures, and the lists it runs on.
struct BenchCase
{
    enum class Lists { EverySize, LargestSize, OneLine };

    QString name;
    QString goal;
    Lists lists;
};

// Every case, in the order the table prints them; start-up is measured apart.
const QList<BenchCase> &benchCases();

// Runs the case on the real main window; file is the cheat list it works on.
CaseResult runCase(const QString &name, const QString &file);

double median(QList<double> values);
