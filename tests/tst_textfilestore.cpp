// The text file store: exact bytes on disk, what it reports from real failing file operations,
// special files refused without waiting, and a failed save that leaves the file as it was.

#include "core/posixfiles.h"
#include "core/textfilestore.h"
#include "support/files.h"

#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using Outcome = TextFileStore::Outcome;

// QCOMPARE uses this to match errors: both the number and the description must agree, so a right
// errno with a different message still fails the test.
bool operator==(const TextFileStore::Error &a, const TextFileStore::Error &b)
{
    return a.number == b.number && a.description == b.description;
}

// QTest prints this on a failed comparison and frees the qstrdup'ed buffer itself; the form is
// "Error <number>: <description>".
char *toString(const TextFileStore::Error &error)
{
    return qstrdup(QStringLiteral("Error %1: %2").arg(error.number).arg(error.description).toUtf8());
}

// Who holds the other end of a named pipe.
enum class Peer { None, Writer, Reader };
// Registering Peer lets it be a column in the data table of specialFilesAreRefusedAtOnce.
Q_DECLARE_METATYPE(Peer)

class tst_TextFileStore : public QObject
{
    Q_OBJECT

private slots:
    void fileExists_data();
    void fileExists();
    void appendAddsTextAndLineBreak_data();
    void appendAddsTextAndLineBreak();
    void everyByteRoundTrips();
    void readMissingFile_data();
    void readMissingFile();
    void readEmptyFile();
    void readRefusesHugeFile();
    void readFileWhoseSizeReadsZero();
    void growingFileIsReadNoFurtherThanTheLimit();
    void specialFilesAreRefusedAtOnce_data();
    void specialFilesAreRefusedAtOnce();
    void readOutOfMemoryIsReported();
    void appendFailures_data();
    void appendFailures();
    void appendRefusesUnstorableCharacters_data();
    void appendRefusesUnstorableCharacters();
    void appendRefusesAFileOpenWouldRefuse();
    void appendThroughADanglingLink();
    void sizeLimitLeavesFileAsItWas_data();
    void sizeLimitLeavesFileAsItWas();
    void diskFullLeavesFileAsItWas();
    void failedRollbackIsReported();
    void rollbackKeepsWhatAnotherProgramAdded();
    void createdFileGoesWhateverFails_data();
    void createdFileGoesWhateverFails();
    void newFileFolderIsFlushed();
    void worksAfterAnError();

    // QTest runs init before every test function and every data row, so each starts in a new,
    // empty temporary folder; replacing the unique_ptr drops the previous one.
    void init() { m_folder = std::make_unique<TemporaryFolder>(); }

private:
    // Puts a bare name inside the current row's temporary folder; the name may hold subfolders
    // that do not exist.
    QString path(const QString &name) const { return m_folder->path(name); }

    std::unique_ptr<TemporaryFolder> m_folder;
};

namespace {

// Builds the error the store is expected to report for an errno: the same number and the strerror
// text in the local 8-bit encoding, which must match the store's description exactly.
TextFileStore::Error systemError(int number)
{
    return {number, QString::fromLocal8Bit(std::strerror(number))};
}

// The system's calls, with the ones a test names failing with its error number.
class FailingPosixFiles : public PosixFiles
{
public:
    // Zero passes the call through; any other value is the errno that write fails with, after one
    // short write.
    int failWrite = 0;
    int failFtruncate = 0;
    int failFstat = 0;
    // Filled by fsync in call order; newFileFolderIsFlushed compares the whole list.
    QList<bool> fsyncedFolders; // for each fsync, whether it was of a folder

