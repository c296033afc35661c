// The text file store on Linux: named pipes and devices refused without waiting, files whose size
// reads 0, symbolic links, and the limits the system sets on memory and file size.

#include "support/childprocess.h"
#include "support/files.h"
#include "support/storetesting.h"

#include <QtTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using Outcome = TextFileStore::Outcome;

// Who holds the other end of a named pipe.
enum class Peer { None, Writer, Reader };
Q_DECLARE_METATYPE(Peer)

class tst_TextFileStorePosix : public QObject
{
    Q_OBJECT

private slots:
    void readFileWhoseSizeReadsZero();
    void specialFilesAreRefusedAtOnce_data();
    void specialFilesAreRefusedAtOnce();
    void readOutOfMemoryIsReported();
    void appendThroughADanglingLink();
    void sizeLimitLeavesFileAsItWas_data();
    void sizeLimitLeavesFileAsItWas();
    void rollbackKeepsWhatAnotherProgramAdded();

    void init() { m_folder = std::make_unique<TemporaryFolder>(); }

private:
    QString path(const QString &name) const { return m_folder->path(name); }

    std::unique_ptr<TemporaryFolder> m_folder;
};

namespace {

// A named pipe, and a process at its other end that ends with the test.
struct NamedPipe
{
    explicit NamedPipe(const QString &path) : path(path) { QVERIFY(mkfifo(QFile::encodeName(path), 0600) == 0); }
    ~NamedPipe()
    {
        if (peer > 0) {
            kill(peer, SIGKILL);
            waitpid(peer, nullptr, 0);
        }
    }
    // A writer that keeps writing, or a reader that keeps reading.
    void startPeer(bool writer)
    {
        peer = fork();
        if (peer == 0) {
            const int fd = ::open(QFile::encodeName(path), writer ? O_WRONLY : O_RDONLY);
            char buffer[4096] = {};
            for (;;) {
                if ((writer ? ::write(fd, buffer, sizeof buffer) : ::read(fd, buffer, sizeof buffer)) <= 0)
                    _exit(0);
            }
        }
    }

    QString path;
    pid_t peer = -1;
};

} // namespace

void tst_TextFileStorePosix::readFileWhoseSizeReadsZero()
{
    // /proc reports a size of 0 for files that hold text.
    QFile status("/proc/self/status");
    QVERIFY(status.open(QIODevice::ReadOnly));
    const TextFileStore::ReadResult result = TextFileStore().read("/proc/self/status");
    QCOMPARE(result.outcome, Outcome::Done);
    QVERIFY2(result.utf8.startsWith("Name:"), result.utf8.left(40).constData());
}

void tst_TextFileStorePosix::specialFilesAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Peer>("peer");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("kind");

    QTest::newRow("open a pipe with no writer") << "pipe" << Peer::None << false << "a named pipe";
    QTest::newRow("open a pipe with a writer") << "pipe" << Peer::Writer << false << "a named pipe";
    QTest::newRow("open /dev/zero") << "/dev/zero" << Peer::None << false << "a device";
    QTest::newRow("save to a pipe with no reader") << "pipe" << Peer::None << true << "a named pipe";
    QTest::newRow("save to a pipe with a reader") << "pipe" << Peer::Reader << true << "a named pipe";
    QTest::newRow("save to /dev/null") << "/dev/null" << Peer::None << true << "a device";
    QTest::newRow("save to /dev/full") << "/dev/full" << Peer::None << true << "a device";
}

void tst_TextFileStorePosix::specialFilesAreRefusedAtOnce()
{
    QFETCH(QString, file);
    QFETCH(Peer, peer);
    QFETCH(bool, save);
    QFETCH(QString, kind);

    std::unique_ptr<NamedPipe> pipe;
    if (file == "pipe") {
        // Saves add ".tch" to the name the user chose.
        file = path(save ? "codes.tch" : "codes");
        pipe = std::make_unique<NamedPipe>(file);
        if (peer != Peer::None)
            pipe->startPeer(peer == Peer::Writer);
    }
    const TextFileStore store;
    const TextFileStore::Error error = save ? store.append("abc", file).error : store.read(file).error;
    const QString what = save ? "saved to" : "opened";
    QCOMPARE(error, (TextFileStore::Error{PlatformFiles::NotAFile, QStringLiteral("Only regular files can be %1; this is %2.").arg(what, kind)}));
}

