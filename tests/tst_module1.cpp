// The text file store: exact bytes on disk, its notices and error reports from real failing
// file operations, and that a failed save leaves the file as it was.

#include "core/textfilestore.h"
#include "recordingmsgbox.h"
#include "testfiles.h"

#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using Box = RecordingMsgBox::Box;

// init gives each test function, and each data row, a fresh temporary folder. Replacing the
// unique_ptr deletes the previous QTemporaryDir, which removes that folder.
class tst_Module1 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void fileExists_data();
    void fileExists();
    void writeAddsTextAndLineBreak_data();
    void writeAddsTextAndLineBreak();
    void writeThenReadGivesTextAndLineBreak();
    void readMissingFile();
    void readEmptyFile();
    void readRefusesHugeFile();
    void writeFailures_data();
    void writeFailures();
    void writeRefusesUnstorableCharacters_data();
    void writeRefusesUnstorableCharacters();
    void diskFull();
    void sizeLimitLeavesFileAsItWas_data();
    void sizeLimitLeavesFileAsItWas();
    void worksAfterAnError();

private:
    // Joins a name onto the current temporary folder.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// The critical report expected for a failed write with errno number: "Error <number>", CRLF, then
// the system's message for that number. For example, ENOENT on Linux gives "Error 2" followed by
// "No such file or directory".
Box WriteError(int number)
{
    return {MsgBox::Icon::Critical, "Trickpack Error",
            QStringLiteral("Error %1\r\n%2").arg(number).arg(QString::fromLocal8Bit(std::strerror(number)))};
}

// The notice shown when a read cannot open its file. It is informational, not an error report.
const Box OpeningCanceled{MsgBox::Icon::Information, "Confirmation", "Opening file canceled"};

} // namespace

void tst_Module1::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Only existing regular files count. Folders, missing folders, paths that pass through a file, and
// an empty path all give false.
void tst_Module1::fileExists_data()
{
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

void tst_Module1::fileExists()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);

    Create(path("codes.tch"), "abc\r\n");
    Create(path("empty.tch"), "");
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    // An empty row name passes a null QString, rather than the temporary folder's own path.
    QCOMPARE(Module1::FileExists(name.isEmpty() ? QString() : path(name)), exists);
}

// Each write appends the text and then one CRLF. Line breaks already in the text are left as they
// are. The QChar 0 and QChar 0x81 characters come out as single bytes of the same values.
void tst_Module1::writeAddsTextAndLineBreak_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("new file") << QByteArray() << "abc" << QByteArray("abc\r\n");
    QTest::newRow("appends to old content") << QByteArray("abc\r\n") << "abc" << QByteArray("abc\r\nabc\r\n");
    QTest::newRow("empty text") << QByteArray() << "" << QByteArray("\r\n");
    QTest::newRow("text ending in a line break") << QByteArray() << "a\r\n" << QByteArray("a\r\n\r\n");
    QTest::newRow("line breaks unchanged") << QByteArray() << "a\nb\rc" << QByteArray("a\nb\rc\r\n");
    QTest::newRow("code page characters")
        << QByteArray() << QString::fromUtf8("\xE2\x82\xAC \xC3\xA9") + QChar(0) + QChar(0x81)
        << QByteArray("\x80 \xE9\x00\x81\r\n", 7);
}

void tst_Module1::writeAddsTextAndLineBreak()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, text);
    QFETCH(QByteArray, after);

    const QString file = path("codes.tch");
    if (!before.isEmpty())
        Create(file, before);
    RecordingMsgBox boxes;
    QVERIFY(Module1::WriteTextFile(text, file, boxes));
    QCOMPARE(Contents(file), after);
    QCOMPARE(boxes.shown, QList<Box>{});
}