    // With failWrite set, the first call writes only half of what it is asked for: asked for 1000
    // bytes, it writes 500 and reports 500. Every later call writes nothing and fails with
    // failWrite. The store therefore always has a partial addition to undo.
    ssize_t write(int fd, const void *buffer, size_t count) override
    {
        if (failWrite == 0)
            return PosixFiles::write(fd, buffer, count);
        // As on a disk that fills up: half of it lands, then the next write fails.
        if (!halfWritten) {
            halfWritten = true;
            return PosixFiles::write(fd, buffer, count / 2);
        }
        errno = failWrite;
        return -1;
    }
    // Set by the first short write and never reset, so one object gives one short write for its
    // whole life; SharedFile also reads it to know that the half has landed.
    bool halfWritten = false;
    // failedRollbackIsReported sets failFtruncate so that truncating the file back to its old
    // length fails too.
    int ftruncate(int fd, off_t length) override
    {
        if (failFtruncate == 0)
            return PosixFiles::ftruncate(fd, length);
        errno = failFtruncate;
        return -1;
    }
    // createdFileGoesWhateverFails makes this fail right after the store has created a new file.
    int fstat(int fd, struct stat *info) override
    {
        if (failFstat == 0)
            return PosixFiles::fstat(fd, info);
        errno = failFstat;
        return -1;
    }
    // Uses the base fstat, not the overridden one, so the record is still made when failFstat is
    // set; the real fsync then runs and its result is returned unchanged.
    int fsync(int fd) override
    {
        struct stat info {};
        PosixFiles::fstat(fd, &info);
        fsyncedFolders << S_ISDIR(info.st_mode);
        return PosixFiles::fsync(fd);
    }
};

// A named pipe, and a process at its other end that ends with the test.
struct NamedPipe
{
    // The FIFO is made with mode 0600; a failed QVERIFY here only leaves the constructor, after
    // marking the row as failed.
    explicit NamedPipe(const QString &path) : path(path) { QVERIFY(mkfifo(QFile::encodeName(path), 0600) == 0); }
    // peer stays -1 when no peer was started, and fork also gives -1 on failure. Otherwise the
    // child is killed and reaped, so no process or zombie outlives the row.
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
        // The parent gets the child's pid and returns at once. Opening a FIFO without O_NONBLOCK
        // blocks until its other end is opened, so the child may wait in open. Once it opens, it
        // writes or reads 4096-byte blocks until a call returns 0 or fails, then leaves with
        // _exit, which skips the cleanup inherited from the test process.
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

    // Path of the FIFO on disk.
    QString path;
    // Pid of the forked peer, or -1 when there is none.
    pid_t peer = -1;
};

} // namespace

void tst_TextFileStore::fileExists_data()
{
    // Each row names a path in the test folder and says whether fileExists should be true; only
    // regular files count, so a folder, a path through a file and the empty path are all false.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");

    QTest::newRow("file with text") << "codes.tch" << true;
    QTest::newRow("empty file") << "empty.tch" << true;
    QTest::newRow("missing file") << "missing.tch" << false;
    QTest::newRow("missing folder") << "nowhere/codes.tch" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("through a file") << "codes.tch/inner" << false;
    QTest::newRow("empty path") << "" << false;
}

void tst_TextFileStore::fileExists()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);

    // The fixtures are made again for each row, since init gives every row a fresh folder.
    create(path("codes.tch"), "abc\r\n");
    create(path("empty.tch"), "");
    QVERIFY(QDir(m_folder->path()).mkdir("folder"));
    // An empty name becomes a null QString rather than the folder's path, so the "empty path" row
    // passes the store no path at all.
    QCOMPARE(TextFileStore().fileExists(name.isEmpty() ? QString() : path(name)), exists);
}

