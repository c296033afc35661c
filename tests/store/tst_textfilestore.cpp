// The text file store on every platform: exact bytes on disk, what it reports from real failing
// file operations, and a failed save that leaves the file as it was. What only one system has
// (named pipes, devices, links, sharing) is tested in tst_textfilestore_<system>.cpp.

#include "support/files.h"
#include "support/storetesting.h"

#include <QtTest>

#include <cstring>

using Outcome = TextFileStore::Outcome;

// Each test slot and each data row gets a fresh temporary folder from init, so files made by one
// row are never seen by the next.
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
    void growingFileIsReadNoFurtherThanTheLimit();
    void appendFailures_data();
    void appendFailures();
    void appendRefusesUnstorableCharacters_data();
    void appendRefusesUnstorableCharacters();
    void appendRefusesAFileOpenWouldRefuse();
    void diskFullLeavesFileAsItWas();
    void failedRollbackIsReported();
    void createdFileGoesWhateverFails_data();
    void createdFileGoesWhateverFails();
    void newFileIsFlushedWithItsName();
    void nameWithOtherScripts();
    void worksAfterAnError();

    // Qt Test calls init before every test function and before every data row; resetting the
    // pointer replaces the folder the previous row used.
    void init() { m_folder = std::make_unique<TemporaryFolder>(); }

private:
    // Every name a test uses is placed inside the current row's temporary folder.
    QString path(const QString &name) const { return m_folder->path(name); }

    std::unique_ptr<TemporaryFolder> m_folder;
};

void tst_TextFileStore::fileExists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");

    QTest::newRow("file with text") << "codes.tch" << true;
    QTest::newRow("empty file") << "empty.tch" << true;
    QTest::newRow("missing file") << "missing.tch" << false;
    QTest::newRow("missing folder") << "nowhere/codes.tch" << false;
    // A folder is not a file, so fileExists is false for it even though something exists at that
    // path.
    QTest::newRow("folder") << "folder" << false;
    // codes.tch is a regular file, so nothing can exist under it.
    QTest::newRow("through a file") << "codes.tch/inner" << false;
    // The empty name is turned into a null QString in fileExists, not a name inside the folder.
    QTest::newRow("empty path") << "" << false;
}

void tst_TextFileStore::fileExists()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);

    // Both files and the folder are made for every row, so each row asks about its own name
    // against the same folder contents.
    create(path("codes.tch"), "abc\r\n");
    create(path("empty.tch"), "");
    QVERIFY(QDir(m_folder->path()).mkdir("folder"));
    QCOMPARE(TextFileStore().fileExists(name.isEmpty() ? QString() : path(name)), exists);
}

void tst_TextFileStore::appendAddsTextAndLineBreak_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("after");

    // append writes the text in the code page and then one CR LF, and it never adds a separator
    // before the old content.
    QTest::newRow("new file") << QByteArray() << QByteArray("abc") << QByteArray("abc\r\n");
    QTest::newRow("appends to old content") << QByteArray("abc\r\n") << QByteArray("abc") << QByteArray("abc\r\nabc\r\n");
    QTest::newRow("empty text") << QByteArray() << QByteArray() << QByteArray("\r\n");
    // A text that already ends in CR LF still gets its own CR LF, giving an empty line.
    QTest::newRow("text ending in a line break") << QByteArray() << QByteArray("a\r\n") << QByteArray("a\r\n\r\n");
    // Line breaks inside the text are written exactly as given; only the final CR LF is added.
    QTest::newRow("line breaks unchanged") << QByteArray() << QByteArray("a\nb\rc") << QByteArray("a\nb\rc\r\n");
    // The UTF-8 holds an embedded NUL, so lengths are given explicitly. Its 9 bytes (3+1+2+1+2)
    // become 5 bytes of the code page, one per character, and the NUL is kept. With CR LF that is
    // 7 bytes.
    QTest::newRow("code page characters") << QByteArray() << QByteArray("\xE2\x82\xAC \xC3\xA9\x00\xC2\x81", 9)
                                          << QByteArray("\x80 \xE9\x00\x81\r\n", 7);
    // Big texts are written a megabyte at a time: characters that straddle a piece's end stay whole.
    const QByteArray euros = QByteArray("\xE2\x82\xAC").repeated(1 << 19);
    // 2^19 euros are 1,572,864 bytes of UTF-8, well past one megabyte. The expected file holds one
    // 0x80 byte per euro. The text's own "\r\n_L" stays as written, and the store's CR LF comes
    // after it.
    QTest::newRow("pieces over a megabyte") << QByteArray("old\r\n") << QByteArray("x") + euros + "\r\n_L"
                                            << QByteArray("old\r\nx") + QByteArray("\x80").repeated(1 << 19) + "\r\n_L\r\n";
}

