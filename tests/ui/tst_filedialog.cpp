// The Qt file dialog behind Open and Save, driven as a user drives it.

#include "support/files.h"
#include "support/modaldialogs.h"
#include "ui/filedialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

class tst_FileDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void confirmedNameIsTheFullPath();
    void nameIsSharedAndSurvivesACancel();
    void saveOverAnExistingNameAsksNothing();
    void dialogBelongsToItsOwner();
    void firstDialogStartsInTheDocuments_data();
    void firstDialogStartsInTheDocuments();
    void nextDialogStartsInTheConfirmedFolder_data();
    void nextDialogStartsInTheConfirmedFolder();

private:
    std::unique_ptr<TemporaryFolder> m_folder;
};

namespace {

struct Seen
{
    QString selected;
    bool save = false;
    QWidget *parent = nullptr;
    QString folder;
    QString name;
};

// Notes what the next file dialog offers, then acts on it like a user.
void onNextDialog(Seen *seen, std::function<void(QFileDialog *)> act)
{
    onNextModal<QFileDialog>([=](QFileDialog *dialog) {
        const QStringList selected = dialog->selectedFiles();
        *seen = {selected.isEmpty() ? QString() : selected.first(), dialog->acceptMode() == QFileDialog::AcceptSave,
                 dialog->parentWidget(), dialog->directory().absolutePath(),
                 dialog->findChild<QLineEdit *>("fileNameEdit")->text()};
        act(dialog);
    });
}

// Waits until the dialog has settled, showing the name it was opened with (the dialog fills it
// in a pass of its own, which would replace a name entered earlier); then enters name in the
// name field, which has the focus, and presses Open or Save once the dialog enables it.
void enterAndAccept(QFileDialog *dialog, const QString &name, const QString &offered, int passesLeft = 6000)
{
    auto *field = dialog->findChild<QLineEdit *>("fileNameEdit");
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    QPushButton *accept = buttons->button(QDialogButtonBox::Open) ? buttons->button(QDialogButtonBox::Open)
                                                                   : buttons->button(QDialogButtonBox::Save);
    const bool settled = QApplication::focusWidget() == field
                         && (offered.isEmpty() || field->text() == QFileInfo(offered).fileName() || field->text() == name);
    if (settled && field->text() != name) {
        // Set whole rather than typed: typing a path makes the completer change folders
        // while the name is still incomplete.
        field->setText(name);
    } else if (settled && accept->isEnabled()) {
        accept->click();
        return;
    }
    if (passesLeft == 0)
        qFatal("the file dialog never took the name %s", qPrintable(name));
    QTimer::singleShot(10, dialog, [=] { enterAndAccept(dialog, name, offered, passesLeft - 1); });
}

std::function<void(QFileDialog *)> typeAndAccept(const QString &name, const QtFileDialog &owner)
{
    return [name, offered = owner.fileName()](QFileDialog *dialog) { enterAndAccept(dialog, name, offered); };
}

void cancel(QFileDialog *dialog)
{
    QTest::keyClick(dialog, Qt::Key_Escape);
}

} // namespace

void tst_FileDialog::init()
{
    m_folder = std::make_unique<TemporaryFolder>();
}

void tst_FileDialog::confirmedNameIsTheFullPath()
{
    create(m_folder->path("list.tch"), "");

    QtFileDialog dialog;
    QCOMPARE(dialog.fileName(), QString());
    Seen seen;
    onNextDialog(&seen, typeAndAccept(m_folder->path("list.tch"), dialog));
    QVERIFY(dialog.showOpen(nullptr));
    QCOMPARE(dialog.fileName(), m_folder->path("list.tch"));
    QVERIFY(!seen.save);

    onNextDialog(&seen, typeAndAccept(m_folder->path("codes"), dialog));
    QVERIFY(dialog.showSave(nullptr));
    QCOMPARE(dialog.fileName(), m_folder->path("codes"));
    QVERIFY(seen.save);
}

void tst_FileDialog::nameIsSharedAndSurvivesACancel()
{
    QtFileDialog dialog;
    Seen seen;
    onNextDialog(&seen, typeAndAccept(m_folder->path("codes"), dialog));
    QVERIFY(dialog.showSave(nullptr));

    // The open dialog starts with the name confirmed in the save dialog, and a cancel keeps it.
    onNextDialog(&seen, cancel);
    QVERIFY(!dialog.showOpen(nullptr));
    QCOMPARE(seen.selected, m_folder->path("codes"));
    QCOMPARE(dialog.fileName(), m_folder->path("codes"));

    onNextDialog(&seen, cancel);
    QVERIFY(!dialog.showSave(nullptr));
    QCOMPARE(seen.selected, m_folder->path("codes"));
    QCOMPARE(dialog.fileName(), m_folder->path("codes"));
}