void tst_TextFileStore::appendAddsTextAndLineBreak_data()
{
    // before is the file's content beforehand, where empty means there is no file; utf8 is the
    // addition; after is the exact bytes expected on disk.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("after");

    // Each append adds CR LF after the text. Line breaks already in the text are kept as they are,
    // and old content is never rewritten.
    QTest::newRow("new file") << QByteArray() << QByteArray("abc") << QByteArray("abc\r\n");
    QTest::newRow("appends to old content") << QByteArray("abc\r\n") << QByteArray("abc") << QByteArray("abc\r\nabc\r\n");
    QTest::newRow("empty text") << QByteArray() << QByteArray() << QByteArray("\r\n");
    QTest::newRow("text ending in a line break") << QByteArray() << QByteArray("a\r\n") << QByteArray("a\r\n\r\n");
    QTest::newRow("line breaks unchanged") << QByteArray() << QByteArray("a\nb\rc") << QByteArray("a\nb\rc\r\n");
    // The lengths of 9 and 7 keep the embedded NUL. In the expected bytes the euro sign's three
    // bytes become 0x80, é becomes 0xE9, U+0081 stays 0x81 and the NUL is kept.
    QTest::newRow("code page characters") << QByteArray() << QByteArray("\xE2\x82\xAC \xC3\xA9\x00\xC2\x81", 9)
                                          << QByteArray("\x80 \xE9\x00\x81\r\n", 7);
    // Big texts are written a megabyte at a time: characters that straddle a piece's end stay whole.
    const QByteArray euros = QByteArray("\xE2\x82\xAC").repeated(1 << 19);
    QTest::newRow("pieces over a megabyte") << QByteArray("old\r\n") << QByteArray("x") + euros + "\r\n_L"
                                            << QByteArray("old\r\nx") + QByteArray("\x80").repeated(1 << 19) + "\r\n_L\r\n";
}

void tst_TextFileStore::appendAddsTextAndLineBreak()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, after);

    // An empty before row leaves the file missing, so the append has to create it.
    const QString file = path("codes.tch");
    if (!before.isEmpty())
        create(file, before);
    QCOMPARE(TextFileStore().append(utf8, file).outcome, Outcome::Done);
    QCOMPARE(contents(file), after);
}

void tst_TextFileStore::everyByteRoundTrips()
{
    // Builds a file that holds all 256 byte values once each, NUL and 0x81 among them.
    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte += char(byte);
    create(path("binary"), everyByte);

    const TextFileStore store;
    const TextFileStore::ReadResult read = store.read(path("binary"));
    QCOMPARE(read.outcome, Outcome::Done);
    // Each byte must decode to exactly one UTF-16 character: none dropped, merged or replaced by a
    // pair.
    QCOMPARE(QString::fromUtf8(read.utf8).size(), 256);
    QCOMPARE(store.append(read.utf8, path("copy")).outcome, Outcome::Done);
    // Appending the decoded text must give back every byte unchanged, which shows the mapping can
    // be reversed for all 256 values.
    QCOMPARE(contents(path("copy")), everyByte + "\r\n");
    QCOMPARE(store.read(path("copy")).utf8, read.utf8 + "\r\n");
}

void tst_TextFileStore::readMissingFile_data()
{
    // A missing file, the empty path and "." (the test folder itself) must all give NoFile rather
    // than Failed, with no text.
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "missing.tch";
    QTest::newRow("empty path") << "";
    QTest::newRow("folder") << ".";
}

void tst_TextFileStore::readMissingFile()
{
    QFETCH(QString, name);
    // Unlike other tests, the empty name stays an empty QString here instead of a null one.
    const TextFileStore::ReadResult result = TextFileStore().read(name.isEmpty() ? name : path(name));
    QCOMPARE(result.outcome, Outcome::NoFile);
    QVERIFY(result.utf8.isEmpty());
}

void tst_TextFileStore::readEmptyFile()
{
    // An empty file is Done with no text, which is distinct from NoFile.
    create(path("empty.tch"), "");
    const TextFileStore::ReadResult result = TextFileStore().read(path("empty.tch"));
    QCOMPARE(result.outcome, Outcome::Done);
    QVERIFY(result.utf8.isEmpty());
}

void tst_TextFileStore::readRefusesHugeFile()
{
    // createSparse gives the file its length without writing data. One byte over MaxFileSize is
    // EFBIG and exactly MaxFileSize still reads, so the limit includes its end.
    createSparse(path("huge.txt"), TextFileStore::MaxFileSize + 1);
    const TextFileStore::ReadResult result = TextFileStore().read(path("huge.txt"));
    QCOMPARE(result.outcome, Outcome::Failed);
    QCOMPARE(result.error, systemError(EFBIG));

    createSparse(path("just fits.txt"), TextFileStore::MaxFileSize);
    QCOMPARE(TextFileStore().read(path("just fits.txt")).outcome, Outcome::Done);
}

