#include "typing.h"

#include "processcpu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

// Keystrokes measured in each pane state, after one that is not: the first key after a change
// of state pays for what the state change left to do (a shared text copied, glyphs cached).
constexpr int Keys = 9;
// The bound on every wait for the program or the listener.
constexpr int WaitMs = 20000;

// The next line a child prints, or nothing when none comes within the bound.
QByteArray ReadLine(QProcess &process, int timeoutMs = WaitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!process.canReadLine()) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0 || (!process.waitForReadyRead(int(left)) && !process.canReadLine()))
            return {};
    }
    return process.readLine().trimmed();
}

// The program's peak resident memory in MB, from its /proc status.
double PeakRssMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// A key press and release typed by xdotool through the XTEST extension, to the window that has
// the X input focus; its process's CPU is its own, not the program's.
void TypeX()
{
    if (QProcess::execute("xdotool", {"key", "--delay", "0", "x"}) != 0)
        qFatal("xdotool could not type");
}

// A screen reader's questions, asked by bench/screen-reader-listener.py: on every text change
// and caret move, the caret offset and the line at the caret. It prints one line for each event
// it has answered, naming the event by its own offsets: "insert OFFSET LENGTH ...",
// "caret OFFSET 0 ...".
class Listener
{
public:
    Listener()
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start("/usr/bin/python3", {TRICKPACK_SCREEN_READER_LISTENER});
        if (ReadLine(m_process) != "listening")
            qFatal("the screen-reader listener did not start");
    }
    ~Listener()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // Forgets what it heard before a new state of the pane, whose offsets may be heard again.
    void forget() { m_heard.clear(); }

    // Waits until both events of the keystroke that typed one character before offset were
    // answered. They are known by their offsets, not by the caret asked for, as the listener
    // may still be answering earlier events when the key is typed.
    bool heardKeyAt(qint64 offset)
    {
        const QByteArray insert = "insert " + QByteArray::number(offset - 1) + " 1";
        const QByteArray caret = "caret " + QByteArray::number(offset) + " 0";
        while (!m_heard.contains(insert) || !m_heard.contains(caret)) {
            const QByteArray line = ReadLine(m_process, 120000);
            if (line.isEmpty())
                return false;
            if (line.contains(" error "))
                qWarning("screen-reader listener: %s", line.constData());
            m_heard.insert(line.split(' ').mid(0, 3).join(' '));
        }
        return true;
    }

private:
    QProcess m_process;
    QSet<QByteArray> m_heard;
};

// The program: the bench itself as the main window, on the xcb platform of the X server in
// $DISPLAY, driven through its standard input (see serveTyping).
class Program
{
public:
    Program(const QString &file, bool reader)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        if (reader)
            environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        else
            environment.remove("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(), {"--serve-typing", "--file", file});
        if (!m_process.waitForStarted())
            qFatal("the program did not start");
    }
    ~Program()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(WaitMs))
            m_process.kill();
        m_process.waitForFinished();
    }

    qint64 pid() const { return m_process.processId(); }

    // The answer of the program to a command (nothing: the first answer after start).
    QList<QByteArray> ask(const QByteArray &command = {})
    {
        if (!command.isEmpty())
            m_process.write(command + '\n');
        const QByteArray answer = ReadLine(m_process, 120000);
        if (answer.isEmpty())
            qFatal("the program did not answer %s", command.isEmpty() ? "at start" : command.constData());
        return answer.split(' ');
    }

    // The caret's offset when the program reports ready: "ready CARET BYTES".
    qint64 ready(const QByteArray &command = {})
    {
        const QList<QByteArray> answer = ask(command);
        if (answer.value(0) != "ready")
            qFatal("the program answered %s", answer.join(' ').constData());
        m_bytes = answer.value(2).toLongLong();
        return answer.value(1).toLongLong();
    }

    // Fails loudly unless the WIP pane grew by exactly the typed characters.
    void expectTyped(const QByteArray &typed)
    {
        const QList<QByteArray> answer = ask("text " + QByteArray::number(typed.size()));
        if (answer.value(1).toLongLong() != m_bytes + typed.size() || QByteArray::fromHex(answer.value(2)) != typed)
            qFatal("the typed characters did not reach the WIP pane: %s", answer.join(' ').constData());
    }

private:
    QProcess m_process;
    qint64 m_bytes = 0;
};

// Waits until the program has used CPU since before: the key has reached it.
bool CpuMoved(qint64 pid, qint64 before)
{
    QElapsedTimer clock;
    clock.start();
    while (CpuNs(pid) == before) {
        if (clock.elapsed() > WaitMs)
            return false;
        QThread::usleep(200);
    }
    return true;
}

