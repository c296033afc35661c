#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// The benchmark of shapes: texts whose shape can make a text box slow (long lines with no place
// to break, line breaks only, megabytes of blanks after the codes) beside the cheat lists, opened
// and edited in the real main window; each edit beside the same edit in 4 KB of the same shape,
// each Open beside the 50 MB list's Open per megabyte.

// Cheat-list lines of about 30 characters, CR LF ends; with oneLine, blanks instead of breaks.
QByteArray cheatList(qint64 bytes, bool oneLine);

// Writes every shape into folder, measures each in a process of its own with the blank marks on
// and off, and prints the tables. scale sizes the big texts (1: as the table's header says).
void runShapes(const QString &folder, double scale, bool csv);

// One text's measures, in this process: a line "measure<TAB>ms" for each, on standard output.
int measureShape(const QString &file, bool marks, bool editAtStart);

void writeFile(const QString &path, const QByteArray &bytes);

// What a measure run in a process of its own (this program, with arguments, on Qt's offscreen
// platform) printed: its lines "measure<TAB>ms".
using Measures = QMap<QString, double>;
Measures runMeasuringChild(const QStringList &arguments);
