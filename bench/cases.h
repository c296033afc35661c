#pragma once

#include "caseresult.h"

#include <QList>
#include <QString>

// A measured case: its name, the goal printed beside its figures, and the lists it runs on.
struct BenchCase
{
    enum class Lists { EverySize, LargestSize, OneLine };

    QString name;
    QString goal;
    Lists lists;
    // Runs where a screen reader can listen: on an accessibility bus, a private one if need be.
    bool screenReader = false;
};

// Every case, in the order the table prints them; start-up is measured apart.
const QList<BenchCase> &benchCases();

// Runs the case, on the real main window in this process or, for keystrokes typed through the
// X server, in a program process that this one watches; file is the cheat list it works on.
CaseResult runCase(const QString &name, const QString &file);

// The program's side of the keystrokes typed through the X server: the main window on the
// cheat list, taking commands on standard input and answering on standard output.
int serveTyping(const QString &file);

