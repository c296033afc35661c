// trickpack-bench: times the real main window on big cheat lists against floors measured on
// the same machine in the same run, and prints one table (or CSV with --csv).
//
//   trickpack-bench [--sizes 1,10,50] [--starts 11] [--csv]
//   trickpack-bench --shapes [--scale 1] [--csv]
//   trickpack-bench --flat-review
//   trickpack-bench --line-breaks [--scale 1]
//
// Start-up and the keystrokes typed through the X server need an X server ($DISPLAY); every
// other case runs on Qt's offscreen platform. Each case runs in a process of its own; the one
// with a screen reader listening gets a private D-Bus session when there is no accessibility bus.

#include "cases.h"
#include "flatreview.h"
#include "linebreaks.h"
#include "mainwindow/mainwindowdefinition.h"
#include "shapes.h"
#include "startup.h"
#include "typing.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// One printed row: a case at one list size, with sizeMb 0 for start-up, which has no list.
struct Row
{
    QString name;
    double sizeMb = 0;
    CaseResult result;
};


// Stops unless exactly the requested number of bytes is written, so cheatList must return a list
// of that size.
void WriteCheatList(const QString &path, qint64 bytes, bool oneLine)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(cheatList(bytes, oneLine)) != bytes)
        qFatal("cannot write %s", qPrintable(path));
}

// Runs the case by starting this same program again with --case and --file on Qt's offscreen
// platform, so each case has its own process and memory peak. Standard error passes through to the
// terminal.
CaseResult RunChild(const BenchCase &benchCase, const QString &file)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QString program = QCoreApplication::applicationFilePath();
    QStringList arguments{"--case", benchCase.name, "--file", file};
    // The screen-reader case without an answering accessibility bus runs under
    // TRICKPACK_WITH_SESSION_BUS, with this program as its first argument.
    if (benchCase.screenReader && !accessibilityBusAnswers()) {
        arguments.prepend(program);
        program = TRICKPACK_WITH_SESSION_BUS;
    }
    child.start(program, arguments);
    // No timeout: a case runs as long as it needs.
    child.waitForFinished(-1);
    // The figures are the last line: daemons of a private D-Bus session may print before it.
    const QStringList fields =
        QString::fromUtf8(child.readAllStandardOutput()).trimmed().split('\n').last().split('\t');
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || fields.size() < 4)
        qFatal("case %s failed", qPrintable(benchCase.name));
    // The fields are ms, floor, peak, growth and an optional note, while CaseResult's order puts
    // note before rssGrowthMb, which is why fields[3] comes last here.
    return {fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble(), fields.value(4), fields[3].toDouble()};
}

// Program and minimal window alternate runs, so drift on the machine affects both alike, and the
// median of each is kept.
Row Startup(int starts)
{
    QList<double> program, floor;
    for (int run = 0; run < starts; ++run) {
        program << MeasureStartup(TRICKPACK_PROGRAM, mainWindowDefinition.caption);
        floor << MeasureStartup(TRICKPACK_MINIMAL_WINDOW, "Minimal Qt Window");
    }
    Row row{"startup", 0, {median(program), median(floor), 0, {}}};
    // A negative median means the start-ups were not measured.
    if (row.result.ms < 0)
        row.result.note = "not measured: no X server ($DISPLAY)";
    return row;
}

// Start-up is not in benchCases, so its goal is given here; an unknown name gets an empty goal.
QString goalOf(const QString &name)
{
    if (name == "startup")
        return "ratio < 1.5";
    for (const BenchCase &benchCase : benchCases()) {
        if (benchCase.name == name)
            return benchCase.goal;
    }
    return {};
}

QString Number(double value, int decimals = 1)
{
    return QString::number(value, 'f', decimals);
}

// With no floor, or with ms negative, the ratio is "-"; 300 ms over a 150 ms floor gives "2.00".
QString Ratio(const CaseResult &result)
{
    return result.floorMs > 0 && result.ms >= 0 ? Number(result.ms / result.floorMs, 2) : QString("-");
}