void tst_TextFileStore::appendAddsTextAndLineBreak()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, after);

    const QString file = path("codes.tch");
    // An empty before means no file exists, so the "new file" and empty-text rows check that
    // append creates the file.
    if (!before.isEmpty())
        create(file, before);
    QCOMPARE(TextFileStore().append(utf8, file).outcome, Outcome::Done);
    QCOMPARE(contents(file), after);
}

void tst_TextFileStore::everyByteRoundTrips()
{
    QByteArray everyByte;
    // Bytes 0 to 255 in order, so every code page value, the undefined ones included, passes
    // through read and append.
    for (int byte = 0; byte < 256; ++byte)
        everyByte += char(byte);
    create(path("binary"), everyByte);

    const TextFileStore store;
    const TextFileStore::ReadResult read = store.read(path("binary"));
    QCOMPARE(read.outcome, Outcome::Done);
    // 256 characters show that read turned each byte into exactly one character, with none merged
    // or dropped.
    QCOMPARE(QString::fromUtf8(read.utf8).size(), 256);
    QCOMPARE(store.append(read.utf8, path("copy")).outcome, Outcome::Done);
    // Appending the decoded text writes back the same 256 bytes, followed by the CR LF that append
    // always adds.
    QCOMPARE(contents(path("copy")), everyByte + "\r\n");
    QCOMPARE(store.read(path("copy")).utf8, read.utf8 + "\r\n");
}

void tst_TextFileStore::readMissingFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "missing.tch";
    // An empty path and a folder both count as no file, not as a failure.
    QTest::newRow("empty path") << "";
    QTest::newRow("folder") << ".";
}

void tst_TextFileStore::readMissingFile()
{
    QFETCH(QString, name);
    // Unlike fileExists, the empty name is passed as the empty string itself.
    const TextFileStore::ReadResult result = TextFileStore().read(name.isEmpty() ? name : path(name));
    QCOMPARE(result.outcome, Outcome::NoFile);
    QVERIFY(result.utf8.isEmpty());
}

void tst_TextFileStore::readEmptyFile()
{
    create(path("empty.tch"), "");
    const TextFileStore::ReadResult result = TextFileStore().read(path("empty.tch"));
    QCOMPARE(result.outcome, Outcome::Done);
    QVERIFY(result.utf8.isEmpty());
}

void tst_TextFileStore::readRefusesHugeFile()
{
    // One byte over MaxFileSize is refused with FileTooLarge. A file of exactly MaxFileSize reads,
    // so the limit is inclusive.
    createSparse(path("huge.txt"), TextFileStore::MaxFileSize + 1);
    const TextFileStore::ReadResult result = TextFileStore().read(path("huge.txt"));
    QCOMPARE(result.outcome, Outcome::Failed);
    QCOMPARE(result.error, systemError(PlatformFiles::FileTooLarge));

    createSparse(path("just fits.txt"), TextFileStore::MaxFileSize);
    QCOMPARE(TextFileStore().read(path("just fits.txt")).outcome, Outcome::Done);
}

void tst_TextFileStore::growingFileIsReadNoFurtherThanTheLimit()
{
    // A file that another program keeps adding to: every read finds more.
    struct GrowingFile : PlatformFiles
    {
        qint64 given = 0;
        // Fills whatever was asked and reports all of it done, never an end of file, so only the
        // store's own limit can stop the loop.
        int read(Handle, char *buffer, qint64 count, qint64 &done) override
        {
            std::memset(buffer, 'x', size_t(count));
            given += count;
            done = count;
            return 0;
        }
    } growing;
    // The file on disk is empty, so any size taken before reading says 0; only the overridden read
    // supplies bytes.
    create(path("growing.txt"), "");
    const TextFileStore::ReadResult result = TextFileStore(growing).read(path("growing.txt"));
    QCOMPARE(result.error, systemError(PlatformFiles::FileTooLarge));
    // MaxFileSize + 1 in total shows the store reads at most one byte past the limit, enough to
    // know the file is too large, and then stops.
    QCOMPARE(growing.given, TextFileStore::MaxFileSize + 1);
}