// The program's CPU milliseconds for each measured keystroke, typed at caret; the typed keys
// are Keys + 1.
QList<double> TypeKeys(Program &program, Listener *listener, qint64 caret)
{
    QList<double> cpu;
    if (listener)
        listener->forget();
    for (int key = 0; key <= Keys; ++key) {
        const qint64 before = CpuWhenIdleNs(program.pid(), 20'000'000, WaitMs);
        if (before < 0)
            qFatal("the program did not go idle before a keystroke");
        TypeX();
        ++caret;
        if (listener ? !listener->heardKeyAt(caret) : !CpuMoved(program.pid(), before))
            qFatal(listener ? "the screen reader did not hear the keystroke" : "the keystroke did not reach the program");
        const qint64 after = CpuWhenIdleNs(program.pid(), 20'000'000, WaitMs);
        if (after < 0)
            qFatal("the program did not go idle after a keystroke");
        if (key > 0)
            cpu << (after - before) / 1e6;
    }
    return cpu;
}

QString Spread(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return QStringLiteral("%1 to %2 ms").arg(values.first(), 0, 'f', 2).arg(values.last(), 0, 'f', 2);
}

} // namespace

bool accessibilityBusAnswers()
{
    // Without a session bus, dbus-send would launch one of its own on the X display.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    QProcess ask;
    ask.setStandardOutputFile(QProcess::nullDevice());
    ask.setStandardErrorFile(QProcess::nullDevice());
    ask.start("dbus-send", {"--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"});
    return ask.waitForFinished(WaitMs) && ask.exitStatus() == QProcess::NormalExit && ask.exitCode() == 0;
}

CaseResult measureTyping(const QString &file, bool reader)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return {-1, -1, 0, "not measured: no X server ($DISPLAY)"};
    if (reader && !accessibilityBusAnswers())
        qFatal("no accessibility bus in this session");
    // The listener first, so that the program finds it registered when it starts.
    std::unique_ptr<Listener> listener(reader ? new Listener : nullptr);
    Program program(file, reader);

    const QList<double> empty = TypeKeys(program, listener.get(), program.ready());
    program.expectTyped(QByteArray(Keys + 1, 'x'));
    const QList<double> full = TypeKeys(program, listener.get(), program.ready("open"));
    program.expectTyped(QByteArray(Keys + 1, 'x'));

    CaseResult result{median(full), median(empty), PeakRssMb(program.pid()), {}};
    result.note = QStringLiteral("program CPU per key, median of %1: %2 after Open, %3 in the empty pane")
                      .arg(Keys)
                      .arg(Spread(full), Spread(empty));
    return result;
}

namespace {

// What a person types at the end of a cheat list, blanks included: a blank at a line's end is
// an unwanted one, marked until the next character follows it.
constexpr char PersonsText[] = "_L 0x2012F3A8 0x0000000F _L 0x2012F3AC 0x00000010";
// A person's pace: xdotool waits this long after each key.
constexpr char PersonsDelayMs[] = "50";

// The program's CPU in ns from before typed is typed through the X server until it is idle again.
qint64 TypeAsAPerson(Program &program, const QByteArray &typed)
{
    const qint64 before = CpuWhenIdleNs(program.pid(), 20'000'000, WaitMs);
    if (before < 0)
        qFatal("the program did not go idle before typing");
    if (QProcess::execute("xdotool", {"type", "--delay", PersonsDelayMs, QString::fromLatin1(typed)}) != 0)
        qFatal("xdotool could not type");
    const qint64 after = CpuWhenIdleNs(program.pid(), 20'000'000, WaitMs);
    if (after < 0)
        qFatal("the program did not go idle after typing");
    program.expectTyped(typed);
    return after - before;
}

} // namespace

CaseResult measureTypingRun(const QString &file, bool blanks)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return {-1, -1, 0, "not measured: no X server ($DISPLAY)"};
    Program program(file, false);
    program.ready();
    if (!blanks)
        program.ready("blanks off");
    const QByteArray typed(PersonsText);
    // The floor: the same characters typed into the empty pane.
    const double floorMs = TypeAsAPerson(program, typed) / 1e6;
    program.ready("open");
    // The first key after Open may pay for what Open left shared; it is reported apart.
    const double firstMs = TypeAsAPerson(program, "x") / 1e6;
    program.ready("ready");
    const double runMs = TypeAsAPerson(program, typed) / 1e6;

    CaseResult result{runMs / typed.size(), floorMs / typed.size(), PeakRssMb(program.pid()), {}};
    result.note = QStringLiteral("program CPU over %1 characters typed %2 ms apart, divided by them, after "
                                 "Open and one key (that key: %3 ms); the floor: the same in the empty pane")
                      .arg(typed.size())
                      .arg(PersonsDelayMs)
                      .arg(firstMs, 0, 'f', 2);
    return result;
}