void tst_TextFileStorePosix::readOutOfMemoryIsReported()
{
    // 16 MiB of a byte whose character takes three bytes of UTF-8.
    create(path("codes.tch"), QByteArray(16 << 20, '\x80'));
    const bool reported = inChildProcess([this] {
        // Address space for the process as it is and a little more, not for the text.
        QFile statm("/proc/self/statm");
        statm.open(QIODevice::ReadOnly);
        const rlim_t inUse = rlim_t(statm.readAll().split(' ').first().toULongLong()) * sysconf(_SC_PAGESIZE);
        const rlimit limit{inUse + (24 << 20), RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            return false;
        const TextFileStore::ReadResult result = TextFileStore().read(path("codes.tch"));
        return result.outcome == Outcome::Failed && result.error == systemError(PlatformFiles::OutOfMemory);
    });
    QVERIFY(reported);
}

void tst_TextFileStorePosix::appendThroughADanglingLink()
{
    QVERIFY(QFile::link(path("target.tch"), path("link.tch")));
    const TextFileStore store;
    QCOMPARE(store.append("abc", path("link.tch")).outcome, Outcome::Done);
    QCOMPARE(contents(path("target.tch")), "abc\r\n");
    QVERIFY(QFileInfo(path("link.tch")).isSymLink());

    // A failure after the target was made removes the target, not the link.
    FailingFiles failing;
    failing.failWrite = ENOSPC;
    QVERIFY(QFile::remove(path("target.tch")));
    QCOMPARE(TextFileStore(failing).append("abc", path("link.tch")).error, systemError(ENOSPC));
    QVERIFY(!QFile::exists(path("target.tch")));
    QVERIFY(QFileInfo(path("link.tch")).isSymLink());
}

void tst_TextFileStorePosix::sizeLimitLeavesFileAsItWas_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("existing file") << QByteArray("old codes\r\n");
    QTest::newRow("new file") << QByteArray();
}

void tst_TextFileStorePosix::sizeLimitLeavesFileAsItWas()
{
    QFETCH(QByteArray, before);

    const QString file = path("codes.tch");
    if (!before.isEmpty())
        create(file, before);

    // The limit lets part of the text through, so the store has half an addition to undo.
    const bool reported = inChildProcess([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(before.size() + 4), rlim_t(before.size() + 4)};
        setrlimit(RLIMIT_FSIZE, &limit);
        return TextFileStore().append(QByteArray(100, 'x'), file).error == systemError(PlatformFiles::FileTooLarge);
    });
    QVERIFY(reported);
    if (before.isEmpty())
        QVERIFY(!QFile::exists(file));
    else
        QCOMPARE(contents(file), before);
}

void tst_TextFileStorePosix::rollbackKeepsWhatAnotherProgramAdded()
{
    // Half of the save lands, another program appends its own line, then the disk is full.
    struct SharedFile : FailingFiles
    {
        QString path;
        int write(Handle file, const char *bytes, qint64 count, qint64 &done) override
        {
            if (halfWritten) {
                QFile other(path);
                other.open(QIODevice::Append);
                other.write("OTHER\r\n");
            }
            return FailingFiles::write(file, bytes, count, done);
        }
    } shared;
    shared.failWrite = ENOSPC;
    shared.path = path("codes.tch");
    create(shared.path, "old\r\n");
    const TextFileStore::WriteResult result = TextFileStore(shared).append("abcdef", shared.path);
    QCOMPARE(result.error.number, ENOSPC);
    QVERIFY2(result.error.description.endsWith("Another program added to the file meanwhile, so it was left as it "
                                               "is; it may hold part of this save."),
             qPrintable(result.error.description));
    QCOMPARE(contents(shared.path), "old\r\nabcdOTHER\r\n");
}

QTEST_APPLESS_MAIN(tst_TextFileStorePosix)
#include "tst_textfilestore_posix.moc"
