#include "applicationicon.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QtEndian>

namespace {

// One size as the build stored it: width and height as big-endian 32-bit numbers, then RGBA
// rows. Shown without decoding; null if the resource is damaged.
QPixmap storedPixels(const QString &resource)
{
    const QByteArray stored = QResource(resource).uncompressedData();
    constexpr qsizetype headerSize = 8;
    if (stored.size() < headerSize)
        return {};
    const auto width = qFromBigEndian<quint32>(stored.constData());
    const auto height = qFromBigEndian<quint32>(stored.constData() + 4);
    // Icons are small; the cap keeps the size arithmetic in range.
    if (width == 0 || height == 0 || width > 4096 || height > 4096
        || stored.size() != headerSize + qsizetype(width) * height * 4)
        return {};
    const QImage pixels(reinterpret_cast<const uchar *>(stored.constData() + headerSize), int(width), int(height),
                        int(width) * 4, QImage::Format_RGBA8888);
    // Converted into an image of its own: this one borrows the resource's bytes.
    return QPixmap::fromImage(pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace

QIcon applicationIcon()
{
    static const QIcon icon = [] {
        QIcon sizes;
        const QDir folder(QStringLiteral(":/icon"));
        for (const QString &name : folder.entryList(QDir::Files))
            sizes.addPixmap(storedPixels(folder.filePath(name)));
        return sizes;
    }();
    return icon;
}