void tst_TextFileStore::readFileWhoseSizeReadsZero()
{
    // /proc reports a size of 0 for files that hold text.
    QFile status("/proc/self/status");
    // Needs /proc: the QVERIFY stops the test where the file cannot be opened. The "Name:" check
    // shows that the store read on past a reported size of 0.
    QVERIFY(status.open(QIODevice::ReadOnly));
    const TextFileStore::ReadResult result = TextFileStore().read("/proc/self/status");
    QCOMPARE(result.outcome, Outcome::Done);
    // On failure the message shows the first 40 bytes that were read.
    QVERIFY2(result.utf8.startsWith("Name:"), result.utf8.left(40).constData());
}

void tst_TextFileStore::growingFileIsReadNoFurtherThanTheLimit()
{
    // A file that another program keeps adding to: every read finds more.
    struct GrowingFile : PosixFiles
    {
        qint64 given = 0;
        ssize_t read(int, void *buffer, size_t count) override
        {
            std::memset(buffer, 'x', count);
            given += qint64(count);
            return ssize_t(count);
        }
    } growing;
    create(path("growing.txt"), "");
    const TextFileStore::ReadResult result = TextFileStore(growing).read(path("growing.txt"));
    QCOMPARE(result.error, systemError(EFBIG));
    // The store's requests must add up to exactly one byte over the limit: enough to see that the
    // file is too big, and no more read than that.
    QCOMPARE(growing.given, TextFileStore::MaxFileSize + 1);
}

void tst_TextFileStore::specialFilesAreRefusedAtOnce_data()
{
    // file is either "pipe", for a FIFO made in the test folder, or a device path. kind is the
    // wording the error message must use for it.
    QTest::addColumn<QString>("file");
    QTest::addColumn<Peer>("peer");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("kind");

    // With a writer, a blocking open and read would go on for as long as the writer writes; with
    // no writer, a blocking open for reading would wait. Each row ends only if the store refuses
    // the file by its type.
    QTest::newRow("open a pipe with no writer") << "pipe" << Peer::None << false << "a named pipe";
    QTest::newRow("open a pipe with a writer") << "pipe" << Peer::Writer << false << "a named pipe";
    QTest::newRow("open /dev/zero") << "/dev/zero" << Peer::None << false << "a device";
    QTest::newRow("save to a pipe with no reader") << "pipe" << Peer::None << true << "a named pipe";
    QTest::newRow("save to a pipe with a reader") << "pipe" << Peer::Reader << true << "a named pipe";
    QTest::newRow("save to /dev/null") << "/dev/null" << Peer::None << true << "a device";
    QTest::newRow("save to /dev/full") << "/dev/full" << Peer::None << true << "a device";
}

void tst_TextFileStore::specialFilesAreRefusedAtOnce()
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
        // The peer opens the opposite end: a writer for a read test and a reader for a save test.
        if (peer != Peer::None)
            pipe->startPeer(peer == Peer::Writer);
    }
    const TextFileStore store;
    // Only the error matters here; a save tries to add "abc".
    const TextFileStore::Error error = save ? store.append("abc", file).error : store.read(file).error;
    const QString what = save ? "saved to" : "opened";
    // The Error is wrapped in parentheses because its braces hold a comma that would otherwise
    // split the macro's arguments.
    QCOMPARE(error, (TextFileStore::Error{EINVAL, QStringLiteral("Only regular files can be %1; this is %2.").arg(what, kind)}));
}

