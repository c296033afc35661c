#pragma once

#include <QString>

// The benchmark of line breaking on lines of megabytes: Ctrl+End until the program is idle in
// the WIP pane holding the text (which must find every break opportunity before the last row),
// beside the time Qt's finder alone takes to find those of the same text.

// Writes each text into folder, measures it in a process of its own and prints the table. scale
// sizes the texts (1: as the table's header says).
void runLineBreaks(const QString &folder, double scale);

// Opens the file in this process and prints "ctrl_end<TAB>ms" on standard output.
int measureCtrlEnd(const QString &file);
