// Writes the application icon as square PNGs at the desktops' sizes (SIZExSIZE/NAME.png) and as a
// Windows .ico holding Windows' sizes, keeping its proportions on a transparent square. For the program itself it
// stores the original and every size as bare pixels (pixels/WIDTHxHEIGHT.rgba): decoding them as
// PNGs would be the largest part of start-up that the program can do without.
#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <cstdio>

namespace {

QImage Square(const QImage &icon, int size)
{
    QImage square(size, size, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    const QImage scaled = icon.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&square);
    painter.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    return square;
}

// Width and height as big-endian 32-bit numbers, then rows of 8-bit red, green, blue and alpha,
// top to bottom, without padding.
bool SavePixels(const QImage &image, const QString &path)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const quint32 header[] = {qToBigEndian(quint32(pixels.width())), qToBigEndian(quint32(pixels.height()))};
    bool written = file.write(reinterpret_cast<const char *>(header), sizeof header) == sizeof header;
    const qint64 rowBytes = qint64(pixels.width()) * 4;
    for (int y = 0; written && y < pixels.height(); ++y)
        written = file.write(reinterpret_cast<const char *>(pixels.constScanLine(y)), rowBytes) == rowBytes;
    return written && file.flush();
}

// One image of an .ico: 32-bit BGRA rows bottom to top with the transparency mask after them, as
// every Windows reads it; the largest as a PNG, as Windows stores 256 x 256 icons.
QByteArray IconImage(const QImage &square)
{
    QByteArray data;
    if (square.width() >= 256) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        square.save(&buffer, "PNG");
        return data;
    }
    const QImage pixels = square.convertToFormat(QImage::Format_ARGB32);
    const int size = pixels.width();
    const int maskRowBytes = (size + 31) / 32 * 4;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // BITMAPINFOHEADER: the height counts the colour rows and the mask's.
    out << quint32(40) << qint32(size) << qint32(2 * size) << quint16(1) << quint16(32) << quint32(0)
        << quint32(size * size * 4 + maskRowBytes * size) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (int y = size - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < size; ++x)
            out << quint8(qBlue(row[x])) << quint8(qGreen(row[x])) << quint8(qRed(row[x])) << quint8(qAlpha(row[x]));
    }
    // The mask marks the fully transparent pixels, for programs that ignore the alpha.
    for (int y = size - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        QByteArray mask(maskRowBytes, '\0');
        for (int x = 0; x < size; ++x) {
            if (qAlpha(row[x]) == 0)
                mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        }
        out.writeRawData(mask.constData(), mask.size());
    }
    return data;
}

// An .ico with one image a size, smallest first.
bool SaveIco(const QImage &icon, const QList<int> &sizes, const QString &path)
{
    QList<QByteArray> images;
    for (int size : sizes)
        images << IconImage(Square(icon, size));
    QByteArray ico;
    QDataStream out(&ico, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    quint32 offset = 6 + 16 * images.size();
    for (qsizetype i = 0; i < images.size(); ++i) {
        // A width or height of 256 is written as 0.
        const quint8 side = quint8(sizes[i] & 0xff);
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32) << quint32(images[i].size())
            << offset;
        offset += images[i].size();
    }
    for (const QByteArray &image : images)
        out.writeRawData(image.constData(), image.size());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(ico) == ico.size() && file.flush();
}

// "16,20,24": the sizes of a list, or none when it holds anything else.
QList<int> Sizes(const char *list)
{
    QList<int> sizes;
    for (const QByteArray &item : QByteArray(list).split(',')) {
        bool ok = false;
        const int size = item.toInt(&ok);
        if (!ok || size < 1 || size > 256)
            return {};
        sizes << size;
    }
    return sizes;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QList<int> desktopSizes = argc == 6 ? Sizes(argv[4]) : QList<int>();
    const QList<int> windowsSizes = argc == 6 ? Sizes(argv[5]) : QList<int>();
    if (desktopSizes.isEmpty() || windowsSizes.isEmpty()) {
        std::fprintf(stderr, "usage: %s ICON OUTPUT-FOLDER NAME DESKTOP-SIZES WINDOWS-SIZES (as 16,24,32)\n", argv[0]);
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    const QDir output(QString::fromLocal8Bit(argv[2]));
    const QString name = QString::fromLocal8Bit(argv[3]);
    if (icon.isNull() || !output.mkpath("pixels"))
        return 1;
    const QString pixels = output.filePath("pixels/%1x%2.rgba");
    if (!SavePixels(icon, pixels.arg(icon.width()).arg(icon.height())))
        return 1;
    for (int size : desktopSizes) {
        const QString folder = QStringLiteral("%1x%1").arg(size);
        const QImage square = Square(icon, size);
        if (!output.mkpath(folder) || !square.save(output.filePath(folder + "/" + name + ".png"))
            || !SavePixels(square, pixels.arg(size).arg(size)))
            return 1;
    }
    return SaveIco(icon, windowsSizes, output.filePath("trickpack-maker.ico")) ? 0 : 1;
}
