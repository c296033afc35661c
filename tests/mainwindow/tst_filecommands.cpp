// Open and Save in the main window: the bytes they put on disk, what they load, and what a
// cancelled dialog leaves.

#include "support/appfixture.h"
#include "support/files.h"

#include "store/textfilestore.h"

#include <QListWidget>
#include <QRadioButton>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>


class tst_FileCommands : public QObject
{
    Q_OBJECT

private slots:
    // A new temporary folder is made for each test, so files created by one test are never seen by
    // another.
    void init();
    void saveAfterTransfer_data();
    void saveAfterTransfer();
    void saveAlwaysAddsTheExtension();
    void saveEmptyFinalPane();
    void cancelledSaveWritesNothing_data();
    void cancelledSaveWritesNothing();
    void openFillsBothPanes_data();
    void openFillsBothPanes();
    void openMissingFile_data();
    void openMissingFile();
    void cancelledOpenKeepsThePanes_data();
    void cancelledOpenKeepsThePanes();
    void everyByteSurvivesOpenTransferSave();
    void openedNameIsTheNextSaveName();
    void fileCommandsLeaveTheList();
    void busyCursorOnlyWhileWorking_data();
    void busyCursorOnlyWhileWorking();
    void failedOpenKeepsThePanes_data();
    void failedOpenKeepsThePanes();
    void fileGoneBetweenTheMenusTwoReads();
    void saveFailureIsReported_data();
    void saveFailureIsReported();

private:
    // The name is placed inside this test's temporary folder.
    QString path(const QString &name) const { return m_folder->path(name); }

    std::unique_ptr<TemporaryFolder> m_folder;
};

namespace {

// This is the box expected when Open is cancelled, when the chosen file is missing, and when the
// file vanishes between two reads.
const Box openingCanceled{MessageBoxes::Icon::Information, "Confirmation", "Opening file canceled"};

// This adds a single "command" column with one row per name, each row named after its command.
void addCommandColumn(std::initializer_list<const char *> names)
{
    QTest::addColumn<QString>("command");
    for (const char *name : names)
        QTest::newRow(name) << name;
}

} // namespace

void tst_FileCommands::init()
{
    m_folder = std::make_unique<TemporaryFolder>();
}

void tst_FileCommands::saveAfterTransfer_data()
{
    addCommandColumn({MainWindowNames::saveButton, MainWindowNames::saveItem});
}

// After the transfer the final pane holds "abc\r\n". Save appends that text plus "\r\n" to the
// confirmed name with ".tch" added. The dialog must be asked twice for a save name and never for
// an open name.
void tst_FileCommands::saveAfterTransfer()
{
    QFETCH(QString, command);

    AppFixture main;
    main.wip()->setPlainText("abc");
    main.trigger(MainWindowNames::transferButton);
    main.fileDialog->willConfirm(path("codes"));
    main.trigger(command.toLatin1());
    QCOMPARE(contents(path("codes.tch")), QByteArray("abc\r\n\r\n"));

    // A second save adds the same seven bytes at the end.
    main.fileDialog->willConfirm(path("codes"));
    main.trigger(command.toLatin1());
    QCOMPARE(contents(path("codes.tch")), QByteArray("abc\r\n\r\nabc\r\n\r\n"));
    QCOMPARE(main.boxes.shown, QList<Box>{});
    QCOMPARE(main.fileDialog->saves, 2);
    QCOMPARE(main.fileDialog->opens, 0);
}

// ".tch" is added even when the name already ends with it. Only "codes.tch.tch" is written, and
// the plain name is left uncreated.
void tst_FileCommands::saveAlwaysAddsTheExtension()
{
    AppFixture main;
    main.final()->setPlainText("x");
    main.fileDialog->willConfirm(path("codes.tch"));
    main.trigger(MainWindowNames::saveButton);
    QCOMPARE(contents(path("codes.tch.tch")), QByteArray("x\r\n"));
    QVERIFY(!QFile::exists(path("codes.tch")));
}

