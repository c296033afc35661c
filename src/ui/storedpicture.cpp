/*
 * Turns a resource of bare pixels into a pixmap without decoding an image format. The eight-byte
 * header is checked against the data size before any pixel is read.
 */
#include "storedpicture.h"

#include <QImage>
#include <QResource>
#include <QtEndian>

QPixmap storedPicture(const QString &resource)
{
    const QByteArray stored = QResource(resource).uncompressedData();
    constexpr qsizetype headerSize = 8;
    if (stored.size() < headerSize)
        return {};
    const auto width = qFromBigEndian<quint32>(stored.constData());
    const auto height = qFromBigEndian<quint32>(stored.constData() + 4);
    // The 4096 cap keeps width * height * 4 well inside qsizetype. For example, 10 × 2 requires
    // exactly 8 + 80 bytes, and any other size returns a null pixmap.
    if (width == 0 || height == 0 || width > 4096 || height > 4096
        || stored.size() != headerSize + qsizetype(width) * height * 4)
        return {};
    const QImage pixels(reinterpret_cast<const uchar *>(stored.constData() + headerSize), int(width), int(height),
                        int(width) * 4, QImage::Format_RGBA8888);
    // Converted into an image of its own: this one borrows the resource's bytes.
    return QPixmap::fromImage(pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}
