#include "applicationicon.h"

#include "storedpicture.h"

#include <QDir>

QIcon applicationIcon()
{
    static const QIcon icon = [] {
        QIcon sizes;
        const QDir folder(QStringLiteral(":/icon"));
        for (const QString &name : folder.entryList(QDir::Files))
            sizes.addPixmap(storedPicture(folder.filePath(name)));
        return sizes;
    }();
    return icon;
}
