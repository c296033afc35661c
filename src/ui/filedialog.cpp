#include "filedialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Where a dialog starts before any name was confirmed: the user's documents rather than the
// working folder, which is the install folder when the program starts from its shortcut.
QString firstFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

bool QtFileDialog::showOpen(QWidget *owner)
{
    return show(owner, false);
}

bool QtFileDialog::showSave(QWidget *owner)
{
    return show(owner, true);
}

bool QtFileDialog::show(QWidget *owner, bool save)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Save adds to the end of a file and never replaces one, so there is nothing to confirm.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (m_fileName.isEmpty()) {
        dialog.setDirectory(firstFolder());
    } else {
        // Windows' own dialog takes a path in its name box as a name alone, in whatever folder
        // it shows, so the folder is set apart from the name.
        const QFileInfo confirmed(m_fileName);
        dialog.setDirectory(confirmed.absolutePath());
        dialog.selectFile(confirmed.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    m_fileName = dialog.selectedFiles().constFirst();
    return true;
}
