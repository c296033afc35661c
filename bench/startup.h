#pragma once

#include <QString>

// Milliseconds from starting program until a top-level window with that title is mapped on
// the X server and the process is idle; a negative number when it could not be measured.
double MeasureStartup(const QString &program, const QString &title);
