/*
 * Runs the shapes benchmark in two roles. As parent, runShapes writes each shape's big text and
 * its 4 KB twin, runs this program as a child once per text and marks setting, and prints the
 * collected rows as tables or CSV. As child, measureShape opens one file in the main window, times
 * the moves and edits, and prints one line per measure. runMeasuringChild joins the two: it starts
 * the child and parses those lines into a map keyed by the names in Moves and Edits, which the
 * printers then look up.
 */
#include "shapes.h"

#include "caseresult.h"
#include "drivenwindow.h"

#include "mainwindow/mainwindowdefinition.h"
#include "view/textpane.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTextStream>
#include <QtTest/QTest>

#include <functional>

namespace {

constexpr qint64 MiB = 1024 * 1024;
// The small text each edit is compared with.
constexpr qint64 TwinBytes = 4096;
// Each edit is made once, then this many times measured.
constexpr int Repeats = 40;

// One text of the benchmark: make is called twice per shape, once with the scaled size and once
// with TwinBytes, and returns that many bytes.
struct Shape
{
    QString name;
    qint64 bytes; // at scale 1
    std::function<QByteArray(qint64 bytes)> make;
    // Where the edits are made: at the text's start (where a user edits the codes before the
    // blanks), or at the start of the line in its middle (the middle itself in a one-line text).
    bool editAtStart = false;
};

// Appends unit until the text holds at least bytes, then cuts the last copy short. Reserving one
// unit more keeps the appends from growing the buffer. Example: unit "\r\n" and 5 bytes give
// "\r\n\r\n\r".
QByteArray repeatedTo(QByteArrayView unit, qint64 bytes)
{
    QByteArray text;
    text.reserve(bytes + unit.size());
    while (text.size() < bytes)
        text += unit;
    text.truncate(bytes);
    return text;
}

// Whole lines of codes, about a hundredth of the bytes, then the rest of them in unit.
QByteArray codesThen(QByteArrayView unit, qint64 bytes)
{
    QByteArray codes = cheatList(std::max<qint64>(bytes / 100, 64), false);
    // Cutting after the last CR LF leaves the codes on whole lines, so the unit starts a line of
    // its own. A 20 MiB shape asks for 209,715 bytes of codes; the 4 KB twin asks for 64.
    codes.truncate(codes.lastIndexOf("\r\n") + 2);
    return codes + repeatedTo(unit, bytes - codes.size());
}

// Built on the first call and kept for the program's life; this order is the order of the rows in
// both printouts.
const QList<Shape> &shapes()
{
    static const QList<Shape> list = {
        {"one letter, one line", 16 * MiB, [](qint64 n) { return repeatedTo("a", n); }},
        {"hex digits, one line", 16 * MiB, [](qint64 n) { return repeatedTo("0123456789ABCDEF", n); }},
        {"NULs", 64 * MiB, [](qint64 n) { return QByteArray(n, '\0'); }},
        {"lines of 100 KB of one letter", 16 * MiB,
         [](qint64 n) { return repeatedTo(QByteArray(100 * 1000, 'a') + "\r\n", n); }},
        {"words, one line", 8 * MiB, [](qint64 n) { return cheatList(n, true); }},
        {"line breaks only", 16 * MiB, [](qint64 n) { return repeatedTo("\r\n", n); }},
        {"codes, then blank lines", 20 * MiB, [](qint64 n) { return codesThen("\r\n", n); }, true},
        {"codes, then blanks on one line", 20 * MiB, [](qint64 n) { return codesThen(" ", n); }, true},
        {"10 MB list", 10 * MiB, [](qint64 n) { return cheatList(n, false); }},
        {"50 MB list", 50 * MiB, [](qint64 n) { return cheatList(n, false); }},
    };
    return list;
}

// The measures, in the order they are made and printed; the edits after the moves.
const QStringList Moves = {"open", "ctrl_end", "ctrl_home", "page_down", "click"};
const QStringList Edits = {"letter", "return", "backspace_join", "paste_line", "undo"};

// The file, the marks setting and the edit place reach the child as command-line arguments.
Measures runChild(const QString &file, bool marks, bool editAtStart)
{
    QStringList arguments{"--shape", file, "--marks", marks ? "on" : "off"};
    if (editAtStart)
        arguments << "--edit-at-start";
    return runMeasuringChild(arguments);
}

QString number(double value, int decimals = 1)
{
    return QString::number(value, 'f', decimals);
}

// megabytes is the big text's scaled size in MiB; big and twin hold the measures of the big text
// and its 4 KB twin, indexed by marks.
struct Measured
{
    QString name;
    double megabytes;
    Measures big[2]; // marks off, on
    Measures twin[2];
};

// The first table shows marks on only and sets each Open's ms per MB beside the "50 MB list"
// row's. If that row is missing or its Open is 0 ms, the column shows "-". Example: 1000 ms for 50
// MB is 20 ms/MB, so 300 ms for 10 MB shows 1.50.
void printTables(const QList<Measured> &rows)
{
    QTextStream out(stdout);
    double listMsPerMb = 0;
    for (const Measured &row : rows) {
        if (row.name == "50 MB list")
            listMsPerMb = row.big[1]["open"] / row.megabytes;
    }
    out << "\nshapes: Open and moves, marks on (ms; goals: Open within 1.5 x the 50 MB list's ms per MB, "
           "Ctrl+End < 100 ms)\n";
    out << QStringLiteral("%1 %2 %3 %4 %5").arg("shape", -32).arg("MB", 5).arg("open", 8).arg("ms/MB", 7).arg("x list", 7);
    // mid(1) skips "open", which has its own columns.
    for (const QString &move : Moves.mid(1))
        out << QStringLiteral(" %1").arg(move, 9);
    out << '\n';
    for (const Measured &row : rows) {
        const double perMb = row.big[1]["open"] / row.megabytes;
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(row.name, -32).arg(number(row.megabytes, 0), 5).arg(number(row.big[1]["open"]), 8)
                   .arg(number(perMb, 2), 7).arg(listMsPerMb > 0 ? number(perMb / listMsPerMb, 2) : "-", 7);
        for (const QString &move : Moves.mid(1))
            out << QStringLiteral(" %1").arg(number(row.big[1][move], 2), 9);
        out << '\n';
    }
    out << "\nshapes: edits (ms, median of " << Repeats << " after a first; each beside the same edit in 4 KB of the "
        << "same shape, goal: ratio <= 1.2)\n";
    out << QStringLiteral("%1 %2").arg("shape", -32).arg("marks", 5);
    for (const QString &edit : Edits)
        out << QStringLiteral(" %1").arg(edit, 20);
    out << '\n';
    for (const Measured &row : rows) {
        // Each shape takes two lines, marks on first; the name appears only on that first line.
        for (int marks : {1, 0}) {
            out << QStringLiteral("%1 %2").arg(marks ? row.name : QString(), -32).arg(marks ? "on" : "off", 5);
            for (const QString &edit : Edits) {
                const double big = row.big[marks][edit];
                const double twin = row.twin[marks][edit];
                out << QStringLiteral(" %1").arg(QStringLiteral("%1/%2=%3").arg(number(big, 2), number(twin, 2),
                                                                                 number(big / twin, 2)), 20);
            }
            out << '\n';
        }
    }
}

// One line per shape, marks setting and measure, marks on first and moves before edits. The name
// is quoted because shape names contain commas.
void printCsv(const QList<Measured> &rows)
{
    QTextStream out(stdout);
    out << "shape,size_mb,marks,measure,ms,twin_ms\n";
    for (const Measured &row : rows) {
        for (int marks : {1, 0}) {
            for (const QString &measure : Moves + Edits) {
                out << '"' << row.name << "\"," << row.megabytes << ',' << (marks ? "on" : "off") << ','
                    << measure << ',' << number(row.big[marks][measure], 3) << ','
                    << number(row.twin[marks][measure], 3) << '\n';
            }
        }
    }
}

// Makes the edit once, then Repeats times, each until what it changed is painted; the median.
double editTime(const DrivenWindow &window, const std::function<void()> &edit)
{
    // This first run is made and settled but not timed, so the median is over the Repeats timed
    // runs only.
    edit();
    window.settle();
    QList<double> times;
    for (int repeat = 0; repeat < Repeats; ++repeat) {
        times << Milliseconds([&] {
            edit();
            window.settle();
        });
    }
    return median(times);
}

// The child's output line: measure name, a tab, milliseconds. runMeasuringChild keeps only lines
// that split into two fields at tabs.
void print(const char *measure, double ms)
{
    std::printf("%s\t%f\n", measure, ms);
}

} // namespace