void tst_TextFileStore::readOutOfMemoryIsReported()
{
    // 16 MiB of a byte whose character takes three bytes of UTF-8.
    create(path("codes.tch"), QByteArray(16 << 20, '\x80'));
    // The address-space limit applies to the process that sets it, and it is set inside the lambda
    // given to inChildProcess; the lambda's result says whether ENOMEM was reported.
    const bool reported = inChildProcess([this] {
        // Address space for the process as it is and a little more, not for the text.
        QFile statm("/proc/self/statm");
        statm.open(QIODevice::ReadOnly);
        // The first field of statm is the process's total size in pages; multiplied by the page
        // size it gives the bytes in use, so 50,000 pages of 4096 bytes come to 204,800,000.
        const rlim_t inUse = rlim_t(statm.readAll().split(' ').first().toULongLong()) * sysconf(_SC_PAGESIZE);
        // The soft limit allows 24 MiB more than is in use: room for the 16 MiB file but not for
        // its 48 MiB of UTF-8. The hard limit is left unlimited.
        const rlimit limit{inUse + (24 << 20), RLIM_INFINITY};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            return false;
        const TextFileStore::ReadResult result = TextFileStore().read(path("codes.tch"));
        // Running out of memory must come back as a Failed outcome with ENOMEM.
        return result.outcome == Outcome::Failed && result.error == systemError(ENOMEM);
    });
    QVERIFY(reported);
}

void tst_TextFileStore::appendFailures_data()
{
    // Each row names a target that open refuses, together with the errno it gives. A name of 304
    // bytes is longer than common file systems allow, so it gives ENAMETOOLONG.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");

    QTest::newRow("missing folder") << "nowhere/codes.tch" << ENOENT;
    QTest::newRow("through a file") << "plain.txt/codes.tch" << ENOTDIR;
    QTest::newRow("folder as target") << "folder" << EISDIR;
    QTest::newRow("name too long") << QString(300, 'x') + ".tch" << ENAMETOOLONG;
    QTest::newRow("empty path") << "" << ENOENT;
}

void tst_TextFileStore::appendFailures()
{
    QFETCH(QString, name);
    QFETCH(int, error);

    create(path("plain.txt"), "plain");
    QVERIFY(QDir(m_folder->path()).mkdir("folder"));
    // The folder's entries are taken before the call so that the test can check that no file,
    // partial or temporary, was left behind.
    const QStringList before = m_folder->entries();

    const TextFileStore::WriteResult result = TextFileStore().append("abc", name.isEmpty() ? QString() : path(name));
    QCOMPARE(result.outcome, Outcome::Failed);
    QCOMPARE(result.error, systemError(error));
    QCOMPARE(m_folder->entries(), before);
    // Even a path that runs through plain.txt leaves it untouched.
    QCOMPARE(contents(path("plain.txt")), "plain");
}

void tst_TextFileStore::appendRefusesUnstorableCharacters_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QString>("description");

    QTest::newRow("hiragana on line 3, CR LF")
        << QByteArray("_S ULUS-10041\r\n_G Game\r\n_C0 \xE3\x81\x82") << "Character U+3042 on line 3";
    QTest::newRow("on line 4 after lone CRs") << QByteArray("a\rb\rc\r\xE3\x81\x82") << "Character U+3042 on line 4";
    QTest::newRow("on line 3 after lone LFs") << QByteArray("a\nb\n\xE3\x81\x82") << "Character U+3042 on line 3";
    QTest::newRow("emoji on line 1") << QByteArray("\xF0\x9F\x98\x80 codes") << "Character U+1F600 on line 1";
    QTest::newRow("past the first megabyte") << QByteArray("_L 0x1\r\n").repeated(200000) + "\xE3\x81\x82"
                                             << "Character U+3042 on line 200001";
}

void tst_TextFileStore::appendRefusesUnstorableCharacters()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QString, description);

    create(path("old.tch"), "old\r\n");
    const TextFileStore store;
    const TextFileStore::Error expected{EILSEQ, description + " cannot be stored in a Windows-1252 text file"};
    // The same refusal is checked against an existing file and against a new one. The existing
    // file keeps its bytes and the new one never appears.
    QCOMPARE(store.append(utf8, path("old.tch")).error, expected);
    QCOMPARE(store.append(utf8, path("new.tch")).error, expected);
    QCOMPARE(contents(path("old.tch")), "old\r\n");
    QVERIFY(!QFile::exists(path("new.tch")));
}