// Save writes the final pane, not the WIP pane, so an empty final pane still gives a file holding
// only "\r\n".
void tst_FileCommands::saveEmptyFinalPane()
{
    AppFixture main;
    main.wip()->setPlainText("not transferred");
    main.fileDialog->willConfirm(path("codes"));
    main.trigger(MainWindowNames::saveItem);
    QCOMPARE(contents(path("codes.tch")), QByteArray("\r\n"));
}

void tst_FileCommands::cancelledSaveWritesNothing_data()
{
    addCommandColumn({MainWindowNames::saveButton, MainWindowNames::saveItem});
}

// The first save writes the file. The cancelled second save must leave its bytes, show no box, and
// create no other file in the folder.
void tst_FileCommands::cancelledSaveWritesNothing()
{
    QFETCH(QString, command);

    AppFixture main;
    main.final()->setPlainText("abc\r\n");
    main.fileDialog->willConfirm(path("codes"));
    main.trigger(command.toLatin1());
    main.fileDialog->willCancel();
    main.trigger(command.toLatin1());
    QCOMPARE(contents(path("codes.tch")), QByteArray("abc\r\n\r\n"));
    QCOMPARE(main.boxes.shown, QList<Box>{});
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList{"codes.tch"});
}

void tst_FileCommands::openFillsBothPanes_data()
{
    addCommandColumn({MainWindowNames::openButton, MainWindowNames::openItem});
}

// Open must load the file's exact bytes into both panes, replace unsaved text in each, and show no
// box.
void tst_FileCommands::openFillsBothPanes()
{
    QFETCH(QString, command);

    create(path("list.tch"), "_S ULUS-10041\r\n_C0 Health\r\n\r\n");
    AppFixture main;
    main.wip()->setPlainText("unsaved work");
    main.final()->setPlainText("unsaved final");
    main.fileDialog->willConfirm(path("list.tch"));
    main.trigger(command.toLatin1());
    QCOMPARE(main.wip()->toPlainText(), "_S ULUS-10041\r\n_C0 Health\r\n\r\n");
    QCOMPARE(main.final()->toPlainText(), "_S ULUS-10041\r\n_C0 Health\r\n\r\n");
    QCOMPARE(main.boxes.shown, QList<Box>{});
    QCOMPARE(main.fileDialog->opens, 1);
}

// The notices column is how many "Opening file canceled" boxes the command shows.
void tst_FileCommands::openMissingFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("notices");
    // The menu item reads the file once for each pane, the button once.
    QTest::newRow("Open") << MainWindowNames::openButton << 1;
    QTest::newRow("mnuopen") << MainWindowNames::openItem << 2;
}

// Each failed read shows its own box, and every box is owned by the main window.
void tst_FileCommands::openMissingFile()
{
    QFETCH(QString, command);
    QFETCH(int, notices);

    AppFixture main;
    main.wip()->setPlainText("unsaved work");
    main.final()->setPlainText("unsaved final");
    main.fileDialog->willConfirm(path("gone.tch"));
    main.trigger(command.toLatin1());
    // A failed read never throws away unsaved work.
    QCOMPARE(main.wip()->toPlainText(), "unsaved work");
    QCOMPARE(main.final()->toPlainText(), "unsaved final");
    QCOMPARE(main.boxes.shown, QList<Box>(notices, openingCanceled));
    QCOMPARE(main.boxes.owners, QList<QPointer<QWidget>>(notices, main.window.data()));
}

void tst_FileCommands::cancelledOpenKeepsThePanes_data()
{
    addCommandColumn({MainWindowNames::openButton, MainWindowNames::openItem});
}

// The file is opened and the panes are then changed. The cancelled open that follows must show the
// cancel box and keep those changes instead of loading the file a second time.
void tst_FileCommands::cancelledOpenKeepsThePanes()
{
    QFETCH(QString, command);

    create(path("list.tch"), "from the file");
    AppFixture main;
    main.fileDialog->willConfirm(path("list.tch"));
    main.trigger(command.toLatin1());
    main.wip()->setPlainText("typed since");
    main.trigger(MainWindowNames::resetFinalButton);

    // The name confirmed before is not read again: a cancel loses no work.
    main.fileDialog->willCancel();
    main.trigger(command.toLatin1());
    QCOMPARE(main.wip()->toPlainText(), "typed since");
    QCOMPARE(main.final()->toPlainText(), QString());
    QCOMPARE(main.boxes.shown, QList<Box>{openingCanceled});
}