// A failed open or a short write ends the program through qFatal, so no measure runs on a partial
// file.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Runs this same executable with forwarded standard error and captured standard output, waiting
// with no time limit. An abnormal exit or a nonzero code is fatal. A repeated measure name keeps
// the last value, and a field that is not a number reads as 0.
Measures runMeasuringChild(const QStringList &arguments)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        qFatal("the measure %s failed", qPrintable(arguments.join(' ')));
    Measures measures;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 2)
            measures.insert(QString::fromUtf8(fields[0]), fields[1].toDouble());
    }
    return measures;
}

// Builds one chunk of at most 1 MiB and repeats it, so texts above 1 MiB reuse the same codes and
// a seam may cut a line. Every 16th code is preceded by a header line. Each code line's address is
// 4 above the last; code 0 gives "_L 0x2012F3A8 0x00000000", 26 bytes with CR LF.
QByteArray cheatList(qint64 bytes, bool oneLine)
{
    QByteArray chunk;
    // The size is checked only before each code, so the chunk may overshoot; the truncate below
    // cuts it back.
    for (uint code = 0; chunk.size() < std::min<qint64>(bytes, MiB); ++code) {
        if (code % 16 == 0)
            chunk += QByteArray("_C0 Infinite Health ") + QByteArray::number(code) + (oneLine ? " " : "\r\n");
        chunk += "_L 0x" + QByteArray::number(0x2012F3A8u + code * 4, 16).toUpper() + " 0x"
                 + QByteArray::number(code * 7919u, 16).toUpper().rightJustified(8, '0') + (oneLine ? " " : "\r\n");
    }
    chunk.truncate(std::min<qint64>(bytes, MiB));
    return repeatedTo(chunk, bytes);
}

