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

private:
    std::unique_ptr<TemporaryFolder> m_folder;
};

namespace {

struct Seen
{
    QString selected;
    bool save = false;
    QWidget *parent = nullptr;
};

// Notes what the next file dialog offers, then acts on it like a user.
void onNextDialog(Seen *seen, std::function<void(QFileDialog *)> act)
{
    onNextModal<QFileDialog>([=](QFileDialog *dialog) {
        const QStringList selected = dialog->selectedFiles();
        *seen = {selected.isEmpty() ? QString() : selected.first(), dialog->acceptMode() == QFileDialog::AcceptSave,
                 dialog->parentWidget()};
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

QTEST_MAIN(tst_FileDialog)
#include "tst_filedialog.moc"