// The fixture mixes lone LF, lone CR, NUL, every byte from 0x80 through 0xFF, and CRLF. After
// open, transfer and save, the copy must be those bytes followed by two "\r\n": one added by the
// transfer and one by the save.
void tst_FileCommands::everyByteSurvivesOpenTransferSave()
{
    QByteArray fixture = "LF only\nlone CR\rNUL";
    fixture += '\0';
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        fixture += char(byte);
    fixture += "\r\nend";
    create(path("odd.txt"), fixture);

    AppFixture main;
    main.fileDialog->willConfirm(path("odd.txt"));
    main.trigger(MainWindowNames::openButton);
    main.trigger(MainWindowNames::transferButton);
    main.fileDialog->willConfirm(path("copy"));
    main.trigger(MainWindowNames::saveButton);
    QCOMPARE(contents(path("copy.tch")), fixture + "\r\n\r\n");
    QCOMPARE(main.boxes.shown, QList<Box>{});
}

// A file with no extension is opened, and the name the save dialog then offers is accepted. The
// save goes to "list.tch" and the opened file keeps its bytes.
void tst_FileCommands::openedNameIsTheNextSaveName()
{
    create(path("list"), "codes");
    AppFixture main;
    main.fileDialog->willConfirm(path("list"));
    main.trigger(MainWindowNames::openButton);
    main.fileDialog->willConfirm(main.fileDialog->fileName()); // the user accepts the name as offered
    main.trigger(MainWindowNames::saveButton);
    QCOMPARE(contents(path("list.tch")), QByteArray("codes\r\n"));
    QCOMPARE(contents(path("list")), QByteArray("codes"));
}

// Open and Save must leave the guided list with its six items and the guided option checked.
void tst_FileCommands::fileCommandsLeaveTheList()
{
    create(path("list.tch"), "codes");
    AppFixture main;
    QTest::mouseClick(main.control(MainWindowNames::guidedMode), Qt::LeftButton);
    main.fileDialog->willConfirm(path("list.tch"));
    main.trigger(MainWindowNames::openButton);
    main.fileDialog->willConfirm(path("out"));
    main.trigger(MainWindowNames::saveButton);
    QCOMPARE(main.control<QListWidget>(MainWindowNames::guide)->count(), 6);
    QVERIFY(main.control<QRadioButton>(MainWindowNames::guidedMode)->isChecked());
}

// busyAtBox is true only for the rows where the store reports a failure in a box: a missing file
// to open and a save into a folder that does not exist.
void tst_FileCommands::busyCursorOnlyWhileWorking_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("busyAtBox");

    QTest::newRow("Open") << MainWindowNames::openButton << "list.tch" << false;
    QTest::newRow("mnuopen") << MainWindowNames::openItem << "list.tch" << false;
    QTest::newRow("Open missing file") << MainWindowNames::openButton << "gone.tch" << true;
    QTest::newRow("Save") << MainWindowNames::saveButton << "out" << false;
    QTest::newRow("Save failing") << MainWindowNames::saveItem << "nowhere/out" << true;
}

// After the command and a transfer, no override cursor may remain. boxes.busy records, for each
// box, whether the busy cursor was up when it appeared.
void tst_FileCommands::busyCursorOnlyWhileWorking()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(bool, busyAtBox);

    create(path("list.tch"), "codes");
    AppFixture main;
    main.fileDialog->willConfirm(path(name));
    main.trigger(command.toLatin1());
    main.trigger(MainWindowNames::transferButton);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // A box from the store comes while the command works; the box itself restores the pointer.
    QCOMPARE(!main.boxes.busy.isEmpty(), busyAtBox);
    if (busyAtBox)
        QVERIFY(main.boxes.busy.first());
}

// Reports are "Error" with the errno number, then "\r\n", then the system's text for it. A named
// pipe gets its own sentence with EINVAL.
void tst_FileCommands::failedOpenKeepsThePanes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("report");

    const QString tooLarge = QStringLiteral("Error %1\r\n%2").arg(EFBIG).arg(QString::fromLocal8Bit(strerror(EFBIG)));
    const QString pipe = QStringLiteral("Error %1\r\nOnly regular files can be opened; this is a named pipe.").arg(EINVAL);
    for (const char *command : {MainWindowNames::openButton, MainWindowNames::openItem}) {
        QTest::addRow("%s too large", command) << command << "huge.txt" << tooLarge;
        QTest::addRow("%s named pipe", command) << command << "pipe" << pipe;
    }
}