void runShapes(const QString &folder, double scale, bool csv)
{
    QList<Measured> rows;
    for (const Shape &shape : shapes()) {
        const qint64 bytes = std::max<qint64>(qint64(shape.bytes * scale), TwinBytes);
        const QString big = QDir(folder).filePath("shape.txt");
        const QString twin = QDir(folder).filePath("twin.txt");
        writeFile(big, shape.make(bytes));
        writeFile(twin, shape.make(TwinBytes));
        Measured row{shape.name, double(bytes) / MiB, {}, {}};
        for (int marks : {1, 0}) {
            row.big[marks] = runChild(big, marks, shape.editAtStart);
            row.twin[marks] = runChild(twin, marks, shape.editAtStart);
        }
        rows << row;
        QFile::remove(big);
    }
    if (csv)
        printCsv(rows);
    else
        printTables(rows);
}

int measureShape(const QString &file, bool marks, bool editAtStart)
{
    DrivenWindow window(file);
    window.showBlankMarks(marks);
    TextPane *wip = window.pane(MainWindowNames::wipPane);
    print("open", window.timed([&] { window.click(MainWindowNames::openButton); }));
    // Focus and a settle come before the first timed key, so neither is counted in ctrl_end.
    wip->setFocus();
    window.settle();
    const auto key = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        return window.timed([&] { QTest::keyClick(wip, key, modifiers); });
    };
    print("ctrl_end", key(Qt::Key_End, Qt::ControlModifier));
    print("ctrl_home", key(Qt::Key_Home, Qt::ControlModifier));
    print("page_down", key(Qt::Key_PageDown));
    print("click", window.timed([&] { QTest::mouseClick(wip->viewport(), Qt::LeftButton, {}, wip->viewport()->rect().center()); }));

    const PaneText &text = wip->text();
    const qsizetype middle = text.size() / 2;
    const qsizetype line = text.lineOf(middle);
    // With editAtStart the edits go at offset 0. Otherwise they go at the start of the line
    // holding the middle offset. In a one-line text they go at the middle itself: 8,388,608 for 16
    // MiB.
    const qsizetype place = editAtStart ? 0 : text.lineCount() > 1 ? text.lineStart(line) : middle;
    // An empty selection puts the caret at place, where every edit below is made.
    wip->select(place, place);
    window.settle();

    const qsizetype size = text.size();
    print("letter", editTime(window, [&] { QTest::keyClick(wip, Qt::Key_X); }));
    print("return", editTime(window, [&] { QTest::keyClick(wip, Qt::Key_Return); }));
    // Each Backspace takes back one of the line breaks just made: two lines joined.
    print("backspace_join", editTime(window, [&] { QTest::keyClick(wip, Qt::Key_Backspace); }));
    // Letter ran Repeats + 1 times, and Return and Backspace as many times each. The text is 41
    // bytes longer only when all letters arrived and the Backspaces took back every Return.
    if (text.size() != size + Repeats + 1)
        qFatal("the keys did not reach the WIP pane");
    const QByteArray pasted = "_L 0x2012F3A8 0x000003E7\r\n";
    QApplication::clipboard()->setText(QString::fromLatin1(pasted));
    print("paste_line", editTime(window, [&] { QTest::keyClick(wip, Qt::Key_V, Qt::ControlModifier); }));
    print("undo", editTime(window, [&] { QTest::keyClick(wip, Qt::Key_Z, Qt::ControlModifier); }));
    // The 41 undos must take back exactly the 41 pastes for the size to return to its value after
    // the letters.
    if (text.size() != size + Repeats + 1)
        qFatal("the pastes were not undone");
    std::fflush(stdout);
    return 0;
}