// Code points below 0x80 and from 0xA0 up stand for themselves. Each of the 32 slots from 0x80 to
// 0x9F uses U+20AC instead, so the whole text can be written.
void tst_Module1::writeThenReadGivesTextAndLineBreak()
{
    QString text;
    for (int byte = 0; byte < 256; ++byte)
        text += QChar(byte < 0x80 || byte >= 0xA0 ? byte : 0x20AC);
    RecordingMsgBox boxes;
    QVERIFY(Module1::WriteTextFile(text, path("all.tch"), boxes));
    // The read gives back the text plus the CRLF that the write added.
    QCOMPARE(Module1::ReadTextFile(path("all.tch"), boxes), text + "\r\n");
    QCOMPARE(boxes.shown, QList<Box>{});

    // Every byte value is read into 256 characters and written back byte for byte, so no byte is
    // lost or changed in either direction.
    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte)
        everyByte += char(byte);
    Create(path("binary"), everyByte);
    const QString read = Module1::ReadTextFile(path("binary"), boxes);
    QCOMPARE(read.size(), 256);
    QVERIFY(Module1::WriteTextFile(read, path("copy"), boxes));
    QCOMPARE(Contents(path("copy")), everyByte + "\r\n");
    QCOMPARE(boxes.shown, QList<Box>{});
}

// A missing file, a null path and a folder each give an empty string and one opening-canceled
// notice, never an error report.
void tst_Module1::readMissingFile()
{
    RecordingMsgBox boxes;
    QCOMPARE(Module1::ReadTextFile(path("missing.tch"), boxes), QString());
    QCOMPARE(Module1::ReadTextFile(QString(), boxes), QString());
    QCOMPARE(Module1::ReadTextFile(m_dir->path(), boxes), QString());
    QCOMPARE(boxes.shown, (QList<Box>{OpeningCanceled, OpeningCanceled, OpeningCanceled}));
}

// Unlike a missing file, an empty file is read silently as an empty string.
void tst_Module1::readEmptyFile()
{
    Create(path("empty.tch"), "");
    RecordingMsgBox boxes;
    QCOMPARE(Module1::ReadTextFile(path("empty.tch"), boxes), QString());
    QCOMPARE(boxes.shown, QList<Box>{});
}

void tst_Module1::readRefusesHugeFile()
{
    QFile huge(path("huge.txt"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // One byte over MaxFileSize is enough to be refused.
    QVERIFY(huge.resize(Module1::MaxFileSize + 1)); // sparse: costs no disk space
    huge.close();

    RecordingMsgBox boxes;
    QCOMPARE(Module1::ReadTextFile(path("huge.txt"), boxes), QString());
    // This report's title is "Error", not the "Trickpack Error" used for write failures.
    QCOMPARE(boxes.shown, (QList<Box>{{MsgBox::Icon::Critical, "Error", "Error 27\r\nFile too large"}}));
}

// Each row pairs a bad target with the errno the operating system gives for it. The long name has
// 304 characters, more than common file systems allow in one name.
void tst_Module1::writeFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");

    QTest::newRow("missing folder") << "nowhere/codes.tch" << ENOENT;
    QTest::newRow("through a file") << "plain.txt/codes.tch" << ENOTDIR;
    QTest::newRow("folder as target") << "folder" << EISDIR;
    QTest::newRow("name too long") << QString(300, 'x') + ".tch" << ENAMETOOLONG;
    QTest::newRow("empty path") << "" << ENOENT;
}

void tst_Module1::writeFailures()
{
    QFETCH(QString, name);
    QFETCH(int, error);

    Create(path("plain.txt"), "plain");
    QVERIFY(QDir(m_dir->path()).mkdir("folder"));
    // The folder listing taken now shows afterwards that a failed write leaves no new entry
    // behind.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    RecordingMsgBox boxes;
    QVERIFY(!Module1::WriteTextFile("abc", name.isEmpty() ? QString() : path(name), boxes));
    QCOMPARE(boxes.shown, QList<Box>{WriteError(error)});
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // plain.txt keeps its contents even when the target path runs through it.
    QCOMPARE(Contents(path("plain.txt")), "plain");
}

void tst_Module1::writeRefusesUnstorableCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");

    QTest::newRow("hiragana on line 3")
        << QString::fromUtf8("_S ULUS-10041\r\n_G Game\r\n_C0 \xE3\x81\x82") << "Character U+3042 on line 3";
    QTest::newRow("emoji on line 1") << QString::fromUtf8("\xF0\x9F\x98\x80 codes") << "Character U+1F600 on line 1";
}