void PrintCsv(const QList<Row> &rows)
{
    QTextStream out(stdout);
    // rss_growth_mb is left empty where the case measured none, which is marked by a negative
    // value.
    out << "case,size_mb,ms,floor_ms,ratio,peak_rss_mb,rss_growth_mb\n";
    for (const Row &row : rows) {
        out << row.name << ',' << row.sizeMb << ',' << Number(row.result.ms, 2) << ','
            << Number(row.result.floorMs, 2) << ',' << Ratio(row.result) << ','
            << Number(row.result.peakRssMb, 1) << ','
            << (row.result.rssGrowthMb >= 0 ? Number(row.result.rssGrowthMb, 1) : QString()) << '\n';
    }
}

void PrintTable(const QList<Row> &rows)
{
    QTextStream out(stdout);
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7  %8\n")
               .arg("case", -20).arg("MB", 4).arg("ms", 9).arg("floor ms", 9).arg("ratio", 7)
               .arg("peak MB", 8).arg("x size", 7).arg("goal");
    for (const Row &row : rows) {
        // The peak divided by the list's size: a 120 MB peak on a 50 MB list prints 2.4.
        const QString times = row.sizeMb > 0 ? Number(row.result.peakRssMb / row.sizeMb, 1) : QString("-");
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7  %8\n")
                   .arg(row.name, -20).arg(row.sizeMb, 4).arg(Number(row.result.ms), 9)
                   .arg(row.result.floorMs > 0 ? Number(row.result.floorMs) : "-", 9).arg(Ratio(row.result), 7)
                   .arg(row.result.peakRssMb > 0 ? Number(row.result.peakRssMb, 0) : "-", 8).arg(times, 7)
                   .arg(goalOf(row.name));
        if (!row.result.note.isEmpty())
            out << "    " << row.result.note << '\n';
        // The screen reader's allowance follows from the keystroke without one at the same size.
        if (row.name == "type_char_reader") {
            for (const Row &plain : rows) {
                // A type_char_x of 0.40 ms at the same size gives the goal 2 × 0.40 + 1 = 1.80 ms.
                if (plain.name == "type_char_x" && plain.sizeMb == row.sizeMb && plain.result.ms >= 0)
                    out << QStringLiteral("    goal here: <= %1 ms\n").arg(Number(2 * plain.result.ms + 1, 2));
            }
        }
    }

    // Growth: milliseconds per MB at each size; a linear figure keeps it about constant.
    out << "\ngrowth (ms per MB at each size)\n";
    // A QMap keeps the names sorted, so growth lines print in alphabetical order. One-line cases
    // are left out because their size is that of a different list.
    QMap<QString, QStringList> growth;
    for (const Row &row : rows) {
        // For example 150 ms at 10 MB gives 15.00 ms per MB.
        if (row.sizeMb > 0 && !row.name.endsWith("oneline"))
            growth[row.name] << QStringLiteral("%1 MB: %2").arg(row.sizeMb).arg(Number(row.result.ms / row.sizeMb, 2));
    }
    for (auto it = growth.cbegin(); it != growth.cend(); ++it)
        out << QStringLiteral("  %1 %2\n").arg(it.key(), -20).arg(it.value().join(", "));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Times Trickpack Maker on big cheat lists against floors measured alongside.");
    parser.addHelpOption();
    const QCommandLineOption sizes("sizes", "Sizes of the cheat lists in MB.", "list", "1,10,50");
    const QCommandLineOption starts("starts", "How many times start-up is timed.", "count", "11");
    const QCommandLineOption csv("csv", "Print CSV instead of a table.");
    const QCommandLineOption caseName("case", "Run one case in this process (internal).", "name");
    const QCommandLineOption file("file", "The cheat list of the case (internal).", "path");
    const QCommandLineOption serve("serve-typing", "Be the program that keystrokes are typed into (internal).");
    const QCommandLineOption shapes("shapes", "Measure the texts of odd shapes instead, beside their 4 KB twins.");
    const QCommandLineOption scale("scale", "The size of the shapes' texts, 1 for the full size.", "factor", "1");
    const QCommandLineOption shape("shape", "Measure one text of a shape in this process (internal).", "path");
    const QCommandLineOption marks("marks", "With the blank marks on or off (internal).", "on|off", "on");
    const QCommandLineOption editAtStart("edit-at-start", "Edit at the text's start (internal).");
    const QCommandLineOption flatReview("flat-review", "Time a screen reader's flat review in the pane and in Qt's box.");
    const QCommandLineOption lineBreaks("line-breaks", "Time Ctrl+End on lines of megabytes beside Qt's line breaking alone.");
    const QCommandLineOption ctrlEnd("ctrl-end", "Time Ctrl+End in one text in this process (internal).", "path");
    parser.addOptions({sizes, starts, csv, caseName, file, serve, shapes, scale, shape, marks, editAtStart, flatReview,
                       lineBreaks, ctrlEnd});
    // Internal and other modes are checked first, and each returns before the main table is built.
    parser.process(app);

    if (parser.isSet(flatReview)) {
        printFlatReview();
        return 0;
    }

    if (parser.isSet(ctrlEnd))
        return measureCtrlEnd(parser.value(ctrlEnd));
    if (parser.isSet(lineBreaks)) {
        QTemporaryDir dir;
        runLineBreaks(dir.path(), parser.value(scale).toDouble());
        return 0;
    }
    if (parser.isSet(shape))
        return measureShape(parser.value(shape), parser.value(marks) == "on", parser.isSet(editAtStart));
    if (parser.isSet(shapes)) {
        QTemporaryDir dir;
        runShapes(dir.path(), parser.value(scale).toDouble(), parser.isSet(csv));
        return 0;
    }

    // The process that keystrokes are typed into, driven through its standard input.
    if (parser.isSet(serve))
        return serveTyping(parser.value(file));

    if (parser.isSet(caseName)) {
        const CaseResult result = runCase(parser.value(caseName), parser.value(file));
        // Tab-separated in the order RunChild parses, with the note last because it may be empty.
        std::printf("%f\t%f\t%f\t%f\t%s\n", result.ms, result.floorMs, result.peakRssMb, result.rssGrowthMb,
                    qPrintable(result.note));
        return 0;
    }

    QTemporaryDir dir;
    // Start-up is timed first and is always the first row.
    QList<Row> rows{Startup(parser.value(starts).toInt())};
    QList<double> sizeList;
    for (const QString &size : parser.value(sizes).split(','))
        sizeList << size.toDouble();
    const auto run = [&](BenchCase::Lists lists, double size, const QString &list) {
        for (const BenchCase &benchCase : benchCases()) {
            if (benchCase.lists == lists)
                rows << Row{benchCase.name, size, RunChild(benchCase, list)};
        }
    };
    for (double size : sizeList) {
        const QString list = dir.filePath(QStringLiteral("codes-%1.txt").arg(size));
        // The size is in MiB: 10 gives 10,485,760 bytes.
        WriteCheatList(list, qint64(size * 1024 * 1024), false);
        run(BenchCase::Lists::EverySize, size, list);
        // LargestSize cases run once, on the size given last in --sizes.
        if (size == sizeList.last())
            run(BenchCase::Lists::LargestSize, size, list);
    }
    // A list of cheats with blanks for line breaks: one line of 8 MB, or of the largest size
    // asked for when that is smaller.
    const double oneLineMb = std::min(8.0, *std::max_element(sizeList.begin(), sizeList.end()));
    const QString oneLine = dir.filePath("one-line.txt");
    WriteCheatList(oneLine, qint64(oneLineMb * 1024 * 1024), true);
    run(BenchCase::Lists::OneLine, oneLineMb, oneLine);

    // Printing waits until every child process has finished, so the table is printed once,
    // complete.
    if (parser.isSet(csv))
        PrintCsv(rows);
    else
        PrintTable(rows);
    return 0;
}
