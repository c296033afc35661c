// Writes the application icon as square PNGs at the given sizes (SIZExSIZE/NAME.png) and as a
// Windows .ico, keeping its proportions on a transparent square. For the program itself it
// stores the original and every size as bare pixels (pixels/WIDTHxHEIGHT.rgba): decoding them as
// PNGs would be the largest part of start-up that the program can do without.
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

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s ICON OUTPUT-FOLDER NAME SIZE...\n", argv[0]);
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
    for (int i = 4; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QString folder = QStringLiteral("%1x%1").arg(size);
        const QImage square = Square(icon, size);
        if (!output.mkpath(folder) || !square.save(output.filePath(folder + "/" + name + ".png"))
            || !SavePixels(square, pixels.arg(size).arg(size)))
            return 1;
    }
    return Square(icon, 48).save(output.filePath("trickpack-maker.ico")) ? 0 : 1;
}