// The same report is expected for an existing target and a new one. It names EILSEQ and the first
// character that cannot be stored, with its line. The old file is left unchanged, and the new one
// is never created.
void tst_Module1::writeRefusesUnstorableCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, description);

    Create(path("old.tch"), "old\r\n");
    RecordingMsgBox boxes;
    QVERIFY(!Module1::WriteTextFile(text, path("old.tch"), boxes));
    QVERIFY(!Module1::WriteTextFile(text, path("new.tch"), boxes));
    const Box report{MsgBox::Icon::Critical, "Trickpack Error",
                     QStringLiteral("Error %1\r\n%2 cannot be stored in a Windows-1252 text file")
                         .arg(EILSEQ)
                         .arg(description)};
    QCOMPARE(boxes.shown, (QList<Box>{report, report}));
    QCOMPARE(Contents(path("old.tch")), "old\r\n");
    QVERIFY(!QFile::exists(path("new.tch")));
}

void tst_Module1::diskFull()
{
    RecordingMsgBox boxes;
    // On Linux, /dev/full accepts an open, but every write to it fails with ENOSPC.
    QVERIFY(!Module1::WriteTextFile("abc", "/dev/full", boxes));
    QCOMPARE(boxes.shown, QList<Box>{WriteError(ENOSPC)});
}

void tst_Module1::sizeLimitLeavesFileAsItWas_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("existing file") << QByteArray("old codes\r\n");
    QTest::newRow("new file") << QByteArray();
}

void tst_Module1::sizeLimitLeavesFileAsItWas()
{
    QFETCH(QByteArray, before);

    const QString file = path("codes.tch");
    if (!before.isEmpty())
        Create(file, before);

    // The limit lets part of the text through, so the store has half an addition to undo. It
    // is set in a child process, which reports through its exit status.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // Without this, the child would be killed by SIGXFSZ when it writes past the limit.
        // Ignoring the signal makes the write fail with EFBIG instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is the old size plus 4 bytes, so 4 of the 100 characters fit. For "old
        // codes\r\n" (11 bytes), the limit is 15.
        const rlimit limit{rlim_t(before.size() + 4), rlim_t(before.size() + 4)};
        setrlimit(RLIMIT_FSIZE, &limit);
        RecordingMsgBox boxes;
        const bool saved = Module1::WriteTextFile(QString(100, 'x'), file, boxes);
        // _exit ends the forked copy without running the test framework's teardown. Exit status 0
        // means the save failed with exactly one EFBIG report.
        _exit(!saved && boxes.shown == QList<Box>{WriteError(EFBIG)} ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    // Back in the parent, a file that did not exist before must be gone, and an existing file must
    // have its old bytes exactly.
    if (before.isEmpty())
        QVERIFY(!QFile::exists(file));
    else
        QCOMPARE(Contents(file), before);
}

// An error leaves the store usable. The two boxes are the write error and the opening-canceled
// notice, and the later write and read succeed.
void tst_Module1::worksAfterAnError()
{
    RecordingMsgBox boxes;
    QVERIFY(!Module1::WriteTextFile("abc", path("nowhere/codes.tch"), boxes));
    QCOMPARE(Module1::ReadTextFile(path("missing.tch"), boxes), QString());
    QVERIFY(Module1::WriteTextFile("abc", path("codes.tch"), boxes));
    QCOMPARE(Module1::ReadTextFile(path("codes.tch"), boxes), "abc\r\n");
    QCOMPARE(boxes.shown.size(), 2);
}

// The store is tested without an application object, since its messages go only to
// RecordingMsgBox.
QTEST_APPLESS_MAIN(tst_Module1)
#include "tst_module1.moc"
