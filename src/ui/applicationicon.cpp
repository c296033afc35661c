#include "applicationicon.h"

#include "core/version.h"

QIcon applicationIcon()
{
    static const QIcon icon = [] {
        QIcon sizes(":/icon.png");
        for (const QByteArray &size : QByteArray(TRICKPACK_ICON_SIZES).split(' '))
            sizes.addFile(QStringLiteral(":/icons/%1x%1/" TRICKPACK_APP_ID ".png").arg(QString::fromLatin1(size)));
        return sizes;
    }();
    return icon;
}
