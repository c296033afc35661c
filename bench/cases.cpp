/*
 * Runs the benchmark's measured cases on the program's real main window inside this process. A
 * static table of Runnable entries pairs each case's description with one of two functions: one
 * that drives a DrivenWindow, or one that measures from outside the program's process. runCase
 * finds a case by name and uses the outside measurement when the entry has one. Otherwise it
 * builds a window on the cheat list, gives it a temporary folder and keeps the larger of the
 * case's own peak and the process's peak resident size. serveTyping keeps a window open and
 * answers line commands on standard input, so that another process can type into it.
 */
#include "cases.h"

#include "drivenwindow.h"
#include "typing.h"

#include "store/windows1252.h"
#include "mainwindow/mainwindowdefinition.h"
#include "view/textpane.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes; it is the highest
// resident size the process has had so far, not the present one.
double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Returns 0 when /proc/self/statm cannot be opened, which callers print as is.
double CurrentRssMb()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field of statm is the resident size in pages, so 25,600 pages of 4,096 bytes give
    // 25,600 × 4,096 / 1,048,576 = 100 MB.
    return statm.readAll().split(' ').value(1).toDouble() * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

// Resident memory now and at its peak, in MB, from /proc/self/status.
struct Resident
{
    // The VmRSS figure in MB; stays 0 when the file cannot be read or has no such line.
    double now = 0;
    // The VmHWM figure in MB, the high-water mark that ResetPeakRss sets back.
    double peak = 0;
};

Resident ResidentMb()
{
    Resident resident;
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return resident;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // Both labels are six characters long, so mid(6) leaves the number and its unit: "VmHWM:
        // 204800 kB" gives 204800 / 1024 = 200 MB. Every line is parsed this way, but only the two
        // labelled ones are kept.
        const double mb = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
        if (line.startsWith("VmRSS:"))
            resident.now = mb;
        else if (line.startsWith("VmHWM:"))
            resident.peak = mb;
    }
    return resident;
}

// Sets the peak resident size back to the present one, so that the next peak is a command's own.
bool ResetPeakRss()
{
    // Writing "5" to clear_refs resets the high-water mark. The function returns false when the
    // file cannot be opened or the single byte is not written, and the caller then leaves the peak
    // out of its note.
    QFile clearRefs("/proc/self/clear_refs");
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// Reads the whole file in one call, so a floor times a single read of the list.
QByteArray ReadBytes(const QString &file)
{
    QFile input(file);
    input.open(QIODevice::ReadOnly);
    return input.readAll();
}

// The floor of Open and Transfer: reading the file's bytes and decoding them.
double ReadFloor(const QString &file)
{
    // Only the read and the decode are timed; the decoded text is dropped when the lambda ends.
    return Milliseconds([&] {
        QByteArray text;
        Windows1252::appendDecoded(ReadBytes(file), text);
    });
}

// The floor of Save: encoding the text and writing it with write and fsync.
double WriteFloor(QByteArrayView text, const QString &file)
{
    // The timed work encodes, appends a CRLF, writes in one call and fsyncs, so the floor includes
    // the data reaching the disk and not only the page cache.
    return Milliseconds([&] {
        QByteArray bytes;
        Windows1252::encodeUtf8(text, bytes);
        bytes.append("\r\n");
        const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_APPEND, 0666);
        const bool written = ::write(fd, bytes.constData(), bytes.size()) == bytes.size() && ::fsync(fd) == 0;
        ::close(fd);
        Q_UNUSED(written);
    });
}

// Lines of about ten megabytes, as a user might paste from a web page: right-to-left lines, whose
// rows Qt's text layout shapes, or left-to-right ones of the same size in bytes.
QString pastedLines(bool rightToLeft)
{
    const QString arabic = QStringLiteral(u"\u0645\u0627\u0644 \u0644\u0627 \u0646\u0647\u0627\u0626\u064a "
                                          u"\u0644\u0644\u0627\u0639\u0628 \u0627\u0644\u0623\u0648\u0644 ");
    // The left-to-right line is the 30-character phrase twice, 60 bytes; with CRLF it is 62, and
    // with the six-digit number 68 bytes a line. The loop therefore stops after 10,000,000 / 68 ≈
    // 147,059 lines. The zero padding keeps every line the same size while the number stays below
    // 1,000,000.
    const QString line = rightToLeft ? arabic.repeated(3) : QStringLiteral("Infinite money for player one ").repeated(2);
    const qsizetype lineBytes = line.toUtf8().size() + 2;
    QString text;
    for (qsizetype bytes = 0, number = 0; bytes < 10'000'000; bytes += lineBytes + 6, ++number)
        text += line + QStringLiteral("%1\r\n").arg(number, 6, 10, QLatin1Char('0'));
    return text;
}

