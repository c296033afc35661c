// The text file store on Windows: pipes and devices refused without waiting, files that another
// program holds left as they were, and names longer than MAX_PATH.

#include "support/files.h"
#include "support/storetesting.h"

#include <QtTest>

#include <windows.h>

using Outcome = TextFileStore::Outcome;

// init gives each test and each data row a fresh temporary folder.
class tst_TextFileStoreWindows : public QObject
{
    Q_OBJECT

private slots:
    void specialFilesAreRefusedAtOnce_data();
    void specialFilesAreRefusedAtOnce();
    void fileHeldByAnotherProgram_data();
    void fileHeldByAnotherProgram();
    void namesLongerThanMaxPath();

    void init() { m_folder = std::make_unique<TemporaryFolder>(); }

private:
    QString path(const QString &name) const { return m_folder->path(name); }

    std::unique_ptr<TemporaryFolder> m_folder;
};

namespace {

// Holds a handle for as long as the test runs, as another program would.
struct HeldHandle
{
    // Takes ownership of the handle and closes it on destruction. Copying is deleted so the handle
    // is closed only once.
    explicit HeldHandle(HANDLE handle) : handle(handle) {}
    HeldHandle(const HeldHandle &) = delete;
    HeldHandle &operator=(const HeldHandle &) = delete;
    ~HeldHandle()
    {
        // CreateFileW and CreateNamedPipeW both return INVALID_HANDLE_VALUE on failure, so a
        // failed creation is never closed.
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
    HANDLE handle;
};

// The server end of a named pipe, waiting for a client.
HANDLE pipeServer(const QString &name)
{
    // One instance, byte mode, blocking calls, 4096-byte buffers. The server never connects, so a
    // store that tried to use the pipe would wait on it.
    return CreateNamedPipeW(reinterpret_cast<LPCWSTR>(name.utf16()), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                            4096, 4096, 0, nullptr);
}

} // namespace

void tst_TextFileStoreWindows::specialFilesAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("kind");

    QTest::newRow("open a pipe") << "pipe" << false << "a named pipe";
    QTest::newRow("save to a pipe") << "pipe" << true << "a named pipe";
    QTest::newRow("save to NUL") << "NUL" << true << "a device";
}

void tst_TextFileStoreWindows::specialFilesAreRefusedAtOnce()
{
    QFETCH(QString, file);
    QFETCH(bool, save);
    QFETCH(QString, kind);

    std::unique_ptr<HeldHandle> server;
    if (file == "pipe") {
        // The process id keeps the pipe name unique to this run of the test.
        file = QStringLiteral("\\\\.\\pipe\\trickpack-%1").arg(GetCurrentProcessId());
        server = std::make_unique<HeldHandle>(pipeServer(file));
        QVERIFY(server->handle != INVALID_HANDLE_VALUE);
    }
    const TextFileStore store;
    // UnderWine chooses this path. Opening the pipe is then checked through fileExists and a
    // NoFile read, while saving still gets the full refusal below.
    if (!save && UnderWine) {
        // Wine finds no file attributes for a pipe, so the pipe is not even opened.
        QVERIFY(!store.fileExists(file));
        QCOMPARE(store.read(file).outcome, Outcome::NoFile);
        return;
    }
    const TextFileStore::Error error = save ? store.append("abc", file).error : store.read(file).error;
    const QString what = save ? "saved to" : "opened";
    // The error number is NotAFile, and the text names the action and the kind of file from the
    // row.
    QCOMPARE(error, (TextFileStore::Error{PlatformFiles::NotAFile,
                                          QStringLiteral("Only regular files can be %1; this is %2.").arg(what, kind)}));
}

void tst_TextFileStoreWindows::fileHeldByAnotherProgram_data()
{
    QTest::addColumn<DWORD>("access");
    QTest::addColumn<DWORD>("share");
    QTest::addColumn<bool>("readable");

    // Share mode 0 lets no one else open the file, so both append and read fail with a sharing
    // violation.
    QTest::newRow("locked") << DWORD(GENERIC_READ) << DWORD(0) << false;
    // The holder writes but shares reading, so the store can read the old text but cannot open the
    // file to append.
    QTest::newRow("being written") << DWORD(GENERIC_WRITE) << DWORD(FILE_SHARE_READ) << true;
    QTest::newRow("being read, no writers") << DWORD(GENERIC_READ) << DWORD(FILE_SHARE_READ) << true;
}

void tst_TextFileStoreWindows::fileHeldByAnotherProgram()
{
    QFETCH(DWORD, access);
    QFETCH(DWORD, share);
    QFETCH(bool, readable);

    create(path("codes.tch"), "old\r\n");
    const HeldHandle other(CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path("codes.tch")).utf16()),
                                       access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    QVERIFY(other.handle != INVALID_HANDLE_VALUE);

    const TextFileStore store;
    // No row shares writing, so append fails with a sharing violation in every row, and the check
    // below reads the file as it was.
    QCOMPARE(store.append("abc", path("codes.tch")).error, systemError(ERROR_SHARING_VIOLATION));
    const TextFileStore::ReadResult read = store.read(path("codes.tch"));
    if (readable)
        QCOMPARE(read.utf8, "old\r\n");
    else
        QCOMPARE(read.error, systemError(ERROR_SHARING_VIOLATION));
}

void tst_TextFileStoreWindows::namesLongerThanMaxPath()
{
    QString folder = m_folder->path();
    // Folders of 40 characters are added until the path reaches MAX_PATH, so the file's full name
    // is longer than MAX_PATH.
    while (folder.size() < MAX_PATH) {
        folder += "/" + QString(40, u'f');
        QVERIFY(QDir().mkpath(folder));
    }
    const QString file = folder + "/codes.tch";
    const TextFileStore store;
    QCOMPARE(store.append("abc", file).outcome, Outcome::Done);
    // A second append and a read of the same long name show that creating, appending and reading
    // all work past MAX_PATH.
    QCOMPARE(store.append("def", file).outcome, Outcome::Done);
    QCOMPARE(store.read(file).utf8, "abc\r\ndef\r\n");
}

QTEST_APPLESS_MAIN(tst_TextFileStoreWindows)
#include "tst_textfilestore_windows.moc"
