#include "filedialog.h"

#include <QFileDialog>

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
    if (!m_fileName.isEmpty())
        dialog.selectFile(m_fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    m_fileName = dialog.selectedFiles().constFirst();
    return true;
}