// Pastes the lines into the WIP pane, then types at their end: the paste's time, and the CPU
// time of a key after it.
CaseResult pasteCase(DrivenWindow &window, bool rightToLeft)
{
    TextPane *wip = window.pane(MainWindowNames::wipPane);
    const QString lines = pastedLines(rightToLeft);
    // The lines go through the clipboard and a real Ctrl+V, so the pane's own paste path is what
    // is timed.
    QApplication::clipboard()->setText(lines);
    wip->setFocus();
    window.settle();
    CaseResult result;
    result.ms = window.timed([wip] { QTest::keyClick(wip, Qt::Key_V, Qt::ControlModifier); });
    // The pane's text size is compared with the paste's UTF-8 byte count, so the check holds only
    // while the WIP pane was empty before the paste.
    if (wip->text().size() != lines.toUtf8().size())
        qFatal("the paste did not reach the WIP pane");
    QList<double> cpu;
    // The CPU time is taken around timed, so each figure includes the quiet spells timed waits
    // through, as the note says.
    for (int key = 0; key < 5; ++key) {
        const double before = CpuMs();
        window.timed([wip] { QTest::keyClick(wip, Qt::Key_X); });
        cpu << CpuMs() - before;
    }
    // For example "10.0 MB pasted; a key at its end 0.85 ms of CPU", the size in decimal megabytes
    // of the UTF-8 text.
    result.note = QStringLiteral("%1 MB pasted; a key at its end %2 ms of CPU (median of 5, with the quiet wait)")
                      .arg(lines.toUtf8().size() / 1e6, 0, 'f', 1)
                      .arg(median(cpu), 0, 'f', 2);
    return result;
}

using Run = std::function<CaseResult(DrivenWindow &, const QString &file, const QString &folder)>;

// A case measured from outside the program's process; file is its cheat list.
using RunApart = std::function<CaseResult(const QString &file)>;

// A case's table entry: apart is set for the cases measured from outside, and runCase then calls
// it instead of run.
struct Runnable
{
    BenchCase info;
    Run run;
    RunApart apart = {};
};

// Confirming answers the Open dialog with the list the window was built on. The time runs until
// the program is idle, the floor is reading and decoding that same file, and runCase fills in the
// peak.
CaseResult openCase(DrivenWindow &window, const QString &file, const QString &)
{
    return {window.timed([&] { window.click(MainWindowNames::openButton); }), ReadFloor(file), 0, {}};
}

// The floor and the figure are the same keystroke without and with the list loaded, so their ratio
// is what the loaded text costs a key.
CaseResult typeCase(DrivenWindow &window, const QString &, const QString &)
{
    CaseResult result;
    // Typing adds five characters to the empty pane; the Open that follows replaces them with the
    // file.
    result.floorMs = window.typeAtEnd(); // in the empty pane, before the file is in
    window.click(MainWindowNames::openButton);
    window.settle();
    result.ms = window.typeAtEnd();
    return result;
}

