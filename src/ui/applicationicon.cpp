#include "applicationicon.h"

#include <QDir>
#include <QPixmap>
#include <QResource>

namespace {

// A picture stored as bare RGBA rows by the build, its size in its name ("38x36.rgba"): nothing
// to decode at start-up.
QPixmap storedPixels(const QDir &folder, const QString &name)
{
    const QStringList sides = QFileInfo(name).baseName().split(u'x');
    const QSize size(sides.value(0).toInt(), sides.value(1).toInt());
    const QByteArray pixels = QResource(folder.filePath(name)).uncompressedData();
    if (size.isEmpty() || pixels.size() != qsizetype(size.width()) * size.height() * 4)
        return {};
    const QImage image(reinterpret_cast<const uchar *>(pixels.constData()), size.width(), size.height(),
                       size.width() * 4, QImage::Format_RGBA8888);
    // Converted into an image of its own: the stored one borrows the resource's bytes.
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace

QIcon applicationIcon()
{
    static const QIcon icon = [] {
        QIcon sizes;
        const QDir folder(QStringLiteral(":/icon"));
        for (const QString &name : folder.entryList(QDir::Files))
            sizes.addPixmap(storedPixels(folder, name));
        return sizes;
    }();
    return icon;
}