void tst_TextFileStore::appendFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");

    QTest::newRow("missing folder") << "nowhere/codes.tch" << SystemErrors::MissingFolder;
    QTest::newRow("through a file") << "plain.txt/codes.tch" << SystemErrors::ThroughAFile;
    QTest::newRow("folder as target") << "folder" << SystemErrors::FolderAsTarget;
    // 300 characters plus ".tch" make a single name of 304 characters, longer than the 255 that
    // common file systems allow for one name.
    QTest::newRow("name too long") << QString(300, 'x') + ".tch" << SystemErrors::NameTooLong;
    // The empty path is passed as a null QString, so it is refused without ever naming the folder.
    QTest::newRow("empty path") << "" << SystemErrors::EmptyPath;
}

void tst_TextFileStore::appendFailures()
{
    QFETCH(QString, name);
    QFETCH(int, error);

    create(path("plain.txt"), "plain");
    QVERIFY(QDir(m_folder->path()).mkdir("folder"));
    // The folder listing is taken first, so the check after the failed append shows that no stray
    // file was left behind.
    const QStringList before = m_folder->entries();

    const TextFileStore::WriteResult result = TextFileStore().append("abc", name.isEmpty() ? QString() : path(name));
    QCOMPARE(result.outcome, Outcome::Failed);
    QCOMPARE(result.error, systemError(error));
    // The system's own words, on the line under the number in the box.
    QVERIFY(!result.error.description.isEmpty());
    // The description has no trailing line break, so the box shows no empty line under it.
    QVERIFY(!result.error.description.endsWith(u'\n'));
    QCOMPARE(m_folder->entries(), before);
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
    // The error number is CannotEncode. The description is the row's text followed by a fixed
    // sentence naming the code page.
    const TextFileStore::Error expected{PlatformFiles::CannotEncode, description + " cannot be stored in a Windows-1252 text file"};
    QCOMPARE(store.append(utf8, path("old.tch")).error, expected);
    // The same refusal for a file that does not exist yet; the checks below show the text is
    // checked before anything is opened or created.
    QCOMPARE(store.append(utf8, path("new.tch")).error, expected);
    QCOMPARE(contents(path("old.tch")), "old\r\n");
    QVERIFY(!QFile::exists(path("new.tch")));
}

void tst_TextFileStore::appendRefusesAFileOpenWouldRefuse()
{
    // 98 bytes of text plus CR LF make an addition of 100 bytes.
    const QByteArray addition(98, 'x'); // 100 bytes with the line break
    // MaxFileSize - 99 + 100 is one byte over the limit, so the append is refused and the size
    // stays as it was.
    createSparse(path("full.tch"), TextFileStore::MaxFileSize - 99);
    const TextFileStore store;
    QCOMPARE(store.append(addition, path("full.tch")).error, systemError(PlatformFiles::FileTooLarge));
    QCOMPARE(QFileInfo(path("full.tch")).size(), TextFileStore::MaxFileSize - 99);

    // MaxFileSize - 100 + 100 lands exactly on the limit, so the append succeeds and the file
    // still reads, matching the inclusive limit of read.
    createSparse(path("fits.tch"), TextFileStore::MaxFileSize - 100);
    QCOMPARE(store.append(addition, path("fits.tch")).outcome, Outcome::Done);
    QCOMPARE(store.read(path("fits.tch")).outcome, Outcome::Done);
}

void tst_TextFileStore::diskFullLeavesFileAsItWas()
{
    // A real full disk needs a file system of its own; the store sees only the write's error.
    create(path("codes.tch"), "old\r\n");
    FailingFiles failing;
    // Every write reports a full disk. The store passes that number on as its error, and the file
    // still holds only its old line.
    failing.failWrite = SystemErrors::DiskFull;
    QCOMPARE(TextFileStore(failing).append(QByteArray(1000, 'x'), path("codes.tch")).error, systemError(SystemErrors::DiskFull));
    QCOMPARE(contents(path("codes.tch")), "old\r\n");
}