const QList<Runnable> &runnables()
{
    using Lists = BenchCase::Lists;
    // Built once on first use. Its order is the order benchCases gives and the table prints, and
    // entries measured apart leave run empty.
    static const QList<Runnable> cases = {
        {{"open_button", "< 700 ms at 50 MB, < 150 ms at 10 MB", Lists::EverySize}, openCase},
        {{"open_menu", "linear", Lists::EverySize},
         [](DrivenWindow &window, const QString &file, const QString &) {
             return CaseResult{window.timed([&] { window.trigger(MainWindowNames::openItem); }), ReadFloor(file), 0, {}};
         }},
        {{"transfer", "< 1000 ms at 50 MB", Lists::EverySize},
         [](DrivenWindow &window, const QString &file, const QString &) {
             // Transfer needs the WIP pane to hold the opened text, so Open runs and settles
             // before the clock starts. The floor is the read, as for Open.
             window.click(MainWindowNames::openButton);
             window.settle();
             return CaseResult{window.timed([&] { window.click(MainWindowNames::transferButton); }), ReadFloor(file), 0, {}};
         }},
        {{"save", "ratio < 2", Lists::EverySize},
         [](DrivenWindow &window, const QString &, const QString &folder) {
             // Open and Transfer fill the final pane, whose bytes the floor then writes to a file
             // of its own.
             window.click(MainWindowNames::openButton);
             window.click(MainWindowNames::transferButton);
             window.settle();
             const double floor = WriteFloor(window.pane(MainWindowNames::finalPane)->utf8(), folder + "/floor.tch");
             // Save's dialog must name a new file in the temporary folder rather than the cheat
             // list the dialog has confirmed so far.
             window.cdlg->rename(folder + "/saved");
             return CaseResult{window.timed([&] { window.click(MainWindowNames::saveButton); }), floor, 0, {}};
         }},
        {{"type_char", "< 0.6 ms at 10 MB", Lists::EverySize}, typeCase},
        {{"type_char_x", "<= 0.6 ms CPU", Lists::EverySize},
         {},
         [](const QString &file) { return measureTyping(file, false); }},
        {{"type_run_x", "<= 0.6 ms CPU a character, no more at 50 MB than at 10 MB", Lists::EverySize},
         {},
         [](const QString &file) { return measureTypingRun(file, true); }},
        {{"type_run_x_noblanks", "<= 0.6 ms CPU a character", Lists::EverySize},
         {},
         [](const QString &file) { return measureTypingRun(file, false); }},
        {{"type_char_reader", "<= 2 x type_char_x + 1 ms", Lists::EverySize, true},
         {},
         [](const QString &file) { return measureTyping(file, true); }},
        {{"ctrl_end", "< 100 ms at 50 MB", Lists::LargestSize},
         [](DrivenWindow &window, const QString &, const QString &) {
             // Only Ctrl+End is timed, with the list already opened and the WIP pane focused.
             window.click(MainWindowNames::openButton);
             window.settle();
             TextPane *wip = window.pane(MainWindowNames::wipPane);
             wip->setFocus();
             return CaseResult{window.timed([wip] { QTest::keyClick(wip, Qt::Key_End, Qt::ControlModifier); }), 0, 0,
                               {}};
         }},
        {{"event_pass", "< 50 ms", Lists::LargestSize},
         [](DrivenWindow &window, const QString &, const QString &) {
             window.click(MainWindowNames::openButton);
             window.settle();
             // The longest event-loop pass over 3 seconds right after Open; it goes into ms, and
             // there is no floor.
             return CaseResult{window.longestPass(3000), 0, 0, {}};
         }},
        {{"open_repeat", "resident growth < 2.2x file; no growth", Lists::LargestSize},
         [](DrivenWindow &window, const QString &, const QString &) {
             CaseResult result;
             // The first Open's time goes into floorMs and the tenth's into ms, so the ratio
             // compares them. The loop makes opens 2 to 9, eight of them, between the two.
             result.floorMs = window.timed([&] { window.click(MainWindowNames::openButton); });
             const double afterFirst = CurrentRssMb();
             for (int open = 2; open < 10; ++open)
                 window.timed([&] { window.click(MainWindowNames::openButton); });
             result.ms = window.timed([&] { window.click(MainWindowNames::openButton); });
             result.note = QStringLiteral("resident %1 MB after the first open, %2 MB after the tenth")
                               .arg(afterFirst, 0, 'f', 0)
                               .arg(CurrentRssMb(), 0, 'f', 0);
             return result;
         }},
        // Save right after Open, while both panes share the text the Open read.
        {{"save_after_open_rss", "<= 5 MB", Lists::LargestSize},
         [](DrivenWindow &window, const QString &, const QString &folder) {
             // The Open's peak is taken first, because ResetPeakRss is about to set it back to the
             // present size.
             window.timed([&] { window.click(MainWindowNames::openButton); });
             CaseResult result;
             result.peakRssMb = PeakRssMb(); // before the peak is set back
             const bool peakReset = ResetPeakRss();
             // The before and after figures bracket only the Save click, so rssGrowthMb is what
             // Save left resident.
             const Resident before = ResidentMb();
             window.cdlg->rename(folder + "/saved");
             result.ms = window.timed([&] { window.click(MainWindowNames::saveButton); });
             const Resident after = ResidentMb();
             result.rssGrowthMb = after.now - before.now;
             result.note = QStringLiteral("resident %1 MB by the Save (%2 to %3 MB)")
                               .arg(result.rssGrowthMb, 0, 'f', 1)
                               .arg(before.now, 0, 'f', 1)
                               .arg(after.now, 0, 'f', 1);
             // Only after a reset that succeeded is VmHWM the Save's own peak; otherwise it could
             // still be the Open's.
             if (peakReset)
                 result.note += QStringLiteral(", peak %1 MB above the resident size before it")
                                    .arg(after.peak - before.now, 0, 'f', 1);
             // Only now: asking the final pane for its text is itself what Save does to memory.
             result.floorMs = WriteFloor(window.pane(MainWindowNames::finalPane)->utf8(), folder + "/floor.tch");
             return result;
         }},
        {{"paste_rtl", "editable; a key at the end <= 2 ms CPU", Lists::LargestSize},
         [](DrivenWindow &window, const QString &, const QString &) { return pasteCase(window, true); }},
        {{"paste_ltr", "beside paste_rtl", Lists::LargestSize},
         [](DrivenWindow &window, const QString &, const QString &) { return pasteCase(window, false); }},
        {{"open_oneline", "< 500 ms", Lists::OneLine}, openCase},
        {{"type_oneline", "< 20 ms", Lists::OneLine}, typeCase},
    };
    // A reference to the single static table, which lives for the rest of the process.
    return cases;
}

} // namespace