void tst_TextFileStore::appendRefusesAFileOpenWouldRefuse()
{
    // The existing size of MaxFileSize - 99 plus the 100 new bytes is MaxFileSize + 1, which read
    // would refuse, so append gives EFBIG and leaves the size as it was. With MaxFileSize - 100
    // the total is exactly MaxFileSize, which is accepted and still reads.
    const QByteArray addition(98, 'x'); // 100 bytes with the line break
    createSparse(path("full.tch"), TextFileStore::MaxFileSize - 99);
    const TextFileStore store;
    QCOMPARE(store.append(addition, path("full.tch")).error, systemError(EFBIG));
    QCOMPARE(QFileInfo(path("full.tch")).size(), TextFileStore::MaxFileSize - 99);

    createSparse(path("fits.tch"), TextFileStore::MaxFileSize - 100);
    QCOMPARE(store.append(addition, path("fits.tch")).outcome, Outcome::Done);
    QCOMPARE(store.read(path("fits.tch")).outcome, Outcome::Done);
}

void tst_TextFileStore::appendThroughADanglingLink()
{
    // link.tch points at target.tch, which does not exist yet. The append follows the link and
    // creates the target, and the link stays a link.
    QVERIFY(QFile::link(path("target.tch"), path("link.tch")));
    const TextFileStore store;
    QCOMPARE(store.append("abc", path("link.tch")).outcome, Outcome::Done);
    QCOMPARE(contents(path("target.tch")), "abc\r\n");
    QVERIFY(QFileInfo(path("link.tch")).isSymLink());

    // A failure after the target was made removes the target, not the link.
    FailingPosixFiles failing;
    failing.failWrite = ENOSPC;
    // Removing the target makes the link dangle again before the failing append.
    QVERIFY(QFile::remove(path("target.tch")));
    QCOMPARE(TextFileStore(failing).append("abc", path("link.tch")).error, systemError(ENOSPC));
    QVERIFY(!QFile::exists(path("target.tch")));
    QVERIFY(QFileInfo(path("link.tch")).isSymLink());
}

// One row appends to an existing file and the other to a file that does not exist yet.
void tst_TextFileStore::sizeLimitLeavesFileAsItWas_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("existing file") << QByteArray("old codes\r\n");
    QTest::newRow("new file") << QByteArray();
}

void tst_TextFileStore::sizeLimitLeavesFileAsItWas()
{
    QFETCH(QByteArray, before);

    const QString file = path("codes.tch");
    if (!before.isEmpty())
        create(file, before);

    // The limit lets part of the text through, so the store has half an addition to undo.
    const bool reported = inChildProcess([&] {
        // With SIGXFSZ ignored, a write that goes past RLIMIT_FSIZE fails with EFBIG instead of
        // killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        // For "old codes\r\n" (11 bytes) the limit is 15, so 4 of the 102 new bytes land before
        // EFBIG and the store must cut the file back to 11 bytes. For a new file the limit is 4
        // and the file must be removed.
        const rlimit limit{rlim_t(before.size() + 4), rlim_t(before.size() + 4)};
        setrlimit(RLIMIT_FSIZE, &limit);
        return TextFileStore().append(QByteArray(100, 'x'), file).error == systemError(EFBIG);
    });
    QVERIFY(reported);
    // The checks run in the test process after the lambda: a new file must be gone, and an
    // existing one must hold exactly its old bytes.
    if (before.isEmpty())
        QVERIFY(!QFile::exists(file));
    else
        QCOMPARE(contents(file), before);
}

void tst_TextFileStore::diskFullLeavesFileAsItWas()
{
    // A real full disk needs a file system of its own; the store sees only the write's error.
    create(path("codes.tch"), "old\r\n");
    FailingPosixFiles failing;
    failing.failWrite = ENOSPC;
    // Half of the first write lands and the next write fails, so the store must cut the file back
    // to "old\r\n".
    QCOMPARE(TextFileStore(failing).append(QByteArray(1000, 'x'), path("codes.tch")).error, systemError(ENOSPC));
    QCOMPARE(contents(path("codes.tch")), "old\r\n");
}