void tst_TextFileStore::failedRollbackIsReported()
{
    create(path("codes.tch"), QByteArray(1000, 'o'));
    FailingFiles failing;
    failing.failWrite = SystemErrors::DiskFull;
    // The write fails and so does truncating back to the old size.
    failing.failTruncate = SystemErrors::DeviceFault;
    const TextFileStore::WriteResult result = TextFileStore(failing).append(QByteArray(200000, 'x'), path("codes.tch"));
    QCOMPARE(result.outcome, Outcome::Failed);
    // The number reported stays that of the first failure, the write.
    QCOMPARE(result.error.number, SystemErrors::DiskFull);
    // The description keeps the write's own words and then adds, after CR LF, a sentence with the
    // truncate's number and words.
    const QString expected = systemError(SystemErrors::DiskFull).description
                             + QStringLiteral("\r\nPutting the file back failed too (Error %1: %2); it may hold part of this save.")
                                   .arg(SystemErrors::DeviceFault)
                                   .arg(systemError(SystemErrors::DeviceFault).description);
    QCOMPARE(result.error.description, expected);
}

void tst_TextFileStore::createdFileGoesWhateverFails_data()
{
    // true fails the status call made right after the file is created; false lets it pass and
    // fails the write instead.
    QTest::addColumn<bool>("failStatus");
    QTest::newRow("status right after creating") << true;
    QTest::newRow("write") << false;
}

void tst_TextFileStore::createdFileGoesWhateverFails()
{
    QFETCH(bool, failStatus);

    FailingFiles failing;
    (failStatus ? failing.failStatus : failing.failWrite) = SystemErrors::DeviceFault;
    QCOMPARE(TextFileStore(failing).append("abc", path("codes.tch")).error, systemError(SystemErrors::DeviceFault));
    // Either way the folder ends empty: a file the store created is removed when the append fails.
    QCOMPARE(m_folder->entries(), QStringList());
}

void tst_TextFileStore::newFileIsFlushedWithItsName()
{
    FailingFiles watching;
    const TextFileStore store(watching);
    QCOMPARE(store.append("abc", path("codes.tch")).outcome, Outcome::Done);
    // One flush per append; true marks that the flush covered the new file's name, as only a newly
    // created file needs.
    QCOMPARE(watching.flushes, QList<bool>{true});

    // Adding to a file that exists changes no folder entry.
    watching.flushes.clear();
    QCOMPARE(store.append("abc", path("codes.tch")).outcome, Outcome::Done);
    QCOMPARE(watching.flushes, QList<bool>{false});
}

void tst_TextFileStore::nameWithOtherScripts()
{
    // File dialogs give names in any script; the file lands under exactly that name.
    const QString name = QStringLiteral("Ĉeĥa \u65E5\u672C \U0001F3AE codes.tch");
    const TextFileStore store;
    QCOMPARE(store.append("_S ULUS-10041", path(name)).outcome, Outcome::Done);
    // The folder lists exactly this one name, so the name reached the system unchanged.
    QCOMPARE(m_folder->entries(), QStringList{name});
    QCOMPARE(contents(path(name)), "_S ULUS-10041\r\n");
    QVERIFY(store.fileExists(path(name)));
    QCOMPARE(store.read(path(name)).utf8, "_S ULUS-10041\r\n");
}

void tst_TextFileStore::worksAfterAnError()
{
    const TextFileStore store;
    // A failed append and a read of a missing file leave nothing in the store that stops the later
    // calls from working.
    QCOMPARE(store.append("abc", path("nowhere/codes.tch")).outcome, Outcome::Failed);
    QCOMPARE(store.read(path("missing.tch")).outcome, Outcome::NoFile);
    QCOMPARE(store.append("abc", path("codes.tch")).outcome, Outcome::Done);
    QCOMPARE(store.read(path("codes.tch")).utf8, "abc\r\n");
}

// QTEST_APPLESS_MAIN builds main without a QApplication; the store tests need no event loop.
QTEST_APPLESS_MAIN(tst_TextFileStore)
#include "tst_textfilestore.moc"