// The descriptions alone, copied once from runnables and kept in the same order.
const QList<BenchCase> &benchCases()
{
    static const QList<BenchCase> cases = [] {
        QList<BenchCase> list;
        for (const Runnable &runnable : runnables())
            list << runnable.info;
        return list;
    }();
    return cases;
}

// The lookup is by exact name, and an unknown name ends the process through qFatal.
CaseResult runCase(const QString &name, const QString &file)
{
    const auto found = std::find_if(runnables().begin(), runnables().end(),
                                    [&](const Runnable &runnable) { return runnable.info.name == name; });
    if (found == runnables().end())
        qFatal("no case named %s", qPrintable(name));
    // Cases measured apart return here without building a window or a temporary folder.
    if (found->apart)
        return found->apart(file);
    // The folder and its files are deleted when runCase returns, after the case has run.
    QTemporaryDir folder;
    DrivenWindow window(file);
    CaseResult result = found->run(window, file, folder.path());
    // Cases that record their own peak, such as save_after_open_rss, keep whichever of the two
    // figures is larger.
    result.peakRssMb = std::max(result.peakRssMb, PeakRssMb());
    return result;
}

// The window must be active before keys typed through the X server reach it, so the process stops
// at once if activation fails.
int serveTyping(const QString &file)
{
    DrivenWindow window(file);
    window.main->activateWindow();
    if (!QTest::qWaitForWindowActive(window.main))
        qFatal("the main window did not become active");
    TextPane *wip = window.pane(MainWindowNames::wipPane);
    wip->setFocus();

    // The lists are ASCII, so the caret's byte position is also the offset a screen reader sees.
    const auto ready = [&] {
        // An empty timed command waits until the program is idle, so "ready" is printed only after
        // all earlier work has finished.
        window.timed([] {});
        // The reply is "ready <caret> <size>", the caret's byte offset and the text's size in
        // bytes.
        std::printf("ready %lld %lld\n", qlonglong(wip->caret()), qlonglong(wip->text().size()));
        std::fflush(stdout);
    };
    const auto run = [&](const QByteArray &command) {
        // "open" loads the list, moves to its end and answers ready only once the caret has
        // reached the last byte.
        if (command == "open") {
            window.click(MainWindowNames::openButton);
            window.settle();
            QTest::keyClick(wip, Qt::Key_End, Qt::ControlModifier);
            // With a screen reader, Qt holds keys back until the accessibility registry has seen
            // them, and after a big Open that can take a while.
            if (!QTest::qWaitFor([wip] { return wip->caret() == wip->text().size(); }, 120000))
                qFatal("Ctrl+End did not reach the WIP pane");
            ready();
        } else if (command.startsWith("text ")) {
            // The size and the last bytes; not while keys are measured, as asking for the whole
            // text may copy it.
            const QByteArrayView text = wip->utf8();
            // The count after "text " is clamped to the text's size: "text 8" on a 3-byte text
            // prints the size 3 and those 3 bytes in hex.
            const QByteArray last = text.last(std::min(text.size(), command.mid(5).toLongLong())).toByteArray();
            std::printf("text %lld %s\n", qlonglong(text.size()), last.toHex().constData());
            std::fflush(stdout);
        } else if (command == "blanks off") {
            window.showBlankMarks(false);
            ready();
        } else if (command == "ready") {
            ready();
        } else {
            // Any other command ends the process, so a typo in the caller fails loudly.
            qFatal("unknown command %s", command.constData());
        }
    };

    QByteArray input;
    // Commands arrive through the event loop, so the window keeps painting and handling keys
    // between them.
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char buffer[256];
        // At most 256 bytes a read; end of input or a read error disables the notifier and quits,
        // which ends exec below.
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            commands.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        input.append(buffer, got);
        // A read may hold part of a command or several of them: each complete line is run in
        // order, and any unfinished tail stays in input for the next read.
        for (qsizetype end; (end = input.indexOf('\n')) >= 0;) {
            const QByteArray command = input.left(end);
            input.remove(0, end + 1);
            run(command);
        }
    });
    // The first ready tells the driving process that the window is up and idle before it sends
    // anything.
    ready();
    return QCoreApplication::exec();
}