void tst_TextFileStore::failedRollbackIsReported()
{
    create(path("codes.tch"), QByteArray(1000, 'o'));
    FailingPosixFiles failing;
    failing.failWrite = ENOSPC;
    failing.failFtruncate = EIO;
    // The write fails with ENOSPC after a partial write, and then the truncation that would undo
    // it fails with EIO.
    const TextFileStore::WriteResult result = TextFileStore(failing).append(QByteArray(200000, 'x'), path("codes.tch"));
    QCOMPARE(result.outcome, Outcome::Failed);
    // The error keeps the write's number. Its description is the ENOSPC text, then CR LF, then a
    // note that carries the EIO error of the failed rollback.
    QCOMPARE(result.error.number, ENOSPC);
    const QString expected = systemError(ENOSPC).description
                             + QStringLiteral("\r\nPutting the file back failed too (Error %1: %2); it may hold part of this save.")
                                   .arg(EIO)
                                   .arg(systemError(EIO).description);
    QCOMPARE(result.error.description, expected);
}

void tst_TextFileStore::rollbackKeepsWhatAnotherProgramAdded()
{
    // Half of the save lands, another program appends its own line, then the disk is full.
    struct SharedFile : FailingPosixFiles
    {
        QString path;
        ssize_t write(int fd, const void *buffer, size_t count) override
        {
            if (halfWritten) {
                QFile other(path);
                other.open(QIODevice::Append);
                other.write("OTHER\r\n");
            }
            return FailingPosixFiles::write(fd, buffer, count);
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
    // 5 old bytes, then "abcd" (the landed half of "abcdef\r\n"), then the other program's 7
    // bytes. The store sees that the file grew past what it wrote itself and does not cut it.
    QCOMPARE(contents(shared.path), "old\r\nabcdOTHER\r\n");
}

void tst_TextFileStore::createdFileGoesWhateverFails_data()
{
    // Either fstat fails straight after the store creates the file, or the write fails after half
    // of it has landed.
    QTest::addColumn<bool>("failFstat");
    QTest::newRow("fstat right after creating") << true;
    QTest::newRow("write") << false;
}

void tst_TextFileStore::createdFileGoesWhateverFails()
{
    QFETCH(bool, failFstat);

    FailingPosixFiles failing;
    (failFstat ? failing.failFstat : failing.failWrite) = EIO;
    QCOMPARE(TextFileStore(failing).append("abc", path("codes.tch")).error, systemError(EIO));
    // In both rows the file the store created is removed, leaving the folder empty.
    QCOMPARE(m_folder->entries(), QStringList());
}

void tst_TextFileStore::newFileFolderIsFlushed()
{
    // No failures are set: watching only records each fsync.
    FailingPosixFiles watching;
    const TextFileStore store(watching);
    QCOMPARE(store.append("abc", path("codes.tch")).outcome, Outcome::Done);
    // A new file is fsynced first, and then its folder, which keeps the new directory entry on
    // disk.
    QCOMPARE(watching.fsyncedFolders, (QList<bool>{false, true}));

    // Adding to a file that exists changes no folder entry.
    watching.fsyncedFolders.clear();
    QCOMPARE(store.append("abc", path("codes.tch")).outcome, Outcome::Done);
    QCOMPARE(watching.fsyncedFolders, QList<bool>{false});
}

void tst_TextFileStore::worksAfterAnError()
{
    // One store object goes on working after a failed append and a NoFile read, so earlier results
    // do not affect later calls.
    const TextFileStore store;
    QCOMPARE(store.append("abc", path("nowhere/codes.tch")).outcome, Outcome::Failed);
    QCOMPARE(store.read(path("missing.tch")).outcome, Outcome::NoFile);
    QCOMPARE(store.append("abc", path("codes.tch")).outcome, Outcome::Done);
    QCOMPARE(store.read(path("codes.tch")).utf8, "abc\r\n");
}

// No QApplication is created; the store is used without one.
QTEST_APPLESS_MAIN(tst_TextFileStore)
#include "tst_textfilestore.moc"
