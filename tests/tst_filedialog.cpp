// The Qt file dialog behind Open and Save, driven as a user drives it.

#include "ui/filedialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QLineEdit>
#include <QtTest>

class tst_FileDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void confirmedNameIsTheFullPath();
    void nameIsSharedAndSurvivesACancel();
    void saveOverAnExistingNameAsksNothing();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

struct Seen
{
    QString selected;
    bool save = false;
    QString title;
};

// When the next file dialog shows, notes what it offers and acts on it like a user.
void OnNextDialog(Seen *seen, std::function<void(QFileDialog *)> act)
{
    QTimer::singleShot(10, [=] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            OnNextDialog(seen, act);
            return;
        }
        const QStringList selected = dialog->selectedFiles();
        *seen = {selected.isEmpty() ? QString() : selected.first(),
                 dialog->acceptMode() == QFileDialog::AcceptSave, dialog->windowTitle()};
        act(dialog);
    });
}

// Presses the dialog's Open or Save button as soon as it can be pressed: the dialog enables it
// once it has looked the typed name up.
void PressAccept(QFileDialog *dialog)
{
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    QPushButton *accept = buttons->button(QDialogButtonBox::Open) ? buttons->button(QDialogButtonBox::Open)
                                                                   : buttons->button(QDialogButtonBox::Save);
    if (accept->isEnabled())
        accept->click();
    else
        QTimer::singleShot(10, dialog, [dialog] { PressAccept(dialog); });
}

std::function<void(QFileDialog *)> TypeAndAccept(const QString &name)
{
    return [name](QFileDialog *dialog) {
        // Pasted rather than typed: typing a path makes the dialog's completer change folders
        // while the name is still incomplete.
        dialog->findChild<QLineEdit *>("fileNameEdit")->setText(name);
        PressAccept(dialog);
    };
}

void Cancel(QFileDialog *dialog)
{
    QTest::keyClick(dialog, Qt::Key_Escape);
}

} // namespace

void tst_FileDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_FileDialog::confirmedNameIsTheFullPath()
{
    QFile existing(m_dir->filePath("list.tch"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    QtFileDialog cdlg;
    QCOMPARE(cdlg.FileName(), QString());
    Seen seen;
    OnNextDialog(&seen, TypeAndAccept(m_dir->filePath("list.tch")));
    QVERIFY(cdlg.ShowOpen());
    QCOMPARE(cdlg.FileName(), m_dir->filePath("list.tch"));
    QVERIFY(!seen.save);

    OnNextDialog(&seen, TypeAndAccept(m_dir->filePath("codes")));
    QVERIFY(cdlg.ShowSave());
    QCOMPARE(cdlg.FileName(), m_dir->filePath("codes"));
    QVERIFY(seen.save);
}

void tst_FileDialog::nameIsSharedAndSurvivesACancel()
{
    QtFileDialog cdlg;
    Seen seen;
    OnNextDialog(&seen, TypeAndAccept(m_dir->filePath("codes")));
    QVERIFY(cdlg.ShowSave());

    // The open dialog starts with the name confirmed in the save dialog, and a cancel keeps it.
    OnNextDialog(&seen, Cancel);
    QVERIFY(!cdlg.ShowOpen());
    QCOMPARE(seen.selected, m_dir->filePath("codes"));
    QCOMPARE(cdlg.FileName(), m_dir->filePath("codes"));

    OnNextDialog(&seen, Cancel);
    QVERIFY(!cdlg.ShowSave());
    QCOMPARE(seen.selected, m_dir->filePath("codes"));
    QCOMPARE(cdlg.FileName(), m_dir->filePath("codes"));
}

void tst_FileDialog::saveOverAnExistingNameAsksNothing()
{
    QFile existing(m_dir->filePath("codes"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    QtFileDialog cdlg;
    Seen seen;
    OnNextDialog(&seen, TypeAndAccept(m_dir->filePath("codes")));
    QVERIFY(cdlg.ShowSave());
    QCOMPARE(cdlg.FileName(), m_dir->filePath("codes"));
}

QTEST_MAIN(tst_FileDialog)
#include "tst_filedialog.moc"
