// Open and Save in the main window: the bytes they put on disk, what they load, and what a
// cancelled dialog leaves.

#include "mainwindowfixture.h"
#include "testfiles.h"

#include "core/textfilestore.h"

#include <QListWidget>
#include <QRadioButton>

using Box = RecordingMsgBox::Box;

class tst_FileCommands : public QObject
{
    Q_OBJECT

private slots:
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
    void openTooLargeFile();

private:
    // A file in the folder that init makes fresh for each test.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// The notice each failed or cancelled Open shows.
const Box OpeningCanceled{MsgBox::Icon::Information, "Confirmation", "Opening file canceled"};

// One row per name, named after it; a button and its menu item are listed together so each
// behaviour is checked through both.
void AddCommandColumn(std::initializer_list<const char *> names)
{
    QTest::addColumn<QString>("command");
    for (const char *name : names)
        QTest::newRow(name) << name;
}

} // namespace

void tst_FileCommands::init()
{
    // A new folder for each test and each row, so one test's files cannot satisfy another's
    // checks; replacing the pointer deletes the previous folder.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_FileCommands::saveAfterTransfer_data()
{
    AddCommandColumn({"Save", "mnuSave"});
}

void tst_FileCommands::saveAfterTransfer()
{
    QFETCH(QString, command);

    MainWindowFixture main;
    main.wip()->setWholeText("abc");
    main.trigger("transfer");
    main.cdlg->willConfirm(path("codes"));
    // The name is confirmed without an extension, yet the file written is codes.tch, holding the
    // transferred text as seven bytes.
    main.trigger(command.toLatin1());
    QCOMPARE(Contents(path("codes.tch")), QByteArray("abc\r\n\r\n"));

    // A second save adds the same seven bytes at the end.
    main.cdlg->willConfirm(path("codes"));
    // Each Save shows the dialog again, so a second answer is scripted; the file grows rather than
    // being replaced.
    main.trigger(command.toLatin1());
    QCOMPARE(Contents(path("codes.tch")), QByteArray("abc\r\n\r\nabc\r\n\r\n"));
    QCOMPARE(main.boxes.shown, QList<Box>{});
    QCOMPARE(main.cdlg->saves, 2);
    QCOMPARE(main.cdlg->opens, 0);
}

void tst_FileCommands::saveAlwaysAddsTheExtension()
{
    MainWindowFixture main;
    main.final()->setWholeText("x");
    // A name that already ends in .tch still gets .tch added.
    main.cdlg->willConfirm(path("codes.tch"));
    main.trigger("Save");
    QCOMPARE(Contents(path("codes.tch.tch")), QByteArray("x\r\n"));
    QVERIFY(!QFile::exists(path("codes.tch")));
}

void tst_FileCommands::saveEmptyFinalPane()
{
    MainWindowFixture main;
    // Text left in the work pane is not saved: only the final pane is written, and an empty one
    // still yields one CR LF.
    main.wip()->setWholeText("not transferred");
    main.cdlg->willConfirm(path("codes"));
    main.trigger("mnuSave");
    QCOMPARE(Contents(path("codes.tch")), QByteArray("\r\n"));
}

void tst_FileCommands::cancelledSaveWritesNothing_data()
{
    AddCommandColumn({"Save", "mnuSave"});
}

void tst_FileCommands::cancelledSaveWritesNothing()
{
    QFETCH(QString, command);

    MainWindowFixture main;
    main.final()->setWholeText("abc\r\n");
    main.cdlg->willConfirm(path("codes"));
    main.trigger(command.toLatin1());
    // The first save wrote the final text and a CR LF; the cancelled one must change nothing, show
    // no box and make no other file.
    main.cdlg->willCancel();
    main.trigger(command.toLatin1());
    QCOMPARE(Contents(path("codes.tch")), QByteArray("abc\r\n\r\n"));
    QCOMPARE(main.boxes.shown, QList<Box>{});
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"codes.tch"});
}

void tst_FileCommands::openFillsBothPanes_data()
{
    AddCommandColumn({"Open", "mnuopen"});
}

void tst_FileCommands::openFillsBothPanes()
{
    QFETCH(QString, command);

    // The file's whole text replaces the unsaved text in both panes, with no box.
    Create(path("list.tch"), "_S ULUS-10041\r\n_C0 Health\r\n\r\n");
    MainWindowFixture main;
    main.wip()->setWholeText("unsaved work");
    main.final()->setWholeText("unsaved final");
    main.cdlg->willConfirm(path("list.tch"));
    main.trigger(command.toLatin1());
    QCOMPARE(main.wip()->wholeText(), "_S ULUS-10041\r\n_C0 Health\r\n\r\n");
    QCOMPARE(main.final()->wholeText(), "_S ULUS-10041\r\n_C0 Health\r\n\r\n");
    QCOMPARE(main.boxes.shown, QList<Box>{});
    QCOMPARE(main.cdlg->opens, 1);
}

void tst_FileCommands::openMissingFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("notices");
    // The menu item reads the file once for each pane, the button once.
    QTest::newRow("Open") << "Open" << 1;
    QTest::newRow("mnuopen") << "mnuopen" << 2;
}

void tst_FileCommands::openMissingFile()
{
    QFETCH(QString, command);
    QFETCH(int, notices);

    MainWindowFixture main;
    main.wip()->setWholeText("unsaved work");
    main.final()->setWholeText("unsaved final");
    main.cdlg->willConfirm(path("gone.tch"));
    // A name that does not exist still empties both panes, and each failed read shows one notice:
    // once for the button, twice for the menu item.
    main.trigger(command.toLatin1());
    QCOMPARE(main.wip()->wholeText(), QString());
    QCOMPARE(main.final()->wholeText(), QString());
    QCOMPARE(main.boxes.shown, QList<Box>(notices, OpeningCanceled));
}

