/*
 * Benchmarks line breaking on very long single lines. For each text, runLineBreaks writes it to a
 * file and has a separate process run measureCtrlEnd on it, which opens the file in the main
 * window and times Ctrl+End until idle. It then times Qt's QTextBoundaryFinder alone over the same
 * bytes. Both figures are printed as one row of a table.
 */
#include "linebreaks.h"

#include "drivenwindow.h"
#include "shapes.h"

#include "mainwindow/mainwindowdefinition.h"
#include "view/textpane.h"

#include <QElapsedTimer>
#include <QTextBoundaryFinder>
#include <QTextStream>
#include <QtTest/QTest>

#include <functional>

namespace {

constexpr qint64 MiB = 1024 * 1024;

struct Text
{
    QString name;
    qint64 bytes; // at scale 1
    // Builds exactly the requested number of bytes.
    std::function<QByteArray(qint64 bytes)> make;
};

const QList<Text> &texts()
{
    static const QList<Text> list = {
        {"8 MB of one letter, one line", 8 * MiB, [](qint64 n) { return QByteArray(n, 'a'); }},
        {"16 MB of hex digits, one line", 16 * MiB,
         [](qint64 n) { return QByteArray("0123456789ABCDEF").repeated(n / 16 + 1).left(n); }},
        {"64 MiB of NULs", 64 * MiB, [](qint64 n) { return QByteArray(n, '\0'); }},
    };
    return list;
}

// Qt's rules alone: the finder over the text as Qt's string, every boundary visited.
double qtFinderMs(const QByteArray &utf8)
{
    // The conversion to UTF-16 is done before the timer starts, so only the boundary search is
    // timed.
    const QString units = QString::fromUtf8(utf8);
    QElapsedTimer timer;
    timer.start();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, units);
    qsizetype boundaries = 0;
    while (finder.toNextBoundary() >= 0)
        ++boundaries;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // A text with no boundary means the finder did not run, and the figure would mean nothing.
    if (boundaries == 0)
        qFatal("Qt's finder found no boundary");
    return ms;
}

} // namespace

void runLineBreaks(const QString &folder, double scale)
{
    QTextStream out(stdout);
    out << "line breaks on one line: Ctrl+End until idle, beside Qt's finder alone on the same text (ms)\n";
    out << QStringLiteral("%1 %2 %3 %4\n").arg("text", -32).arg("MB", 6).arg("ctrl_end", 9).arg("qt_rules", 9);
    for (const Text &text : texts()) {
        // The size is scaled but never below 4,096 bytes: a scale of 0.0001 on 8 MiB gives about
        // 839 bytes, so 4,096 is used.
        const QByteArray bytes = text.make(std::max<qint64>(qint64(double(text.bytes) * scale), 4096));
        const QString path = QDir(folder).filePath("line.txt");
        writeFile(path, bytes);
        // Ctrl+End runs in a process of its own, so one text's memory and caches do not carry over
        // into the next measurement.
        const double ctrlEnd = runMeasuringChild({"--ctrl-end", path}).value("ctrl_end");
        QFile::remove(path);
        const double qt = qtFinderMs(bytes);
        out << QStringLiteral("%1 %2 %3 %4\n")
                   .arg(text.name, -32).arg(double(bytes.size()) / MiB, 6, 'f', 1)
                   .arg(ctrlEnd, 9, 'f', 1).arg(qt, 9, 'f', 1);
        out.flush();
    }
}

// Open, focus and settle come before the clock starts, so only Ctrl+End and the work it causes
// until idle are timed.
int measureCtrlEnd(const QString &file)
{
    DrivenWindow window(file);
    TextPane *wip = window.pane(MainWindowNames::wipPane);
    window.click(MainWindowNames::openButton);
    wip->setFocus();
    window.settle();
    const double ms = window.timed([&] { QTest::keyClick(wip, Qt::Key_End, Qt::ControlModifier); });
    // The figure goes to standard output as one tab-separated line that the parent reads.
    std::printf("ctrl_end\t%f\n", ms);
    std::fflush(stdout);
    return 0;
}