void tst_FileDialog::saveOverAnExistingNameAsksNothing()
{
    create(m_folder->path("codes"), "");

    QtFileDialog dialog;
    Seen seen;
    onNextDialog(&seen, typeAndAccept(m_folder->path("codes"), dialog));
    QVERIFY(dialog.showSave(nullptr));
    QCOMPARE(dialog.fileName(), m_folder->path("codes"));
}

void tst_FileDialog::dialogBelongsToItsOwner()
{
    QMainWindow owner;
    owner.show();
    QtFileDialog dialog;
    Seen seen;
    onNextDialog(&seen, cancel);
    dialog.showOpen(&owner);
    QCOMPARE(seen.parent, &owner);
    onNextDialog(&seen, cancel);
    dialog.showSave(&owner);
    QCOMPARE(seen.parent, &owner);
}

namespace {

// Sets an environment variable for the life of a test, then puts the old value back.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// Runs the test in another working folder, then goes back.
class ScopedWorkingFolder
{
public:
    explicit ScopedWorkingFolder(const QString &path) { QVERIFY(QDir::setCurrent(path)); }
    ~ScopedWorkingFolder() { QDir::setCurrent(m_old); }

private:
    QString m_old = QDir::currentPath();
};

} // namespace

void tst_FileDialog::firstDialogStartsInTheDocuments_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("documentsExist");
    QTest::addColumn<QString>("expectedFolder");

    QTest::newRow("open") << false << true << "home/Documents";
    QTest::newRow("save") << true << true << "home/Documents";
    // A home without a documents folder: the home folder, still not the working folder.
    QTest::newRow("open, no documents folder") << false << false << "home";
    QTest::newRow("save, no documents folder") << true << false << "home";
}

// Started from its shortcut, the program's working folder is its install folder, which is no
// place for the user's files.
void tst_FileDialog::firstDialogStartsInTheDocuments()
{
    QFETCH(bool, save);
    QFETCH(bool, documentsExist);
    QFETCH(QString, expectedFolder);

    QVERIFY(QDir().mkpath(m_folder->path("home")));
    QVERIFY(QDir().mkpath(m_folder->path("working")));
    if (documentsExist)
        QVERIFY(QDir().mkpath(m_folder->path("home/Documents")));
    // The documents folder as the desktop names it, from the home folder alone.
    ScopedVariable home("HOME", QFile::encodeName(m_folder->path("home")));
    ScopedVariable config("XDG_CONFIG_HOME", QFile::encodeName(m_folder->path("home/.config")));
    ScopedWorkingFolder working(m_folder->path("working"));

    QtFileDialog dialog;
    Seen seen;
    onNextDialog(&seen, cancel);
    QVERIFY(!(save ? dialog.showSave(nullptr) : dialog.showOpen(nullptr)));
    QCOMPARE(seen.folder, m_folder->path(expectedFolder));
    QCOMPARE(seen.name, QString());

    // A cancel confirms no name, so the next dialog starts there too.
    onNextDialog(&seen, cancel);
    QVERIFY(!(save ? dialog.showOpen(nullptr) : dialog.showSave(nullptr)));
    QCOMPARE(seen.folder, m_folder->path(expectedFolder));
}

void tst_FileDialog::nextDialogStartsInTheConfirmedFolder_data()
{
    QTest::addColumn<bool>("confirmInSave");
    QTest::addColumn<QString>("name");

    QTest::newRow("saved, then open") << true << "codes";
    QTest::newRow("opened, then save") << false << "list.tch";
    QTest::newRow("blanks in the folder's name") << true << "my codes";
}

// Each dialog opens in the folder of the name confirmed last, with that name alone in its name
// box: Windows' own dialog would take a full path there as a name in whatever folder it shows.
void tst_FileDialog::nextDialogStartsInTheConfirmedFolder()
{
    QFETCH(bool, confirmInSave);
    QFETCH(QString, name);

    const QString folder = m_folder->path("cheats/" + name + " folder");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + '/' + name;
    if (!confirmInSave)
        create(path, "");
    ScopedWorkingFolder working(m_folder->path());

    QtFileDialog dialog;
    Seen seen;
    onNextDialog(&seen, typeAndAccept(path, dialog));
    QVERIFY(confirmInSave ? dialog.showSave(nullptr) : dialog.showOpen(nullptr));
    QCOMPARE(dialog.fileName(), path);

    for (bool save : {false, true}) {
        onNextDialog(&seen, cancel);
        QVERIFY(!(save ? dialog.showSave(nullptr) : dialog.showOpen(nullptr)));
        QCOMPARE(seen.folder, folder);
        QCOMPARE(seen.name, name);
        QCOMPARE(seen.selected, path);
    }
}

QTEST_MAIN(tst_FileDialog)
#include "tst_filedialog.moc"
