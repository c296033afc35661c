// Writes the application icon as square PNGs at the given sizes (SIZExSIZE/NAME.png) and as a
// Windows .ico, keeping its proportions on a transparent square. For the program itself it also
// writes the original and every size as bare RGBA pixels (pixels/WIDTHxHEIGHT.rgba): decoding
// nine PNGs was the biggest part of start-up the program could avoid.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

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

// Rows of 8-bit red, green, blue and alpha, top to bottom, without padding.
bool SavePixels(const QImage &image, const QDir &folder)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888);
    QFile file(folder.filePath(QStringLiteral("%1x%2.rgba").arg(image.width()).arg(image.height())));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *row = reinterpret_cast<const char *>(pixels.constScanLine(y));
        if (file.write(row, qint64(pixels.width()) * 4) != qint64(pixels.width()) * 4)
            return false;
    }
    return file.flush();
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
    const QDir pixels(output.filePath("pixels"));
    if (!SavePixels(icon, pixels))
        return 1;
    for (int i = 4; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QString folder = QStringLiteral("%1x%1").arg(size);
        const QImage square = Square(icon, size);
        if (!output.mkpath(folder) || !square.save(output.filePath(folder + "/" + name + ".png"))
            || !SavePixels(square, pixels))
            return 1;
    }
    return Square(icon, 48).save(output.filePath("trickpack-maker.ico")) ? 0 : 1;
}