// Both the oversized sparse file, one byte over MaxFileSize, and the named pipe are made for every
// row. The menu item reads twice and the button once, so the item expects two critical boxes and
// the button one, and both panes keep their unsaved text.
void tst_FileCommands::failedOpenKeepsThePanes()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QString, report);

    createSparse(path("huge.txt"), TextFileStore::MaxFileSize + 1);
    QVERIFY(mkfifo(QFile::encodeName(path("pipe")), 0600) == 0);
    AppFixture main;
    main.wip()->setPlainText("unsaved work");
    main.final()->setPlainText("unsaved final");
    main.fileDialog->willConfirm(path(name));
    main.trigger(command.toLatin1());
    const int reads = command == MainWindowNames::openItem ? 2 : 1;
    QCOMPARE(main.boxes.shown, QList<Box>(reads, {MessageBoxes::Icon::Critical, "Error", report}));
    QCOMPARE(main.boxes.owners, QList<QPointer<QWidget>>(reads, main.window.data()));
    QCOMPARE(main.wip()->toPlainText(), "unsaved work");
    QCOMPARE(main.final()->toPlainText(), "unsaved final");
}

// onNameRead receives the running count of name reads. Removing the file at the second read lets
// the WIP pane load it while the final pane's read fails, so the final pane keeps its text and one
// cancel box is shown.
void tst_FileCommands::fileGoneBetweenTheMenusTwoReads()
{
    create(path("list.tch"), "from the file");
    AppFixture main;
    main.final()->setPlainText("unsaved final");
    main.fileDialog->willConfirm(path("list.tch"));
    // The second read of the name is the final pane's.
    main.fileDialog->onNameRead = [this](int reads) {
        if (reads == 2)
            QFile::remove(path("list.tch"));
    };
    main.trigger(MainWindowNames::openItem);
    QCOMPARE(main.wip()->toPlainText(), "from the file");
    QCOMPARE(main.final()->toPlainText(), "unsaved final");
    QCOMPARE(main.boxes.shown, QList<Box>{openingCanceled});
}

void tst_FileCommands::saveFailureIsReported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("report");

    // The report for an errno value is built the same way the failed-open reports are built.
    const auto error = [](int number) {
        return QStringLiteral("Error %1\r\n%2").arg(number).arg(QString::fromLocal8Bit(strerror(number)));
    };
    QTest::newRow("missing folder") << "nowhere/codes" << error(ENOENT);
    QTest::newRow("named pipe") << "pipe" << QStringLiteral("Error %1\r\nOnly regular files can be saved to; this is a named pipe.").arg(EINVAL);
}

// The named pipe is "pipe.tch" because Save adds the extension to the confirmed name "pipe". A
// save failure's box is titled "Trickpack Error", unlike the "Error" title of a failed open. The
// dialog and the box are both owned by the main window, and the final pane is left as the transfer
// made it.
void tst_FileCommands::saveFailureIsReported()
{
    QFETCH(QString, name);
    QFETCH(QString, report);

    QVERIFY(mkfifo(QFile::encodeName(path("pipe.tch")), 0600) == 0);
    AppFixture main;
    main.wip()->setPlainText("codes");
    main.trigger(MainWindowNames::transferButton);
    main.fileDialog->willConfirm(path(name));
    main.trigger(MainWindowNames::saveButton);
    QCOMPARE(main.boxes.shown, (QList<Box>{{MessageBoxes::Icon::Critical, "Trickpack Error", report}}));
    QCOMPARE(main.boxes.owners, QList<QPointer<QWidget>>{main.window.data()});
    QCOMPARE(main.fileDialog->lastOwner, main.window.data());
    QCOMPARE(main.final()->toPlainText(), "codes\r\n");
}

QTEST_MAIN(tst_FileCommands)
#include "tst_filecommands.moc"