void tst_FileCommands::cancelledOpenKeepsThePanes_data()
{
    AddCommandColumn({"Open", "mnuopen"});
}

void tst_FileCommands::cancelledOpenKeepsThePanes()
{
    QFETCH(QString, command);

    Create(path("list.tch"), "from the file");
    MainWindowFixture main;
    main.cdlg->willConfirm(path("list.tch"));
    main.trigger(command.toLatin1());
    main.wip()->setWholeText("typed since");
    // Both panes now differ from the file, so the checks after the cancel show nothing was read
    // back in.
    main.trigger("resetfinal");

    // The name confirmed before is not read again: a cancel loses no work.
    main.cdlg->willCancel();
    main.trigger(command.toLatin1());
    QCOMPARE(main.wip()->wholeText(), "typed since");
    QCOMPARE(main.final()->wholeText(), QString());
    // Even a cancel shows the notice once.
    QCOMPARE(main.boxes.shown, QList<Box>{OpeningCanceled});
}

void tst_FileCommands::everyByteSurvivesOpenTransferSave()
{
    // Lone LF, lone CR, NUL and every byte from 0x80 to 0xFF, so any change made on the way
    // through would show in the copy; the saved file must be exactly these bytes plus CR LF CR LF.
    QByteArray fixture = "LF only\nlone CR\rNUL";
    // Added alone because a string literal stops at its first NUL.
    fixture += '\0';
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        fixture += char(byte);
    fixture += "\r\nend";
    Create(path("odd.txt"), fixture);

    MainWindowFixture main;
    main.cdlg->willConfirm(path("odd.txt"));
    main.trigger("Open");
    main.trigger("transfer");
    main.cdlg->willConfirm(path("copy"));
    main.trigger("Save");
    QCOMPARE(Contents(path("copy.tch")), fixture + "\r\n\r\n");
    QCOMPARE(main.boxes.shown, QList<Box>{});
}

void tst_FileCommands::openedNameIsTheNextSaveName()
{
    Create(path("list"), "codes");
    MainWindowFixture main;
    main.cdlg->willConfirm(path("list"));
    main.trigger("Open");
    // After Open the dialog holds the opened path, so Save writes list.tch and leaves list as it
    // was.
    main.cdlg->willConfirm(main.cdlg->FileName()); // the user accepts the name as offered
    main.trigger("Save");
    QCOMPARE(Contents(path("list.tch")), QByteArray("codes\r\n"));
    QCOMPARE(Contents(path("list")), QByteArray("codes"));
}

void tst_FileCommands::fileCommandsLeaveTheList()
{
    Create(path("list.tch"), "codes");
    MainWindowFixture main;
    // The option is chosen first, so the checks show that Open and Save keep the choice and the
    // list's six entries.
    QTest::mouseClick(main.control("opt"), Qt::LeftButton);
    main.cdlg->willConfirm(path("list.tch"));
    main.trigger("Open");
    main.cdlg->willConfirm(path("out"));
    main.trigger("Save");
    QCOMPARE(main.control<QListWidget>("lst")->count(), 6);
    QVERIFY(main.control<QRadioButton>("opt")->isChecked());
}

void tst_FileCommands::busyCursorOnlyWhileWorking_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    // Whether a box is expected, and with the busy cursor on; the rows that succeed expect no box.
    QTest::addColumn<bool>("busyAtBox");

    QTest::newRow("Open") << "Open" << "list.tch" << false;
    QTest::newRow("mnuopen") << "mnuopen" << "list.tch" << false;
    QTest::newRow("Open missing file") << "Open" << "gone.tch" << true;
    QTest::newRow("Save") << "Save" << "out" << false;
    // The folder nowhere does not exist, so the save fails.
    QTest::newRow("Save failing") << "mnuSave" << "nowhere/out" << true;
}

void tst_FileCommands::busyCursorOnlyWhileWorking()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(bool, busyAtBox);

    Create(path("list.tch"), "codes");
    MainWindowFixture main;
    main.cdlg->willConfirm(path(name));
    main.trigger(command.toLatin1());
    main.trigger("transfer");
    // Whatever the outcome, no override cursor is left once the commands end.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // A box from the store comes while the command works; the box itself restores the pointer.
    QCOMPARE(!main.boxes.busy.isEmpty(), busyAtBox);
    if (busyAtBox)
        QVERIFY(main.boxes.busy.first());
}

void tst_FileCommands::openTooLargeFile()
{
    QFile huge(path("huge.txt"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.resize(Module1::MaxFileSize + 1)); // sparse: costs no disk space
    huge.close();

    MainWindowFixture main;
    main.wip()->setWholeText("unsaved work");
    main.cdlg->willConfirm(path("huge.txt"));
    main.trigger("Open");
    // A file past the size limit gives this one error box and empties both panes, taking the work
    // pane's unsaved text with it.
    QCOMPARE(main.boxes.shown, (QList<Box>{{MsgBox::Icon::Critical, "Error", "Error 27\r\nFile too large"}}));
    QCOMPARE(main.wip()->wholeText(), QString());
    QCOMPARE(main.final()->wholeText(), QString());
}

QTEST_MAIN(tst_FileCommands)
#include "tst_filecommands.moc"
